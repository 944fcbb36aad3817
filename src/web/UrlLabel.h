#pragma once

#include "platform/Shell.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <functional>

// A hyperlink label: a caption drawn without background that changes colour under the pointer and after it
// was used, and opens its address when pressed (any button): a web address in a new browser window, a mail
// address in the mail program, an existing file with its program.
class UrlLabel : public QWidget
{
    Q_OBJECT
public:
    explicit UrlLabel(Platform::Shell *shell, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    QColor visitedColor() const { return m_visitedColor; }
    void setVisitedColor(const QColor &color) { m_visitedColor = color; }
    bool underline() const { return m_underline; }
    void setUnderline(bool underline);
    int lineOffset() const { return m_lineOffset; }
    void setLineOffset(int offset);
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    int pictureOffset() const { return m_pictureOffset; }
    void setPictureOffset(int offset);
    // The picture drawn with this colour transparent.
    bool pictureTransparent() const { return m_pictureTransparent; }
    void setPictureTransparent(bool transparent);
    QColor pictureTransparentColor() const { return m_pictureTransparentColor; }
    void setPictureTransparentColor(const QColor &color);
    // Whether the hint (the tool tip) shows; off by default.
    bool showHint() const { return m_showHint; }
    void setShowHint(bool show) { m_showHint = show; }
    // The normal text colour (the font's colour).
    void setTextColor(const QColor &color);
    bool visited() const { return m_visited; }
    bool hovered() const { return m_hover; }

    std::function<void()> onClicked;

    // Opens the address as a press does.
    void open();

    // The colour the caption is drawn in now.
    QColor currentTextColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateWidth();
    QString plainCaption() const;

    Platform::Shell *m_shell;
    QString m_caption;
    QString m_url;
    QPixmap m_picture;
    QColor m_textColor = QColor(0, 0, 0);
    QColor m_hoverColor = QColor(255, 0, 0);
    QColor m_visitedColor = QColor(128, 0, 128);
    QColor m_pictureTransparentColor = QColor(0, 0, 0);
    int m_shortcutId = 0;
    bool m_pictureTransparent = false;
    bool m_showHint = false;
    int m_pictureOffset = 0;
    int m_lineOffset = 0;
    bool m_underline = true;
    bool m_visited = false;
    bool m_hover = false;
    bool m_pressed = false;
};
