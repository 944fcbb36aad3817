/*
 * Lays out the info group's panel with fixed positions for a 171-pixel-wide area and draws two
 * shadowed lines of text in paintEvent. An event filter watches the About label: every pointer
 * move over it turns it red and emits aboutLabelHovered, and leaving turns it black.
 */
#include "app/InfoPage.h"

#include "app/Maker.h"
#include "app/SidebarArt.h"
#include "kit/KitStyle.h"
#include "web/UrlLabel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace {

// Tops of the two painted lines, set between the picture's bottom (16 + 111 = 127) and the author
// at 176. Each line is 16 high, giving 134...150 and 152...168.
constexpr int kStudioTop = 134;
constexpr int kCopyrightTop = 152;

// Black letters with a red copy one pixel up and to the left: a shadowed look.
void drawShadowed(QPainter &painter, const QRect &rect, const QString &text)
{
    // Black is drawn first and red on top, shifted by (-1, -1), so the black shows only as a
    // one-pixel edge below and to the right.
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop, text);
    painter.setPen(Qt::red);
    painter.drawText(rect.translated(-1, -1), Qt::AlignHCenter | Qt::AlignTop, text);
}

void setTextColor(QLabel *label, const QColor &color)
{
    // The whole style sheet is replaced, so the transparent background is stated again on each
    // colour change.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
}

} // namespace

InfoPage::InfoPage(Platform::Shell *shell, QWidget *parent) : FlatPanel(parent)
{
    // Transparent so the group bar's gradient shows through the panel.
    setTransparent(true);

    m_picture = new QLabel(this);
    m_picture->setPixmap(SidebarArt::infoPicture());
    m_picture->setGeometry(40, 16, 89, 111);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *author = new QLabel(Maker::author(), this);
    author->setFont(KitStyle::songTi(12, true));
    author->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); background: transparent;"));
    author->setGeometry(0, 176, 171, 16);
    author->setAlignment(Qt::AlignHCenter);
    author->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_mailLink = new UrlLabel(shell, this);
    m_mailLink->setFont(KitStyle::songTi(12, true));
    m_mailLink->setTextColor(QColor(0, 128, 0));
    m_mailLink->setCaption(Maker::mailAddress());
    m_mailLink->setUrl(Maker::mailTo(QStringLiteral("〖Lumatrel〗")));
    m_mailLink->setToolTip(QStringLiteral("点击这里马上联系作者"));
    // Centres the link in the 171-pixel width; e.g. a 101-wide link lands at x = 35. It uses the
    // width the label has after its caption is set.
    m_mailLink->move((171 - m_mailLink->width()) / 2, 196);

    m_aboutLabel = new QLabel(QStringLiteral("关于软件"), this);
    QFont aboutFont = KitStyle::songTi(12);
    m_aboutLabel->setFont(aboutFont);
    m_aboutLabel->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); background: transparent;"));
    m_aboutLabel->move(124, 4);
    // Sized after the font and text are set, so hover events come only over the text itself.
    m_aboutLabel->adjustSize();
    // Mouse tracking makes MouseMove arrive without a button held; the filter's hover colour
    // depends on it.
    m_aboutLabel->setMouseTracking(true);
    m_aboutLabel->installEventFilter(this);
}

bool InfoPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_aboutLabel) {
        if (event->type() == QEvent::MouseMove)
            onAboutLabelMoved();
        else if (event->type() == QEvent::Leave)
            onAboutLabelLeft();
    }
    // The filter never consumes an event, so the label still gets all of its own events.
    return FlatPanel::eventFilter(watched, event);
}

void InfoPage::onAboutLabelMoved()
{
    setTextColor(m_aboutLabel, QColor(255, 0, 0));
    // Emitted on each move, not once per entry; MainWindow connects it to SidebarMenu::popUp.
    emit aboutLabelHovered();
}

void InfoPage::onAboutLabelLeft()
{
    setTextColor(m_aboutLabel, QColor(0, 0, 0));
}

void InfoPage::paintEvent(QPaintEvent *event)
{
    FlatPanel::paintEvent(event);
    QPainter painter(this);
    painter.setFont(KitStyle::songTi(12));
    drawShadowed(painter, QRect(0, kStudioTop, width(), 16), Maker::studio());
    drawShadowed(painter, QRect(0, kCopyrightTop, width(), 16), Maker::copyrightLine());
}
