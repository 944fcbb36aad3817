/*
 * Checks BalloonForm's shape, its painting, its body rectangle and window dragging. The mask cases
 * probe single points against the rounded body and the beak on the left. They use the class's beak
 * constants rather than fixed pixels, so they follow when those constants change. The paint tests
 * grab the form into an image and compare pixel colours with KitStyle's fill and with the colours
 * set on the form. The drag test shows the window and sends it press, move and release events.
 */
#include "kit/BalloonForm.h"
#include "kit/KitStyle.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

TEST(BalloonForm, MaskIsARoundedBodyWithTheBeakOnTheLeft)
{
    BalloonForm balloon(QStringLiteral("FirstRunTip"), QSize(246, 160));
    const QRegion mask = balloon.mask();
    ASSERT_FALSE(mask.isEmpty());
    // The window mask and the shape the form reports must be the same region, so clicks and
    // painting follow one outline.
    EXPECT_EQ(mask, balloon.shape());
    struct Case {
        const char *name;
        QPoint point;
        bool inside;
    };
    // At 246x160, x 245 and y 159 are the last column and row; corner points there must be cut
    // away by the rounding, while edge midpoints stay inside.
    const Case cases[] = {
        {"body centre", QPoint(128, 80), true},
        {"left of the body above the beak", QPoint(4, 4), false},
        {"left of the body below the beak", QPoint(4, 120), false},
        {"top-left corner of the body rounded off", QPoint(BalloonForm::kBeakWidth, 0), false},
        {"top-right corner rounded off", QPoint(245, 0), false},
        {"bottom-right corner rounded off", QPoint(245, 159), false},
        {"bottom-left corner rounded off", QPoint(BalloonForm::kBeakWidth, 159), false},
        {"right edge middle", QPoint(245, 80), true},
        {"top edge middle", QPoint(128, 0), true},
        {"body's left edge", QPoint(BalloonForm::kBeakWidth, 80), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mask.contains(c.point), c.inside) << c.name;
    // The beak reaches the left edge near its tip and nowhere else.
    QRegion leftColumns = mask & QRect(0, 0, 3, 160);
    // Columns 0 to 2 may hold only the beak's tip, which must lie between the beak's base top and
    // its tip row.
    ASSERT_FALSE(leftColumns.isEmpty());
    EXPECT_GE(leftColumns.boundingRect().top(), BalloonForm::kBeakBaseTop);
    EXPECT_LE(leftColumns.boundingRect().bottom(), BalloonForm::kBeakTipY);
    EXPECT_LT(mask.boundingRect().left(), 2);
    // Only the left side has a beak: the right edge is straight between the corners.
    for (int y = 20; y < 140; ++y)
        EXPECT_TRUE(mask.contains(QPoint(245, y))) << y;
}

TEST(BalloonForm, PaintsFillInsideAndA1PixelOutlineOnTheEdge)
{
    BalloonForm balloon(QStringLiteral("FirstRunTip"), QSize(246, 160));
    balloon.setOutlineColor(QColor(0, 0, 0));
    const QImage image = balloon.grab().toImage();
    EXPECT_EQ(image.pixelColor(128, 80), KitStyle::balloonFill());
    // Outside the shape the grab shows white; (2,2) is left of the body, above the beak.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white)); // outside the shape
    EXPECT_EQ(image.pixelColor(128, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(128, 1), KitStyle::balloonFill());
    // The tip is the topmost shape pixel in column 0, and it must be drawn in the outline colour.
    const QRect beakTip = (balloon.shape() & QRect(0, 0, 1, 160)).boundingRect();
    EXPECT_EQ(image.pixelColor(beakTip.topLeft()), QColor(0, 0, 0));

    balloon.setFillColor(QColor(200, 220, 255));
    balloon.setOutlineColor(QColor(0, 0, 128));
    const QImage recoloured = balloon.grab().toImage();
    EXPECT_EQ(recoloured.pixelColor(128, 80), QColor(200, 220, 255));
    EXPECT_EQ(recoloured.pixelColor(245, 80), QColor(0, 0, 128));
}

TEST(BalloonForm, BodyRectLiesInsideTheShapeClearOfTheBeak)
{
    BalloonForm balloon(QStringLiteral("ClipHelpBalloon"), QSize(251, 161));
    const QRect body = balloon.bodyRect();
    EXPECT_GT(body.left(), BalloonForm::kBeakWidth);
    EXPECT_TRUE(balloon.shape().contains(body));
    EXPECT_TRUE((balloon.shape() - balloon.outline()).contains(body));
}

TEST(BalloonForm, DraggingTheBodyMovesTheWindow)
{
    BalloonForm balloon(QStringLiteral("FirstRunTip"), QSize(246, 160));
    balloon.move(100, 100);
    balloon.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&balloon));
    // Press at (100,80), then move to (130,60): an offset of (+30,-20), so the window that was at
    // (100,100) must end up at (130,80).
    QTest::mousePress(&balloon, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 60), balloon.mapToGlobal(QPointF(130, 60)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&balloon, &move);
    QTest::mouseRelease(&balloon, Qt::LeftButton, Qt::NoModifier, QPoint(130, 60));
    EXPECT_EQ(balloon.pos(), QPoint(130, 80));
}
