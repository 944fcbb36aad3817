#include "clips/ClipHelpBalloon.h"

#include "kit/GradientLabel.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

namespace {

// A label drawn as a link: blue, red while the pointer is over it, never underlined; a click runs `onClick`.
class LinkLabel : public QLabel
{
public:
    LinkLabel(const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        setColor(Qt::blue);
    }

protected:
    void enterEvent(QEnterEvent *) override { setColor(Qt::red); }
    void leaveEvent(QEvent *) override { setColor(Qt::blue); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }
    // The press belongs to the link, not to the balloon's dragging.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    void setColor(const QColor &color)
    {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, color);
        setPalette(pal);
    }

    std::function<void()> m_onClick;
};

// A word-wrapped label whose lines follow each other at the pitch of the system's "宋体" (its pixel size + 3)
// rather than at the taller pitch of the CJK face standing in for it, so the text fits the box it was laid
// out for.
class BalloonText : public QLabel
{
public:
    using QLabel::QLabel;

    int linePitch() const { return font().pixelSize() + 3; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const qreal glyphTop = (QFontMetricsF(font()).height() - font().pixelSize()) / 2;
        qreal y = 0;
        for (const QString &paragraph : text().split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font());
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width());
                // Place each line so its glyphs, not its tall ascent, start at the pitch.
                line.setPosition(QPointF(0, y - glyphTop));
                y += linePitch();
            }
            layout.endLayout();
            layout.draw(&painter, QPointF(0, 0));
        }
    }
};

} // namespace

const QColor ClipHelpBalloon::kFill(255, 255, 215);

ClipHelpBalloon::ClipHelpBalloon(const Platform::Services &, QWidget *parent)
    : BalloonForm(QStringLiteral("ClipHelpBalloon"), QSize(251, 161), parent)
{
    setFillColor(kFill);
    setOutlineColor(Qt::black);

    Title = new GradientLabel(QStringLiteral("简单操作说明"), Qt::red, Qt::blue, this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(KitStyle::songTi(21));
    Title->move(80, 16);
    Title->resize(Title->sizeHint());

    Label1 = new BalloonText(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(KitStyle::songTi(13));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(56, 48, 182, 81);

    CloseLink = new LinkLabel(
        QStringLiteral("关闭本窗口"), [this] { close(); }, this);
    CloseLink->setObjectName(QStringLiteral("CloseLink"));
    CloseLink->setFont(KitStyle::songTi(13));
    CloseLink->move(112, 136);
    CloseLink->resize(CloseLink->sizeHint());
}

void ClipHelpBalloon::ShowText(const QString &text, QPoint topLeft)
{
    Label1->setText(Kit::messageText(text));
    move(topLeft);
    ShowModal();
}

namespace Clips {

QString clipInstructions()
{
    return QStringLiteral("※将网页中的文本内容，用鼠标点选，然后将鼠标拖到左边，呼出窗体，放开鼠标即可。\r\r"
                          "※即拖即存，操作简单！");
}

} // namespace Clips
