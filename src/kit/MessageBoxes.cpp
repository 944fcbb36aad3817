/*
 * Builds modal message boxes, an input box and an error box. They share one font, the face-colour
 * background and buttons with a fixed look. Box lays out an optional drawn icon, a WrappedText
 * body and a row of buttons chosen from a bit mask. It picks a default button, the result for
 * Escape, and keys that act as shortcuts without Alt. The free functions choose the title and
 * icon, build the dialog on the stack and return its result. run centres the box and calls exec.
 */
#include "kit/MessageBoxes.h"

#include "kit/AnsiLineEdit.h"
#include "kit/KitStyle.h"
#include "kit/XPButtonStyle.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace Kit {
namespace {

constexpr int kTextMaxWidth = 420;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

struct ButtonInfo {
    BoxButton button;
    Answer result;
};
// This order sets the order of the buttons in the row.
constexpr ButtonInfo kButtons[] = {
    {YesButton, Answer::Yes},       {NoButton, Answer::No},         {OkButton, Answer::Ok},
    {CancelButton, Answer::Cancel}, {IgnoreButton, Answer::Ignore},
};

QString &titleOfTheApplication()
{
    // A function-local static, so the title exists before the first box, whenever
    // setApplicationTitle is called.
    static QString title = QStringLiteral("Lumatrel");
    return title;
}

QFont boxFont()
{
    return KitStyle::songTi(12);
}

// A block of plain text wrapped at word boundaries, or anywhere when a word (a long path) does not fit, so
// that no text is ever cut off; never read as markup.
class WrappedText : public QWidget
{
public:
    WrappedText(const QString &text, int maxWidth, QWidget *parent) : QWidget(parent), m_text(text)
    {
        setObjectName(QStringLiteral("messageText"));
        setProperty("plainText", text);
        setFont(boxFont());
        setAttribute(Qt::WA_TranslucentBackground);
        const QStringList lines = text.split(QLatin1Char('\n'));
        int natural = 0;
        for (const QString &line : lines)
            natural = std::max(natural, fontMetrics().horizontalAdvance(line));
        // The widest paragraph plus 1, clamped to 1..maxWidth. With lines of 300 and 500 px and a
        // maximum of 420, the width is 420, and the 500 px line wraps.
        const int width = std::clamp(natural + 1, 1, maxWidth);
        setFixedSize(width, layoutHeight(width));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(rect()), m_text, textOption());
    }

private:
    static QTextOption textOption()
    {
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return option;
    }

    int layoutHeight(int width) const
    {
        const QFontMetrics fm = fontMetrics();
        int height = 0;
        // Lays out each paragraph at the fixed width and counts its lines. An empty paragraph
        // still counts as one line. A paragraph wrapping into 3 lines with a 14 px line spacing
        // adds 42.
        for (const QString &line : m_text.split(QLatin1Char('\n'))) {
            QTextLayout layout(line, font());
            layout.setTextOption(textOption());
            layout.beginLayout();
            int count = 0;
            while (true) {
                QTextLine tl = layout.createLine();
                if (!tl.isValid())
                    break;
                tl.setLineWidth(width);
                ++count;
            }
            layout.endLayout();
            height += std::max(count, 1) * fm.lineSpacing();
        }
        return height;
    }

    QString m_text;
};

// The icons of the boxes, drawn here so that they look the same on every desktop.
QPixmap boxIcon(BoxKind type)
{
    const qreal dpr = qApp->devicePixelRatio();
    // Sized in device pixels with the ratio set, so the icon stays 32 logical pixels and sharp on
    // scaled screens.
    QPixmap pixmap(QSize(32, 32) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont glyphFont(QStringLiteral("DejaVu Sans"));
    glyphFont.setBold(true);
    glyphFont.setPixelSize(20);
    p.setFont(glyphFont);
    const QRectF disc(2.5, 2.5, 27, 27);
    auto drawDisc = [&](QColor light, QColor dark) {
        QRadialGradient g(disc.center() - QPointF(5, 6), 22);
        g.setColorAt(0, light);
        g.setColorAt(1, dark);
        p.setPen(QPen(dark.darker(140), 1));
        p.setBrush(g);
        p.drawEllipse(disc);
    };
    switch (type) {
    case BoxKind::Warning: {
        QPainterPath triangle;
        triangle.moveTo(16, 2.5);
        triangle.lineTo(30, 28.5);
        triangle.lineTo(2, 28.5);
        triangle.closeSubpath();
        QLinearGradient g(0, 2, 0, 29);
        g.setColorAt(0, QColor(255, 236, 120));
        g.setColorAt(1, QColor(240, 180, 0));
        p.setPen(QPen(QColor(150, 100, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(triangle);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 7, 32, 22), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case BoxKind::Error: {
        drawDisc(QColor(255, 120, 100), QColor(200, 20, 10));
        p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
        break;
    }
    case BoxKind::Information:
    case BoxKind::Confirmation: {
        drawDisc(QColor(130, 180, 255), QColor(20, 70, 190));
        p.setPen(Qt::white);
        p.drawText(disc.adjusted(0, 0, 0, 1), Qt::AlignCenter,
                   type == BoxKind::Information ? QStringLiteral("i") : QStringLiteral("?"));
        break;
    }
    }
    return pixmap;
}

// The box itself: icon and text above a centred row of buttons. A button's letter works without Alt, as in
// the system's own boxes.
class Box : public QDialog
{
public:
    Box(const QString &title, const QString &text, std::optional<BoxKind> icon, int buttons, QWidget *parent)
        : QDialog(parent ? parent : QApplication::activeWindow())
    {
        setWindowTitle(title);
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
        setModal(true);
        setFont(boxFont());
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, KitStyle::faceColor());
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);

        auto *top = new QHBoxLayout;
        top->setSpacing(14);
        if (icon) {
            auto *iconLabel = new QLabel(this);
            iconLabel->setObjectName(QStringLiteral("messageIcon"));
            iconLabel->setPixmap(boxIcon(*icon));
            iconLabel->setFixedSize(32, 32);
            top->addWidget(iconLabel, 0, Qt::AlignTop);
        }
        auto *body = new WrappedText(messageText(text), kTextMaxWidth, this);
        // A body shorter than the 32 px icon is centred next to it; a taller one starts at the
        // icon's top.
        top->addWidget(body, 0, body->height() < 32 ? Qt::AlignVCenter : Qt::AlignTop);
        top->addStretch(1);

        // Unknown bits are dropped, and an empty mask becomes a single OK button.
        buttons &= YesButton | NoButton | OkButton | CancelButton | IgnoreButton;
        if (buttons == 0)
            buttons = OkButton;
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch(1);
        // Isolates the lowest set bit: 6 (binary 110) gives 2.
        const int first = buttons & -buttons;
        // The default is OK if present, else Yes, else the lowest flag in the mask.
        const int defaultFlag = (buttons & OkButton) ? OkButton : (buttons & YesButton) ? YesButton : first;
        QPushButton *defaultButton = nullptr;
        for (const ButtonInfo &info : kButtons) {
            if (!(buttons & info.button))
                continue;
            auto *b = new QPushButton(buttonCaption(info.button), this);
            b->setStyle(xpButtonStyle());
            b->setFixedSize(kButtonWidth, kButtonHeight);
            const Answer result = info.result;
            connect(b, &QPushButton::clicked, this, [this, result] { done(static_cast<int>(result)); });
            row->addWidget(b);
            m_buttons.push_back(b);
            if (info.button == defaultFlag)
                defaultButton = b;
        }
        row->addStretch(1);
        if (defaultButton) {
            defaultButton->setDefault(true);
            defaultButton->setFocus();
        }
        // The result given for Escape or the close button. It can be Cancel even when no Cancel
        // button is shown, for example with Yes and Ignore only.
        m_escapeResult = (buttons & CancelButton) ? Answer::Cancel
                         : (buttons & NoButton)   ? Answer::No
                         : (buttons & OkButton)   ? Answer::Ok
                                                  : Answer::Cancel;

        auto *layout = new QVBoxLayout(this);
        // The dialog takes the layout's own size and cannot be resized.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->setContentsMargins(16, 16, 16, 12);
        layout->setSpacing(16);
        layout->addLayout(top);
        layout->addLayout(row);
    }

    Answer run()
    {
        centreOnScreen(this);
        // exec returns the value passed to done, which is always one of the Answer values.
        return static_cast<Answer>(exec());
    }

    static void centreOnScreen(QWidget *w)
    {
        // Sizes the window first, so that its width and height are final before it is centred.
        w->adjustSize();
        const QScreen *screen =
            w->parentWidget() ? w->parentWidget()->screen() : QGuiApplication::primaryScreen();
        // Without a screen, the window stays where it is.
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }

protected:
    // Escape and the title bar's close button both end with the escape result.
    void reject() override { done(static_cast<int>(m_escapeResult)); }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
            for (QPushButton *b : m_buttons) {
                const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
                // A caption such as "是[&Y]" yields the Y key, so a plain Y clicks it. Captions
                // without & have no mnemonic and are skipped.
                if (!mnemonic.isEmpty() && mnemonic[0].key() == event->key()) {
                    b->click();
                    return;
                }
            }
        }
        QDialog::keyPressEvent(event);
    }

private:
    std::vector<QPushButton *> m_buttons;
    Answer m_escapeResult = Answer::Cancel;
};

class InputDialog : public QDialog
{
public:
    InputDialog(const QString &caption, const QString &prompt, const QString &defaultText)
        : QDialog(QApplication::activeWindow())
    {
        setWindowTitle(caption);
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
        setModal(true);
        setFont(boxFont());
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, KitStyle::faceColor());
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);

        constexpr int kWidth = 276;
        auto *text = new WrappedText(messageText(prompt), kWidth, this);
        m_edit = new AnsiLineEdit(kInputMaxBytes, this);
        m_edit->setObjectName(QStringLiteral("inputLine"));
        m_edit->setFixedSize(kWidth, 21);
        m_edit->setText(defaultText);
        // Selected, so that typing replaces the default text.
        m_edit->selectAll();

        auto *ok = new QPushButton(buttonCaption(OkButton), this);
        auto *cancel = new QPushButton(buttonCaption(CancelButton), this);
        for (QPushButton *b : {ok, cancel}) {
            b->setStyle(xpButtonStyle());
            b->setFixedSize(kButtonWidth, kButtonHeight);
        }
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch(1);
        row->addWidget(ok);
        row->addWidget(cancel);
        row->addStretch(1);

        auto *layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(8);
        layout->addWidget(text);
        layout->addWidget(m_edit);
        layout->addSpacing(4);
        layout->addLayout(row);
        m_edit->setFocus();
    }

    QString value() const { return m_edit->text(); }

private:
    AnsiLineEdit *m_edit;
};

} // namespace

void setApplicationTitle(const QString &title)
{
    titleOfTheApplication() = title;
}

QString applicationTitle()
{
    return titleOfTheApplication();
}

QString boxTitle(BoxKind type)
{
    switch (type) {
    case BoxKind::Warning:
        return QStringLiteral("警告");
    case BoxKind::Error:
        return QStringLiteral("错误");
    case BoxKind::Information:
        return QStringLiteral("信息");
    case BoxKind::Confirmation:
        return QStringLiteral("确认");
    }
    return {};
}

QString buttonCaption(BoxButton button)
{
    switch (button) {
    case YesButton:
        return QStringLiteral("是[&Y]");
    case NoButton:
        return QStringLiteral("否[&N]");
    case OkButton:
        return QStringLiteral("确定");
    case CancelButton:
        return QStringLiteral("取消");
    case IgnoreButton:
        return QStringLiteral("忽略[&I]");
    }
    return {};
}

QString messageText(const QString &text)
{
    QString result = text;
    // "\r\n" is replaced first so it becomes one newline and not two. Any lone '\r' left over then
    // becomes '\n'.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QString errorBoxText(const QString &text)
{
    // Empty text, or text already ending in a period or one of the two other characters checked,
    // is left as it is. Anything else gets a '.'.
    if (text.isEmpty() || text.endsWith(QLatin1Char('.')) || text.endsWith(QChar(0x3002)) ||
        text.endsWith(QChar(0xFF0E)))
        return text;
    return text + QLatin1Char('.');
}

Answer showTypedBox(const QString &text, BoxKind type, int buttons, QWidget *parent)
{
    // The kind sets both the title and the icon.
    Box box(boxTitle(type), text, type, buttons, parent);
    return box.run();
}

void showMessage(const QString &text)
{
    Box box(applicationTitle(), text, std::nullopt, OkButton, nullptr);
    box.run();
}

Answer showTitledBox(const QString &text, const QString &title, int buttons, QWidget *parent)
{
    Box box(title, text, std::nullopt, buttons, parent);
    return box.run();
}

QString inputBox(const QString &caption, const QString &prompt, const QString &defaultText)
{
    InputDialog dialog(caption, prompt, defaultText);
    Box::centreOnScreen(&dialog);
    // Cancel or closing the dialog returns the default text unchanged.
    return dialog.exec() == QDialog::Accepted ? dialog.value() : defaultText;
}

void showErrorBox(const QString &text)
{
    // Always an error icon and a single OK button, under the application's title.
    Box box(applicationTitle(), errorBoxText(text), BoxKind::Error, OkButton, nullptr);
    box.run();
}

} // namespace Kit
