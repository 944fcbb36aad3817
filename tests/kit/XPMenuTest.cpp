/*
 * Pops up a real XPMenu and checks its layout through action geometry, then its painting by
 * sampling pixels of a grabbed image before and after an item becomes active. A second test clicks
 * an item and checks that triggered carries that item's action.
 */
#include "kit/XPMenu.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A single-colour 16×16 icon, so any pixel sampled inside the drawn icon can be compared with the
// exact colour.
QIcon solidIcon(QColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

TEST(XPMenu, ItemsHaveTheBandTheIconAndAFramedHighlight)
{
    XPMenu menu;
    QAction *about = menu.addAction(solidIcon(QColor(200, 0, 0)), QStringLiteral("关于软件"));
    menu.addSeparator();
    menu.addAction(solidIcon(QColor(0, 150, 0)), QStringLiteral("联系软件作者"));
    menu.addAction(solidIcon(QColor(0, 0, 200)), QStringLiteral("下载更多精彩软件"));
    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    const QRect first = menu.actionGeometry(about);
    EXPECT_EQ(first.height(), XPMenu::kItemHeight);
    EXPECT_EQ(menu.actionGeometry(menu.actions().at(1)).height(), XPMenu::kSeparatorHeight);
    // Three items and one separator give 3 * kItemHeight + kSeparatorHeight for the rows. The
    // remaining 4 pixels of the menu's height lie outside the rows.
    EXPECT_EQ(menu.height(), 3 * XPMenu::kItemHeight + XPMenu::kSeparatorHeight + 4);

    QImage image = menu.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), XPMenu::frameColor());
    // The middle of the band on the first row falls inside its icon, so it reads the red the icon
    // was filled with.
    EXPECT_EQ(image.pixelColor(first.left() + XPMenu::kBandWidth / 2, first.center().y()), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(first.left() + XPMenu::kBandWidth - 1, first.top() + 1), XPMenu::bandColor());
    // Near the right end of an inactive row the background is plain white. The same pixel is
    // checked again after highlighting.
    EXPECT_EQ(image.pixelColor(first.right() - 4, first.center().y()), QColor(Qt::white));

    // Making the action active repaints it, so the image is grabbed again. The row's centre now
    // shows the highlight fill, and its top edge shows the highlight frame.
    menu.setActiveAction(about);
    image = menu.grab().toImage();
    EXPECT_EQ(image.pixelColor(first.right() - 4, first.center().y()), XPMenu::highlightFill());
    EXPECT_EQ(image.pixelColor(first.right() - 4, first.top()), XPMenu::highlightFrame());
    menu.close();
}

TEST(XPMenu, ChoosingAnItemTriggersItsAction)
{
    XPMenu menu;
    QAction *first = menu.addAction(QStringLiteral("关于软件"));
    QAction *second = menu.addAction(QStringLiteral("联系软件作者"));
    QAction *chosen = nullptr;
    QObject::connect(&menu, &QMenu::triggered, [&](QAction *a) { chosen = a; });
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // Clicks at the centre of the second action's geometry, so only that action may be reported.
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(second).center());
    EXPECT_EQ(chosen, second);
    EXPECT_NE(chosen, first);
}
