#include "clips/ClipHelpBalloon.h"

#include "kit/GradientLabel.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

namespace {

// A label drawn as a link: blue, red while the pointer is over it, purple once it was used, never
// underlined; a click runs `onClick`.
class LinkLabel : public QLabel
{
public:
    LinkLabel(const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        showState();
    }

protected:
    void enterEvent(QEnterEvent *) override { setHovered(true); }
    void leaveEvent(QEvent *) override { setHovered(false); }
    // A window that closes under the pointer gets no leave: the link must not come back red.
    void hideEvent(QHideEvent *) override { setHovered(false); }
    // The press belongs to the link, not to the balloon's dragging.
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_visited = true;
        showState();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    void setHovered(bool hovered)
    {
        m_hovered = hovered;
        showState();
    }
    void showState()
    {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, m_hovered   ? ClipHelpBalloon::kLinkHoverColor
                                           : m_visited ? ClipHelpBalloon::kLinkVisitedColor
                                                       : ClipHelpBalloon::kLinkColor);
        setPalette(pal);
    }

    std::function<void()> m_onClick;
    bool m_hovered = false;
    bool m_visited = false;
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
const QColor ClipHelpBalloon::kLinkColor(0, 0, 255);
const QColor ClipHelpBalloon::kLinkHoverColor(255, 0, 0);
const QColor ClipHelpBalloon::kLinkVisitedColor(128, 0, 128);

ClipHelpBalloon::ClipHelpBalloon(const Platform::Services &, QWidget *parent)
    : BalloonForm(QStringLiteral("ClipHelpBalloon"), QSize(251, 161), parent)
{
    setFillColor(kFill);
    setOutlineColor(Qt::black);

    m_title = new GradientLabel(QStringLiteral("简单操作说明"), Qt::red, Qt::blue, this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setFont(KitStyle::songTi(21));
    m_title->move(80, 16);
    m_title->resize(m_title->sizeHint());

    m_text = new BalloonText(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setFont(KitStyle::songTi(13));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setGeometry(56, 48, 182, 81);

    m_closeLink = new LinkLabel(
        QStringLiteral("关闭本窗口"), [this] { close(); }, this);
    m_closeLink->setObjectName(QStringLiteral("closeLink"));
    m_closeLink->setFont(KitStyle::songTi(13));
    m_closeLink->move(112, 136);
    m_closeLink->resize(m_closeLink->sizeHint());
}

void ClipHelpBalloon::showText(const QString &text, QPoint topLeft)
{
    m_text->setText(Kit::messageText(text));
    move(topLeft);
    showModal();
}

namespace Clips {

QString clipInstructions()
{
    return QStringLiteral("※将网页中的文本内容，用鼠标点选，然后将鼠标拖到左边，呼出窗体，放开鼠标即可。\r\r"
                          "※即拖即存，操作简单！");
}

} // namespace Clips
