/*
 * Tests Kit's message boxes and input box by opening each real dialog and acting on it from a
 * whenModal callback. The callback reads the title, buttons, text, default button, icon and frame
 * geometry through look(), then clicks a button, sends a key or closes the box. Children are found
 * by object name (messageText, messageIcon, inputLine), so the dialogs must keep those names.
 * Table cases cover titles and button order, answers, Enter, Escape and close, accelerators, line
 * breaks, centring and wrapping, the error-box full stop, and AnsiLineEdit's byte limit.
 */
#include "kit/AnsiLineEdit.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"
#include "support/ModalDriver.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace Kit;

namespace {

// A snapshot of a box taken while it is open; it is filled inside the callback because the box is
// gone once the opening call returns.
struct Seen {
    QString title;
    QStringList buttons;
    QString text;
    QString defaultButton;
    bool hasIcon = false;
    QRect geometry;
};

// The text stays empty when there is no messageText child; the default button is the last
// QPushButton that reports isDefault.
Seen look(QWidget *box)
{
    Seen seen;
    seen.title = box->windowTitle();
    seen.buttons = buttonTexts(box);
    if (QWidget *text = box->findChild<QWidget *>(QStringLiteral("messageText")))
        seen.text = text->property("plainText").toString();
    for (QPushButton *b : box->findChildren<QPushButton *>()) {
        if (b->isDefault())
            seen.defaultButton = b->text();
    }
    seen.hasIcon = box->findChild<QLabel *>(QStringLiteral("messageIcon")) != nullptr;
    seen.geometry = box->frameGeometry();
    return seen;
}

// Opens a box through `open`, looks at it and presses the button with `press`.
template <typename Open> Seen answer(const QString &press, Open open)
{
    // whenModal has to be set up before open(), because the box blocks inside open() until it is
    // answered; seen is filled during that time and returned afterwards.
    Seen seen;
    whenModal([&](QWidget *box) {
        seen = look(box);
        QPushButton *b = buttonByText(box, press);
        ASSERT_NE(b, nullptr) << press.toStdString();
        b->click();
    });
    open();
    return seen;
}

void pressKey(QWidget *box, int key, const QString &text = {})
{
    // Keys go to the focused widget, as real typing would, and to the box itself when nothing has
    // focus.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

} // namespace

TEST(TypedBox, EachTypeHasItsTitleAndTheAskedButtonsInOrder)
{
    struct Case {
        const char *name;
        BoxKind type;
        int buttons;
        QString title;
        QStringList captions;
    };
    // The captions give the order shown: Yes, No, OK, Cancel, Ignore, whatever order the bits are
    // asked in, and with no button asked an OK alone appears; & marks the accelerator letter.
    const Case cases[] = {
        {"warning", BoxKind::Warning, OkButton, QStringLiteral("警告"), {QStringLiteral("确定")}},
        {"error",
         BoxKind::Error,
         OkButton | CancelButton,
         QStringLiteral("错误"),
         {QStringLiteral("确定"), QStringLiteral("取消")}},
        {"information", BoxKind::Information, OkButton, QStringLiteral("信息"), {QStringLiteral("确定")}},
        {"confirmation",
         BoxKind::Confirmation,
         YesButton | NoButton,
         QStringLiteral("确认"),
         {QStringLiteral("是[&Y]"), QStringLiteral("否[&N]")}},
        {"all five, asked out of order",
         BoxKind::Confirmation,
         IgnoreButton | CancelButton | OkButton | NoButton | YesButton,
         QStringLiteral("确认"),
         {QStringLiteral("是[&Y]"), QStringLiteral("否[&N]"), QStringLiteral("确定"), QStringLiteral("取消"),
          QStringLiteral("忽略[&I]")}},
        {"none asked", BoxKind::Information, 0, QStringLiteral("信息"), {QStringLiteral("确定")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each box is answered with its first caption, which every case has.
        const Seen seen =
            answer(c.captions.first(), [&] { showTypedBox(QStringLiteral("文本"), c.type, c.buttons); });
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.buttons, c.captions);
        EXPECT_TRUE(seen.hasIcon);
        EXPECT_EQ(seen.text, QStringLiteral("文本"));
    }
}

TEST(TypedBox, ButtonsAnswerTheirResult)
{
    // All five buttons each time, so each click is checked against the same layout.
    const int all = YesButton | NoButton | OkButton | CancelButton | IgnoreButton;
    struct Case {
        BoxButton button;
        Answer result;
    };
    const Case cases[] = {
        {YesButton, Answer::Yes},       {NoButton, Answer::No},         {OkButton, Answer::Ok},
        {CancelButton, Answer::Cancel}, {IgnoreButton, Answer::Ignore},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(buttonCaption(c.button).toStdString());
        Answer result = Answer::None;
        answer(buttonCaption(c.button),
               [&] { result = showTypedBox(QStringLiteral("?"), BoxKind::Confirmation, all); });
        EXPECT_EQ(result, c.result);
    }
}

TEST(TypedBox, EnterTakesTheDefaultAndEscapeTheCancellingButton)
{
    struct Case {
        const char *name;
        int buttons;
        QString defaultCaption;
        Answer onEnter;
        Answer onEscape;
    };
    // Enter takes the first button shown. By these cases Escape answers Cancel when it is shown,
    // else No, else OK; with Ignore alone it answers Cancel although no Cancel button is shown.
    const Case cases[] = {
        {"yes/no", YesButton | NoButton, QStringLiteral("是[&Y]"), Answer::Yes, Answer::No},
        {"ok/cancel", OkButton | CancelButton, QStringLiteral("确定"), Answer::Ok, Answer::Cancel},
        {"yes/no/cancel", YesButton | NoButton | CancelButton, QStringLiteral("是[&Y]"), Answer::Yes,
         Answer::Cancel},
        {"ok alone", OkButton, QStringLiteral("确定"), Answer::Ok, Answer::Ok},
        {"no/ignore", NoButton | IgnoreButton, QStringLiteral("否[&N]"), Answer::No, Answer::No},
        {"ignore alone", IgnoreButton, QStringLiteral("忽略[&I]"), Answer::Ignore, Answer::Cancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString defaultSeen;
        whenModal([&](QWidget *box) {
            defaultSeen = look(box).defaultButton;
            pressKey(box, Qt::Key_Return);
        });
        EXPECT_EQ(showTypedBox(QStringLiteral("?"), BoxKind::Confirmation, c.buttons), c.onEnter);
        EXPECT_EQ(defaultSeen, c.defaultCaption);

        whenModal([&](QWidget *box) { pressKey(box, Qt::Key_Escape); });
        EXPECT_EQ(showTypedBox(QStringLiteral("?"), BoxKind::Confirmation, c.buttons), c.onEscape);

        // Closing the window answers the same as Escape.
        whenModal([&](QWidget *box) { box->close(); });
        EXPECT_EQ(showTypedBox(QStringLiteral("?"), BoxKind::Confirmation, c.buttons), c.onEscape);
    }
}

TEST(TypedBox, AButtonsLetterAnswersWithoutAlt)
{
    struct Case {
        int key;
        const char *text;
        Answer result;
    };
    // Each letter is sent as its key and its text with no modifier, and Alt is never pressed.
    const Case cases[] = {
        {Qt::Key_N, "n", Answer::No}, {Qt::Key_Y, "y", Answer::Yes}, {Qt::Key_I, "i", Answer::Ignore}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        whenModal([&](QWidget *box) { pressKey(box, c.key, QString::fromLatin1(c.text)); });
        EXPECT_EQ(
            showTypedBox(QStringLiteral("?"), BoxKind::Confirmation, YesButton | NoButton | IgnoreButton),
            c.result);
    }
}

TEST(TypedBox, TheLettersOfYesNoAndIgnoreAreTheirAcceleratorsInBrackets)
{
    struct Case {
        BoxButton button;
        QString shown;
        int key;
    };
    const Case cases[] = {{YesButton, QStringLiteral("是[Y]"), Qt::Key_Y},
                          {NoButton, QStringLiteral("否[N]"), Qt::Key_N},
                          {IgnoreButton, QStringLiteral("忽略[I]"), Qt::Key_I}};
    for (const Case &c : cases) {
        const QString caption = buttonCaption(c.button);
        // With & removed the caption shows the letter in brackets; QKeySequence::mnemonic on the &
        // form gives Alt plus that letter.
        EXPECT_EQ(QString(caption).remove(QLatin1Char('&')), c.shown);
        EXPECT_EQ(QKeySequence::mnemonic(caption), QKeySequence(Qt::ALT | c.key)) << c.shown.toStdString();
    }
}

TEST(TypedBox, CarriageReturnsBreakLinesAndMarkupStaysText)
{
    const Seen seen = answer(QStringLiteral("是[&Y]"), [] {
        showTypedBox(QStringLiteral("任何意见\r请联系？\r\r马上<b>发送</b>？\r\n完"), BoxKind::Confirmation,
                     YesButton | NoButton);
    });
    // A lone \r and a \r\n both become one \n, \r\r gives an empty line, and the <b> tags stay as
    // literal characters.
    EXPECT_EQ(seen.text, QStringLiteral("任何意见\n请联系？\n\n马上<b>发送</b>？\n完"));
}

TEST(TypedBox, BoxIsCentredOnTheScreenAndALongPathWrapsInsideIt)
{
    // Thirty copies of a 22-character folder name make a path of over 660 characters with no
    // spaces, so the text has to wrap inside a single word.
    const QString path = QStringLiteral("写 /") + QStringLiteral("very-long-folder-name/").repeated(30) +
                         QStringLiteral("setup.ini 失败");
    QRect textGeometry;
    Seen seen;
    whenModal([&](QWidget *box) {
        seen = look(box);
        textGeometry = box->findChild<QWidget *>(QStringLiteral("messageText"))->geometry();
        box->close();
    });
    showTypedBox(path, BoxKind::Error, OkButton);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame's centre must be within one pixel of the centre of the available screen area.
    EXPECT_LE(std::abs(seen.geometry.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(seen.geometry.center().y() - screen.center().y()), 1);
    EXPECT_LE(textGeometry.width(), 420);
    // A text at most 420 pixels wide, more than three lines high, shows that the path wrapped
    // rather than widening the box.
    EXPECT_GT(textGeometry.height(), 3 * QFontMetrics(QApplication::font()).height());
}

TEST(ShowMessage, PlainBoxWithTheApplicationTitleAndOk)
{
    setApplicationTitle(QStringLiteral("Lumatrel"));
    const Seen seen = answer(QStringLiteral("确定"), [] { showMessage(QStringLiteral("你好")); });
    EXPECT_EQ(seen.title, QStringLiteral("Lumatrel"));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("确定")});
    // A plain message has no icon, unlike the error box below.
    EXPECT_FALSE(seen.hasIcon);
    EXPECT_EQ(seen.text, QStringLiteral("你好"));
}

TEST(ShowErrorBox, StopIconApplicationTitleAndFullStop)
{
    setApplicationTitle(QStringLiteral("Lumatrel"));
    const Seen seen =
        answer(QStringLiteral("确定"), [] { showErrorBox(QStringLiteral("写 /tmp/x/setup.ini 失败")); });
    EXPECT_EQ(seen.title, QStringLiteral("Lumatrel"));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("确定")});
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.text, QStringLiteral("写 /tmp/x/setup.ini 失败."));
}

TEST(ShowErrorBox, FullStopIsAddedOnlyWhenMissing)
{
    struct Case {
        QString text;
        QString shown;
    };
    // errorBoxText appends "." unless the text already ends in ".", "。" or "．"; "?" does not
    // count, so "什么?" gets one, and an empty text stays empty.
    const Case cases[] = {
        {QStringLiteral("Failed"), QStringLiteral("Failed.")},
        {QStringLiteral("Failed."), QStringLiteral("Failed.")},
        {QStringLiteral("写入失败。"), QStringLiteral("写入失败。")},
        {QStringLiteral("写入失败．"), QStringLiteral("写入失败．")},
        {QStringLiteral("列表索引越界 (5)"), QStringLiteral("列表索引越界 (5).")},
        {QStringLiteral("什么?"), QStringLiteral("什么?.")},
        {QStringLiteral("..."), QStringLiteral("...")},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorBoxText(c.text), c.shown) << c.text.toStdString();
}

TEST(MessageText, CarriageReturnsAreLineBreaks)
{
    // Each \r, \r\n or \n gives one break: after c come \n, \r and \r, so three breaks before d.
    EXPECT_EQ(messageText(QStringLiteral("a\rb\r\nc\n\r\rd")), QStringLiteral("a\nb\nc\n\n\nd"));
}

TEST(AnsiLineEdit, FittedKeepsWholeCharactersWithinTheBytes)
{
    struct Case {
        const char *name;
        QString text;
        int maxBytes;
        QString fitted;
    };
    const QString emoji = QString::fromUcs4(U"\U0001F600"); // four bytes in GB18030
    // fitted keeps whole characters while their bytes fit: for "a汉字" in 4 bytes, a is 1 and 汉
    // brings 3, and 字 would make 5, so "a汉"; a plus the emoji needs 5, so only "a" fits in 4.
    const Case cases[] = {
        {"fits", QStringLiteral("ab汉"), 4, QStringLiteral("ab汉")},
        {"cut before a half character", QStringLiteral("a汉字"), 4, QStringLiteral("a汉")},
        {"cut exactly", QStringLiteral("汉字"), 2, QStringLiteral("汉")},
        {"four-byte character kept whole", QStringLiteral("a") + emoji + QStringLiteral("b"), 4,
         QStringLiteral("a")},
        {"four-byte character fits", QStringLiteral("a") + emoji + QStringLiteral("b"), 5,
         QStringLiteral("a") + emoji},
        {"nothing fits", QStringLiteral("汉"), 1, QString()},
        {"zero", QStringLiteral("a"), 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnsiLineEdit::fitted(c.text, c.maxBytes), c.fitted);
    }
}

TEST(AnsiLineEdit, InsertionPastTheLimitKeepsWhatFitsBeforeTheCursor)
{
    // The line edit is limited to 10 bytes.
    AnsiLineEdit edit(10);
    edit.setText(QStringLiteral("ab"));
    edit.setCursorPosition(1);
    // "ab" takes 2 bytes, so four of the six characters fit; they go in at the cursor ahead of
    // "b", and the cursor ends after them at 1 + 4 = 5.
    edit.insert(QStringLiteral("汉字汉字汉字")); // 12 bytes into 8 free
    EXPECT_EQ(edit.text(), QStringLiteral("a汉字汉字b"));
    EXPECT_EQ(edit.cursorPosition(), 5);
    // With the line full, a further insertion changes nothing.
    edit.insert(QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("a汉字汉字b"));
}

namespace {

// Opens an input box and sends `typed` to its line as the text of one key event. It then clicks
// `press`, or closes the box when `press` is empty, and returns what inputBox answers.
QString typeIntoInputBox(const QString &defaultText, const QString &typed, const QString &press,
                         QString *selectedAtStart = nullptr)
{
    QString result;
    whenModal([&](QWidget *box) {
        auto *line = box->findChild<QLineEdit *>(QStringLiteral("inputLine"));
        ASSERT_NE(line, nullptr);
        if (selectedAtStart)
            *selectedAtStart = line->selectedText();
        if (!typed.isEmpty()) {
            // Key code 0 with text: the line inserts the text, replacing whatever is selected.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
            QApplication::sendEvent(line, &key);
        }
        if (press.isEmpty())
            box->close();
        else
            buttonByText(box, press)->click();
    });
    return inputBox(QStringLiteral("标题"), QStringLiteral("请输入："), defaultText);
}

} // namespace

TEST(InputBox, PresetIsSelectedAndOkAnswersTheLine)
{
    QString selected;
    EXPECT_EQ(
        typeIntoInputBox(QStringLiteral("默认"), QStringLiteral("新的"), QStringLiteral("确定"), &selected),
        QStringLiteral("新的"));
    // The preset is fully selected at the start, so the typed text replaces it.
    EXPECT_EQ(selected, QStringLiteral("默认"));
}

TEST(InputBox, IsCentredOnTheScreenWithTheCaptionAndAWrappedPrompt)
{
    const QString prompt = QStringLiteral("请输入要用 CTRL+1 快速粘贴的文字，").repeated(4);
    QString title;
    QRect geometry;
    QRect promptGeometry;
    QString promptText;
    whenModal([&](QWidget *box) {
        title = box->windowTitle();
        geometry = box->frameGeometry();
        auto *text = box->findChild<QWidget *>(QStringLiteral("messageText"));
        promptGeometry = text->geometry();
        promptText = text->property("plainText").toString();
        buttonByText(box, QStringLiteral("取消"))->click();
    });
    inputBox(QStringLiteral("快捷复制粘贴"), prompt, QString());
    EXPECT_EQ(title, QStringLiteral("快捷复制粘贴"));
    EXPECT_EQ(promptText, prompt);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(geometry.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(geometry.center().y() - screen.center().y()), 1);
    EXPECT_LT(promptGeometry.width(), geometry.width());
    // The prompt, repeated four times, must wrap to at least three lines of 12-point SongTi and
    // stay narrower than the box.
    EXPECT_GE(promptGeometry.height(), 3 * QFontMetrics(KitStyle::songTi(12)).lineSpacing());
}

TEST(InputBox, CancelAndCloseAnswerTheDefault)
{
    EXPECT_EQ(typeIntoInputBox(QStringLiteral("默认"), QStringLiteral("新的"), QStringLiteral("取消")),
              QStringLiteral("默认"));
    // Closing the window answers the default, as Cancel does, whatever was typed.
    EXPECT_EQ(typeIntoInputBox(QStringLiteral("默认"), QStringLiteral("新的"), QString()),
              QStringLiteral("默认"));
}

TEST(InputBox, LineHoldsAtMost255AnsiBytesOfWholeCharacters)
{
    const QString hanzi = QStringLiteral("汉").repeated(200);
    struct Case {
        const char *name;
        QString typed;
        QString kept;
    };
    // With 255 bytes and 汉 at 2 bytes each, 127 fill 254 bytes; "a" plus 127 fills 255; "ab" plus
    // 127 would need 256, so only 126 fit; 300 x's are cut to 255.
    const Case cases[] = {
        {"chinese only", hanzi, QStringLiteral("汉").repeated(127)},
        {"odd prefix", QStringLiteral("a") + hanzi, QStringLiteral("a") + QStringLiteral("汉").repeated(127)},
        {"even prefix never halves a character", QStringLiteral("ab") + hanzi,
         QStringLiteral("ab") + QStringLiteral("汉").repeated(126)},
        {"ascii", QStringLiteral("x").repeated(300), QStringLiteral("x").repeated(255)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString result = typeIntoInputBox(QString(), c.typed, QStringLiteral("确定"));
        EXPECT_EQ(result, c.kept);
        // Every answer, counted by ansiBytes, stays within kInputMaxBytes.
        EXPECT_LE(AnsiLineEdit::ansiBytes(result), kInputMaxBytes);
    }
}

TEST(InputBox, OverlongDefaultIsCutInTheLineButCancelStillAnswersIt)
{
    const QString longDefault = QStringLiteral("字").repeated(200);
    // The 200-character default is cut in the line to 127 characters (254 bytes), and OK answers
    // that cut line.
    EXPECT_EQ(typeIntoInputBox(longDefault, QString(), QStringLiteral("确定")),
              QStringLiteral("字").repeated(127));
    // Cancel answers the original default in full, not the shortened line.
    EXPECT_EQ(typeIntoInputBox(longDefault, QString(), QStringLiteral("取消")), longDefault);
}
