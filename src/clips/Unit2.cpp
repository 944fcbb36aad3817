/*
 * Builds the instructions balloon: a pale yellow balloon with a black outline, a red-to-blue
 * gradient title, a word-wrapped plain-text label and a link label that closes the window when
 * clicked. ShowText puts a text in the label, moves the window and shows it modally. LinkLabel is
 * a QLabel that recolours itself on hover and runs a callback on a left click.
 * Clips::clipInstructions returns the instruction text as a constant.
 */
#include "clips/Unit2.h"

#include "kit/GradientLabel.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"

#include <QMouseEvent>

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
        // A click counts only if the left button is released while still over the label, so
        // pressing and then dragging off cancels it; an empty callback is skipped.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }
    // The press belongs to the link, not to the balloon's dragging.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    void setColor(const QColor &color)
    {
        // QLabel draws its text in the WindowText role, so the palette is copied, changed in that
        // role and set back.
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, color);
        setPalette(pal);
    }

    std::function<void()> m_onClick;
};

} // namespace

const QColor TForm2::kFill(255, 255, 215);

TForm2::TForm2(const Platform::Services &, QWidget *parent)
    : BalloonForm(QStringLiteral("Form2"), QSize(251, 161), parent)
{
    setFillColor(kFill);
    setOutlineColor(Qt::black);

    Title = new GradientLabel(QStringLiteral("简单操作说明"), Qt::red, Qt::blue, this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(KitStyle::songTi(21));
    Title->move(80, 16);
    // Sized after the font is set, so the hint fits the 21-pixel face.
    Title->resize(Title->sizeHint());

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(KitStyle::songTi(13));
    // Plain text, so markup in a shown message is displayed as typed.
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

void TForm2::ShowText(const QString &text, QPoint topLeft)
{
    Label1->setText(Kit::messageText(text));
    move(topLeft);
    // Text and position are set before ShowModal, so the window appears in place with its text.
    ShowModal();
}

namespace Clips {

QString clipInstructions()
{
    return QStringLiteral("※将网页中的文本内容，用鼠标点选，然后将鼠标拖到左边，呼出窗体，放开鼠标即可。\r\r"
                          "※即拖即存，操作简单！");
}

} // namespace Clips
