#pragma once

#include "kit/FlatPanel.h"
#include "platform/Shell.h"

class QLabel;
class UrlLabel;

// The sidebar's first group: the picture, the studio's name and copyright in shadowed letters, the author,
// the mail link, and the About label.
class InfoPage : public FlatPanel
{
    Q_OBJECT
public:
    InfoPage(Platform::Shell *shell, QWidget *parent = nullptr);

    QLabel *picture() const { return m_picture; }
    UrlLabel *mailLink() const { return m_mailLink; }
    QLabel *aboutLabel() const { return m_aboutLabel; }

    static QColor aboutLabelDesignedColor() { return QColor(128, 0, 0); }

signals:
    // The pointer moves over the About label (every move), which then shows red.
    void aboutLabelHovered();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Red while hovered; black, not its designed maroon, once the pointer has left it.
    void onAboutLabelMoved();
    void onAboutLabelLeft();

    QLabel *m_picture = nullptr;
    UrlLabel *m_mailLink = nullptr;
    QLabel *m_aboutLabel = nullptr;
};
