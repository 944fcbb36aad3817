/*
 * Builds the About form from plain widgets placed at fixed pixel positions below the caption
 * strip: a picture, a framed box of word-wrapped notes, a framed box of product lines and three
 * link labels along the bottom. The helper framedBox gives both boxes the same border and title
 * style, and link gives the three labels the same font and colours. GradientLines paints its text
 * itself, one line per row at a fixed pitch, in a single left-to-right colour gradient.
 */
#include "app/AboutWindow.h"

#include "app/Maker.h"
#include "app/SidebarArt.h"
#include "kit/KitStyle.h"
#include "web/UrlLabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The empty second entry still gets its own label in the loop below, so the notes box shows a
// blank row between the first and third notes.
const QStringList kNotes = {
    QStringLiteral("1、本软件为Orvane电脑工作室作品，免费使用。"),
    QString(),
    QStringLiteral("3、请尊重作者的劳动成果和版权，勿作修改。"),
    QStringLiteral("4、任何意见、建议、疑问、看法敬请联系作者。"),
};

// Painted by GradientLines, one entry per row, in the order listed here.
const QStringList kProducts = {
    QStringLiteral("Lumatrel 桌面助手 —— 网文一拖即存，快捷粘贴"),
    QStringLiteral("Orvane 文件保险箱 —— 私密文件加密保存"),
    QStringLiteral("Orvane 系统优化大师 —— 开机加速与垃圾清理"),
    QStringLiteral("Orvane 万年历 —— 农历节气与提醒"),
    QStringLiteral("Orvane 网络收音机 —— 海量电台随心听"),
    QStringLiteral("Orvane 屏幕取词 —— 中英文即指即译"),
};

// Lines of text drawn in a colour that runs from blue at the left to red at the right.
class GradientLines : public QWidget
{
public:
    GradientLines(const QStringList &lines, QWidget *parent) : QWidget(parent), m_lines(lines) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The gradient spans the whole widget width, so a glyph's colour depends on its x position
        // alone, and every line shifts through the same colours.
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(0, 0, 255));
        gradient.setColorAt(1, QColor(255, 0, 0));
        painter.setPen(QPen(QBrush(gradient), 1));
        painter.setFont(font());
        // The CJK face stands in for a lower one: lines go at a fixed pitch so all six fit the box.
        const int pitch = font().pixelSize() + 6;
        for (int i = 0; i < m_lines.size(); ++i)
            painter.drawText(QRect(4, 2 + i * pitch, width() - 8, pitch), Qt::AlignVCenter, m_lines[i]);
    }

private:
    QStringList m_lines;
};

QGroupBox *framedBox(const QString &title, QRect geometry, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setGeometry(geometry);
    // The 8-pixel top margin leaves room for the title, which the title rule places in that margin
    // 8 pixels in from the left.
    box->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid #7f9db9; margin-top: 8px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"));
    return box;
}

UrlLabel *link(Platform::Shell *shell, const QString &caption, const QString &url, int x, int y,
               QWidget *parent)
{
    auto *label = new UrlLabel(shell, parent);
    label->setFont(KitStyle::songTi(12));
    label->setTextColor(QColor(0, 0, 255));
    // The visited colour is the same blue as the normal one, so a link looks the same after it has
    // been clicked.
    label->setVisitedColor(QColor(0, 0, 255));
    label->setCaption(caption);
    label->setUrl(url);
    label->move(x, y);
    return label;
}

} // namespace

AboutWindow::AboutWindow(const Platform::Services &services, QWidget *parent)
    : KitForm(QStringLiteral("AboutWindow"), QStringLiteral("关于软件"), QSize(398, 349), Caption::Strip,
              parent)
{
    auto *picture = new QLabel(this);
    picture->setPixmap(SidebarArt::infoPicture());
    // The picture starts 10 pixels below the caption strip, level with the notes box beside it.
    picture->setGeometry(10, kCaptionHeight + 10, 89, 111);

    auto *notes = framedBox(QStringLiteral("说明"), QRect(108, kCaptionHeight + 4, 280, 118), this);
    auto *notesLayout = new QVBoxLayout(notes);
    notesLayout->setContentsMargins(8, 14, 8, 6);
    notesLayout->setSpacing(2);
    for (const QString &note : kNotes) {
        auto *line = new QLabel(note, notes);
        line->setWordWrap(true);
        line->setFont(KitStyle::songTi(12));
        notesLayout->addWidget(line);
    }

    auto *products = framedBox(QStringLiteral("Orvane电脑工作室的其他作品"),
                               QRect(10, kCaptionHeight + 130, 378, 132), this);
    auto *productLines = new GradientLines(kProducts, products);
    productLines->setFont(KitStyle::songTi(12));
    productLines->setGeometry(6, 16, 366, 112);

    // All three links share one row 36 pixels above the form's bottom edge, at x 24, 146 and 268.
    const int linksTop = height() - 36;
    DownloadLink =
        link(services.shell, QStringLiteral("下载更多精彩软件"), Maker::webSite(), 24, linksTop, this);
    ContactLink = link(services.shell, QStringLiteral("马上联系软件作者"),
                       Maker::mailTo(QStringLiteral("〖Lumatrel〗")), 146, linksTop, this);
    SiteLink =
        link(services.shell, QStringLiteral("访问Orvane电脑网站"), Maker::webSite(), 268, linksTop, this);
}
