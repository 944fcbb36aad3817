/*
 * Tests the help balloon: its fixed size, colours and label layout; the close link's normal, hover
 * and visited colours; and showText. Every test that needs the balloon open registers a whenModal
 * callback before calling showText. The callback inspects the balloon and then closes it, either
 * through the link or with close(). The test checks what was captured after showText has returned.
 */
#include "clips/ClipHelpBalloon.h"

#include "kit/GradientLabel.h"
#include "kit/MessageBoxes.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ClipHelpBalloon, BalloonHoldsTitleTextAndCloseLink)
{
    // A default-constructed Platform::Services is enough. The pixel positions and font sizes pin
    // the layout down exactly.
    ClipHelpBalloon form{Platform::Services{}};
    EXPECT_EQ(form.size(), QSize(251, 161));
    EXPECT_EQ(form.fillColor(), QColor(255, 255, 215));
    EXPECT_EQ(form.outlineColor(), QColor(Qt::black));
    EXPECT_EQ(form.title()->text(), QStringLiteral("简单操作说明"));
    EXPECT_EQ(form.title()->pos(), QPoint(80, 16));
    EXPECT_EQ(form.title()->font().pixelSize(), 21);
    EXPECT_EQ(form.title()->fromColor(), QColor(Qt::red));
    EXPECT_EQ(form.title()->toColor(), QColor(Qt::blue));
    EXPECT_EQ(form.textLabel()->geometry(), QRect(56, 48, 182, 81));
    EXPECT_TRUE(form.textLabel()->wordWrap());
    EXPECT_EQ(form.textLabel()->font().pixelSize(), 13);
    EXPECT_EQ(form.closeLink()->text(), QStringLiteral("关闭本窗口"));
    EXPECT_EQ(form.closeLink()->pos(), QPoint(112, 136));
    EXPECT_FALSE(form.closeLink()->font().underline());
}

// Enter and leave events are sent straight to the link instead of moving the mouse. The link's
// colour is read from the WindowText role of its palette.
TEST(ClipHelpBalloon, LinkTurnsRedWhileHovered)
{
    ClipHelpBalloon form{Platform::Services{}};
    form.show();
    const auto colour = [&form] { return form.closeLink()->palette().color(QPalette::WindowText); };
    EXPECT_EQ(colour(), QColor(Qt::blue));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(form.closeLink(), &enter);
    EXPECT_EQ(colour(), QColor(Qt::red));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.closeLink(), &leave);
    EXPECT_EQ(colour(), QColor(Qt::blue));
}

// The label text and the window position are captured inside the callback, before the click closes
// the balloon. The position passed to showText must be where the window appears.
TEST(ClipHelpBalloon, TheTextBreaksAtCrAndTheLinkClosesTheBalloon)
{
    ClipHelpBalloon form{Platform::Services{}};
    QString text;
    QPoint shownAt;
    whenModal([&](QWidget *modal) {
        text = form.textLabel()->text();
        shownAt = modal->pos();
        QTest::mouseClick(form.closeLink(), Qt::LeftButton);
    });
    form.showText(Clips::clipInstructions(), QPoint(185, 180));
    EXPECT_EQ(shownAt, QPoint(185, 180));
    // The expected text puts a blank line between the two items. This comes from the breaks in the
    // instructions, as the test name says.
    EXPECT_EQ(text, QStringLiteral(
                        "※将网页中的文本内容，用鼠标点选，然后将鼠标拖到左边，呼出窗体，放开鼠标即可。\n\n"
                        "※即拖即存，操作简单！"));
    EXPECT_FALSE(form.isVisible());
}

// Once the link has been clicked, the balloon reopens with the link in its visited colour, not
// blue and not the red it had while hovered. Hovering still turns it red, and leaving returns it
// to the visited colour.
TEST(ClipHelpBalloon, TheCloseLinkShowsItsVisitedColourWhenTheBalloonComesBack)
{
    ClipHelpBalloon form{Platform::Services{}};
    const auto colour = [&form] { return form.closeLink()->palette().color(QPalette::WindowText); };
    const QColor visited(128, 0, 128);
    // These colours are filled in during the two modal runs and compared only after each showText
    // has returned.
    QColor beforeUse, onReopen, hoveredAgain, leftAgain;
    whenModal([&](QWidget *) {
        beforeUse = colour();
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(form.closeLink(), &enter);
        QTest::mouseClick(form.closeLink(), Qt::LeftButton);
    });
    form.showText(Clips::clipInstructions(), QPoint(185, 180));
    ASSERT_FALSE(form.isVisible());
    whenModal([&](QWidget *) {
        onReopen = colour();
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(form.closeLink(), &enter);
        hoveredAgain = colour();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(form.closeLink(), &leave);
        leftAgain = colour();
        form.close();
    });
    form.showText(Clips::clipInstructions(), QPoint(185, 180));
    EXPECT_EQ(beforeUse, QColor(Qt::blue));
    EXPECT_EQ(onReopen, visited) << "not left in its hover colour";
    EXPECT_EQ(hoveredAgain, QColor(Qt::red));
    EXPECT_EQ(leftAgain, visited);
}

// Renders the label offscreen on a white image and finds bands of rows that hold dark pixels. From
// those bands it checks that the instructions wrap, keep their blank line and fit without
// clipping.
TEST(ClipHelpBalloon, InstructionsFitTheTextBoxWhole)
{
    ClipHelpBalloon form{Platform::Services{}};
    form.textLabel()->setText(Kit::messageText(Clips::clipInstructions()));
    QImage image(form.textLabel()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    form.textLabel()->render(&image);
    // Bands of rows with ink: three wrapped lines, the blank line, the last line.
    std::vector<std::pair<int, int>> bands;
    // A row has ink if any pixel's grey value is below 128. An inked row that does not directly
    // follow the previous band starts a new band. For example, inked rows 3 to 14 and 20 to 31
    // give the bands (3,14) and (20,31).
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink && (bands.empty() || bands.back().second != y - 1))
            bands.emplace_back(y, y);
        else if (ink)
            bands.back().second = y;
    }
    // Exactly four bands means the first item wrapped onto three lines and the second item fits on
    // one.
    ASSERT_EQ(bands.size(), 4u);
    // The last band must end above the bottom row, so the last line is not clipped by the label.
    EXPECT_LT(bands.back().second, image.height() - 1) << "the last line is not cut off";
    // The gap before the fourth band must be larger than the gap between the first bands. That
    // extra height is the blank line.
    EXPECT_GT(bands[3].first - bands[2].second, bands[2].first - bands[1].second) << "a blank line between";
}

} // namespace
