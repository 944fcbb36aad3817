#include "app/InfoPage.h"

#include "app/Maker.h"
#include "app/SidebarArt.h"
#include "kit/KitStyle.h"
#include "web/UrlLabel.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kStudioTop = 134;
constexpr int kCopyrightTop = 152;

// Black letters with a red copy one pixel up and to the left: a shadowed look.
void drawShadowed(QPainter &painter, const QRect &rect, const QString &text)
{
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop, text);
    painter.setPen(Qt::red);
    painter.drawText(rect.translated(-1, -1), Qt::AlignHCenter | Qt::AlignTop, text);
}

} // namespace

InfoPage::InfoPage(Platform::Shell *shell, QWidget *parent) : FlatPanel(parent)
{
    setTransparent(true);

    Picture = new QLabel(this);
    Picture->setPixmap(SidebarArt::infoPicture());
    Picture->setGeometry(40, 16, 89, 111);
    Picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *author = new QLabel(Maker::author(), this);
    author->setFont(KitStyle::songTi(12, true));
    author->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); background: transparent;"));
    author->setGeometry(0, 176, 171, 16);
    author->setAlignment(Qt::AlignHCenter);
    author->setAttribute(Qt::WA_TransparentForMouseEvents);

    MailLink = new UrlLabel(shell, this);
    MailLink->setFont(KitStyle::songTi(12, true));
    MailLink->setTextColor(QColor(0, 128, 0));
    MailLink->setCaption(Maker::mailAddress());
    MailLink->setUrl(Maker::mailTo(QStringLiteral("〖Lumatrel〗")));
    MailLink->setToolTip(QStringLiteral("点击这里马上联系作者"));
    MailLink->move((171 - MailLink->width()) / 2, 196);

    Label4 = new QLabel(QStringLiteral("关于软件"), this);
    QFont aboutFont = KitStyle::songTi(12);
    Label4->setFont(aboutFont);
    Label4->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); background: transparent;"));
    Label4->move(124, 4);
    Label4->adjustSize();
    Label4->setMouseTracking(true);
}

void InfoPage::paintEvent(QPaintEvent *event)
{
    FlatPanel::paintEvent(event);
    QPainter painter(this);
    painter.setFont(KitStyle::songTi(12));
    drawShadowed(painter, QRect(0, kStudioTop, width(), 16), Maker::studio());
    drawShadowed(painter, QRect(0, kCopyrightTop, width(), 16), Maker::copyrightLine());
}
