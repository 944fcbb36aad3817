// Runs under a KitApplication of its own (the other kit tests use a plain QApplication), so it has its own
// main.
#include "base/AppError.h"
#include "kit/KitApplication.h"
#include "kit/KitStyle.h"
#include "support/ModalDriver.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Event types from the user range; each one makes Handler fail in a different way or record work.
const QEvent::Type kFail = static_cast<QEvent::Type>(QEvent::User + 1);
const QEvent::Type kFailOther = static_cast<QEvent::Type>(QEvent::User + 2);
const QEvent::Type kWork = static_cast<QEvent::Type>(QEvent::User + 3);

// A handler that fails on one kind of event and records the others.
class Handler : public QObject
{
public:
    QStringList done;

    // The exceptions are not caught here, so they leave the event handler and KitApplication has
    // to handle them.
    bool event(QEvent *e) override
    {
        if (e->type() == kFail)
            throw AppError("写 /tmp/setup.ini 失败");
        // An int rather than an AppError, so the test also covers a thrown value that is not an
        // error class.
        if (e->type() == kFailOther)
            throw 42;
        if (e->type() == kWork) {
            done << QStringLiteral("work");
            return true;
        }
        return QObject::event(e);
    }
};

// Answers every error box that comes up, noting its text.
struct ErrorBoxes {
    QStringList texts;
    QStringList titles;

    void expectOne()
    {
        // The callback gets the open box, records its title and its text from the messageText
        // child's plainText, then presses the OK button so the box closes.
        whenModal([this](QWidget *box) {
            titles << box->windowTitle();
            texts
                << box->findChild<QWidget *>(QStringLiteral("messageText"))->property("plainText").toString();
            buttonByText(box, QStringLiteral("确定"))->click();
        });
    }
};

} // namespace

TEST(KitApplication, ErrorEscapingAHandlerIsShownAndTheNextEventRuns)
{
    Handler handler;
    ErrorBoxes boxes;
    boxes.expectOne();
    QCoreApplication::postEvent(&handler, new QEvent(kFail));
    QCoreApplication::postEvent(&handler, new QEvent(kWork));
    // Both events are delivered in order; the box comes up during the first, and the second must
    // still reach the handler.
    QCoreApplication::sendPostedEvents(&handler);
    QCoreApplication::processEvents();

    // The error text gains a full stop, and the title is the display name set in main.
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("写 /tmp/setup.ini 失败.")});
    EXPECT_EQ(boxes.titles, QStringList{QStringLiteral("Lumatrel")});
    EXPECT_EQ(handler.done, QStringList{QStringLiteral("work")});
}

TEST(KitApplication, AnythingThrownIsCaughtToo)
{
    Handler handler;
    ErrorBoxes boxes;
    boxes.expectOne();
    QCoreApplication::postEvent(&handler, new QEvent(kFailOther));
    QCoreApplication::postEvent(&handler, new QEvent(kWork));
    QCoreApplication::sendPostedEvents(&handler);
    // Only the posted events are delivered here, yet exactly one box has already been shown.
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(handler.done, QStringList{QStringLiteral("work")});
}

TEST(KitApplication, FailingTimerSlotDoesNotStopTheLoop)
{
    QWidget mainWindow; // closing the box must not end the loop while the program has its window
    mainWindow.show();
    ErrorBoxes boxes;
    boxes.expectOne();
    QTimer::singleShot(0, [] { throw AppError("列表索引越界 (3)"); });
    bool later = false;
    QTimer::singleShot(20, [&] {
        later = true;
        // Exit code 7 shows that this timer ended the loop after the failing one had run, not the
        // failure itself.
        QCoreApplication::exit(7);
    });
    EXPECT_EQ(QCoreApplication::exec(), 7);
    EXPECT_TRUE(later);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("列表索引越界 (3).")});
}

TEST(RunGuarded, ShowsTheErrorSkipsTheRestAndSaysSo)
{
    ErrorBoxes boxes;
    boxes.expectOne();
    QStringList steps;
    // runGuarded returns false when the callable throws; the rest of the callable is skipped, and
    // a text that already ends in "。" gets no extra full stop.
    const bool finished = Kit::runGuarded([&] {
        steps << QStringLiteral("first");
        throw AppError("注册失败。");
        steps << QStringLiteral("second");
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(steps, QStringList{QStringLiteral("first")});
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("注册失败。")});

    // A callable that finishes returns true and runs to its end.
    EXPECT_TRUE(Kit::runGuarded([&] { steps << QStringLiteral("third"); }));
    EXPECT_EQ(steps.size(), 2);
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The offscreen platform is used unless the environment names one, so the tests need no
    // display; it is set before KitApplication is built because Qt chooses the platform then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KitApplication app(argc, argv);
    // Error boxes take this display name as their title.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lumatrel"));
    KitStyle::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
