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

    QLabel *Picture = nullptr;
    UrlLabel *MailLink = nullptr;
    QLabel *Label4 = nullptr;

    static QColor label4DesignedColor() { return QColor(128, 0, 0); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
