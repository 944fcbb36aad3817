/*
 * Draws a transparent link label: an optional picture at the left, then the caption, whose colour
 * follows the enabled, hover and visited state, with an optional underline. Setters that change
 * the caption, picture or line offset recompute the width, so the label tracks its contents. A
 * mouse press or the caption's mnemonic shortcut calls open(). open() marks the label visited,
 * classifies the address with UrlTarget and hands it to the shell in the form that kind needs.
 * onClicked runs only on a release inside the label after a press.
 */
#include "web/UrlLabel.h"

#include "kit/QtText.h"
#include "web/UrlTarget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <sys/stat.h>

UrlLabel::UrlLabel(Platform::Shell *shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    // The height stays at 17 unless changed elsewhere, since updateWidth only ever sets the width.
    resize(121, 17);
}

void UrlLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    // "&" marks the accelerator, as the platform's labels do; the old caption's goes with it.
    if (m_shortcutId) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    // The key after a single '&' becomes the shortcut (e.g. "&Home" gives the mnemonic for H); a
    // caption with no marked key grabs nothing.
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (!mnemonic.isEmpty())
        m_shortcutId = grabShortcut(mnemonic);
    updateWidth();
    update();
}

void UrlLabel::setUnderline(bool underline)
{
    if (m_underline == underline)
        return;
    m_underline = underline;
    update();
}

void UrlLabel::setLineOffset(int offset)
{
    if (m_lineOffset == offset)
        return;
    m_lineOffset = offset;
    updateWidth();
    update();
}

void UrlLabel::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    updateWidth();
    update();
}

void UrlLabel::setPictureOffset(int offset)
{
    if (m_pictureOffset == offset)
        return;
    m_pictureOffset = offset;
    update();
}

void UrlLabel::setPictureTransparent(bool transparent)
{
    if (m_pictureTransparent == transparent)
        return;
    m_pictureTransparent = transparent;
    update();
}

void UrlLabel::setPictureTransparentColor(const QColor &color)
{
    if (m_pictureTransparentColor == color)
        return;
    m_pictureTransparentColor = color;
    update();
}

void UrlLabel::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

QString UrlLabel::plainCaption() const
{
    // Used for measuring; every '&' is removed.
    QString text = m_caption;
    return text.remove(QLatin1Char('&'));
}

void UrlLabel::updateWidth()
{
    // Example: a 16-pixel picture, line offset 2 and 80-pixel text give a width of 98 pixels.
    const int textWidth = fontMetrics().horizontalAdvance(plainCaption());
    resize(m_picture.width() + m_lineOffset + textWidth, height());
}

QColor UrlLabel::currentTextColor() const
{
    // The order decides: a disabled label is grey even under the pointer, and hover wins over
    // visited.
    if (!isEnabled())
        return QColor(128, 128, 128);
    if (m_hover)
        return m_hoverColor;
    if (m_visited)
        return m_visitedColor;
    return m_textColor;
}

void UrlLabel::open()
{
    m_visited = true;
    update();
    const std::string url = ansiText(m_url);
    // The classifier is given a test for whether a name is an existing regular file; a directory
    // or a missing path fails it.
    const auto kind = UrlTarget::classify(url, [](const std::string &name) {
        struct stat info {
        };
        return ::stat(Ansi::nativePath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
    });
    // The label is marked visited and repainted even when there is no shell to open with.
    if (!m_shell)
        return;
    switch (kind) {
    case UrlTarget::Kind::WebPage:
        // The desktop's browser takes the address; blanks around it would make it unusable there.
        m_shell->openDocument(Ansi::toUtf8(Ansi::trim(url)));
        break;
    case UrlTarget::Kind::ShellOpen:
        // Handed over as the raw text in UTF-8, without trimming.
        m_shell->openDocument(m_url.toStdString());
        break;
    case UrlTarget::Kind::File:
        // Files go as native paths, trimmed first.
        m_shell->openDocument(Ansi::nativePath(Ansi::trim(url)));
        break;
    case UrlTarget::Kind::Nothing:
        break;
    }
}

void UrlLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont textFont = font();
    textFont.setUnderline(false);
    painter.setFont(textFont);
    int x = 0;
    // A null pixmap has width 0, so the picture step is skipped and the text starts at x 0.
    if (m_picture.width() >= 1) {
        QPixmap picture = m_picture;
        if (m_pictureTransparent)
            picture.setMask(picture.createMaskFromColor(m_pictureTransparentColor, Qt::MaskInColor));
        if (!isEnabled()) {
            QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
            for (int py = 0; py < image.height(); ++py) {
                for (int px = 0; px < image.width(); ++px) {
                    const QRgb rgb = image.pixel(px, py);
                    // Each pixel's channels are averaged, lifted by 30 and capped at 240, with
                    // alpha kept: (90, 120, 150) gives 150, and pure white gives 240.
                    const int grey = std::min(240, (qRed(rgb) + qGreen(rgb) + qBlue(rgb)) / 3 + 30);
                    image.setPixel(px, py, qRgba(grey, grey, grey, qAlpha(rgb)));
                }
            }
            picture = QPixmap::fromImage(image);
        }
        // Centred vertically, then moved by pictureOffset; a picture taller than the label gets a
        // negative y and is clipped at the edges.
        painter.drawPixmap(0, (height() - picture.height()) / 2 + m_pictureOffset, picture);
        x = m_picture.width() + 2;
    }
    const QColor color = currentTextColor();
    painter.setPen(color);
    const QFontMetrics metrics(textFont);
    const int textWidth = metrics.horizontalAdvance(plainCaption());
    // The rectangle is one pixel wider than the measured text, and the caption goes in with its
    // '&' marks so that TextShowMnemonic draws the marked key underlined.
    painter.drawText(QRect(x, 0, textWidth + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, m_caption);
    if (m_underline) {
        // Just under the text; kept inside the label, where a tall font would put it past the bottom.
        const int y =
            std::min((height() - metrics.height()) / 2 + metrics.height() + m_lineOffset, height() - 1);
        // Example: height 17, font height 13 and offset 0 give (17 - 13) / 2 + 13 = 15; offset 4
        // would give 19, which is held at 16.
        painter.drawLine(x, y, x + textWidth, y);
    }
}

void UrlLabel::enterEvent(QEnterEvent *)
{
    setCursor(Qt::PointingHandCursor);
    m_hover = true;
    update();
}

void UrlLabel::leaveEvent(QEvent *)
{
    unsetCursor();
    m_hover = false;
    update();
}

void UrlLabel::mousePressEvent(QMouseEvent *)
{
    // Opening happens on the press itself; m_pressed lets the release tell that the click began on
    // this label.
    m_pressed = true;
    open();
}

void UrlLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release position is in widget coordinates, so a press dragged off the label before
    // release runs no onClicked.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && onClicked)
        onClicked();
}

bool UrlLabel::event(QEvent *event)
{
    // The grabbed mnemonic arrives as a Shortcut event; while the label is disabled it falls
    // through to QWidget::event.
    if (event->type() == QEvent::Shortcut && isEnabled()) {
        open();
        return true;
    }
    // Tool tips are swallowed unless showHint is on.
    if (event->type() == QEvent::ToolTip && !m_showHint)
        return true;
    return QWidget::event(event);
}

void UrlLabel::changeEvent(QEvent *event)
{
    // A new font changes the text width and so the label's width.
    if (event->type() == QEvent::FontChange) {
        updateWidth();
        update();
    } else if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QWidget::changeEvent(event);
}
