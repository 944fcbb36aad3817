/*
 * Exercises FlatCheckBox, FlatPanel and GradientLabel by sending them QTest events and reading
 * pixels from grabbed images. The check box is toggled by a click on its box, a click on its
 * caption and the Space key, and it must ignore clicks while disabled. The panel cases combine
 * filled or transparent with a border or none. Each reads the centre, both edges and the pixel
 * just inside an edge against a green parent. The gradient test renders solid block characters and
 * compares the leftmost and rightmost inked columns.
 */
#include "kit/FlatCheckBox.h"
#include "kit/FlatPanel.h"
#include "kit/GradientLabel.h"
#include "kit/KitStyle.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

TEST(FlatCheckBox, ClickAndSpaceToggleChecked)
{
    FlatCheckBox box(QStringLiteral("下次启动软件时不再显示"));
    box.resize(box.sizeHint());
    box.setChecked(true);
    int toggles = 0;
    QObject::connect(&box, &QAbstractButton::toggled, [&] { ++toggles; });

    // Three toggles in all, from a box click, a caption click and Space; the count is checked
    // before the control is disabled.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, box.boxRect().center());
    EXPECT_FALSE(box.isChecked());
    // The caption is part of the control.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(box.width() - 3, box.height() / 2));
    EXPECT_TRUE(box.isChecked());
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(toggles, 3);

    box.setEnabled(false);
    // A disabled box ignores the click and stays unchecked.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, box.boxRect().center());
    EXPECT_FALSE(box.isChecked());
}

TEST(FlatCheckBox, DrawsACheckMarkOnlyWhenChecked)
{
    FlatCheckBox box(QStringLiteral("选项"));
    box.resize(box.sizeHint());
    auto markPixels = [&] {
        const QImage image = box.grab().toImage();
        // Two pixels are trimmed from each side of the box so that the border is left out and only
        // the mark is counted.
        const QRect inner = box.boxRect().adjusted(2, 2, -2, -2);
        int count = 0;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x)
                count += image.pixelColor(x, y) != QColor(Qt::white);
        }
        return count;
    };
    EXPECT_EQ(markPixels(), 0);
    box.setChecked(true);
    // An unchecked box has no non-white pixel inside the trimmed area.
    EXPECT_EQ(markPixels(), 21); // seven columns of three pixels
    const QImage image = box.grab().toImage();
    // The box's top-left pixel carries the flat border colour.
    EXPECT_EQ(image.pixelColor(box.boxRect().topLeft()), KitStyle::flatBorder());
}

TEST(FlatPanel, FillsBordersOrLetsTheParentShowThrough)
{
    QWidget parent;
    parent.resize(60, 60);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 10));
    parent.setPalette(pal);
    auto *panel = new FlatPanel(&parent);
    panel->setGeometry(10, 10, 40, 40);

    struct Case {
        const char *name;
        bool transparent;
        QColor border;
        QColor centre;
        QColor edge;
    };
    // A default-constructed QColor means no border: the edge then shows the face colour, or the
    // parent's green when the panel is transparent.
    const Case cases[] = {
        {"filled with border", false, QColor(0, 0, 128), KitStyle::faceColor(), QColor(0, 0, 128)},
        {"filled without border", false, QColor(), KitStyle::faceColor(), KitStyle::faceColor()},
        {"transparent with border", true, QColor(0, 0, 128), QColor(10, 200, 10), QColor(0, 0, 128)},
        {"transparent without border", true, QColor(), QColor(10, 200, 10), QColor(10, 200, 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panel->setTransparent(c.transparent);
        panel->setBorderColor(c.border);
        const QImage image = parent.grab().toImage();
        // The panel spans 10 to 49 on each axis; x 10 and (49,49) are its outermost pixels, and
        // (11,30) already shows the centre colour, so any border is one pixel wide.
        EXPECT_EQ(image.pixelColor(30, 30), c.centre);
        EXPECT_EQ(image.pixelColor(10, 30), c.edge);
        EXPECT_EQ(image.pixelColor(49, 49), c.edge);
        EXPECT_EQ(image.pixelColor(11, 30), c.centre);
    }
}

TEST(FlatPanel, ReportsMouseDownWithItsButton)
{
    FlatPanel panel;
    panel.resize(50, 50);
    Qt::MouseButton seen = Qt::NoButton;
    QPoint where;
    // The handler gets the button and the position in panel coordinates, exactly as passed to
    // mousePress.
    panel.OnMouseDown = [&](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        seen = button;
        where = pos;
    };
    QTest::mousePress(&panel, Qt::RightButton, Qt::NoModifier, QPoint(7, 9));
    EXPECT_EQ(seen, Qt::RightButton);
    EXPECT_EQ(where, QPoint(7, 9));
}

TEST(GradientLabel, RunsFromTheFirstColourAtTheLeftToTheSecondAtTheRight)
{
    // Full-block characters ink the whole run of the label, so its first and last inked columns
    // show the two ends of the gradient.
    GradientLabel label(QStringLiteral("████████"), QColor(255, 0, 0), QColor(0, 0, 255));
    QFont font = KitStyle::songTi(20, true);
    label.setFont(font);
    label.resize(label.sizeHint());
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    // The leftmost and rightmost inked columns.
    auto column = [&](bool fromLeft) {
        for (int i = 0; i < image.width(); ++i) {
            const int x = fromLeft ? i : image.width() - 1 - i;
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as ink when any channel is below 250; the colour is then read at
                // mid-height of that column, not at the pixel found.
                if (c.red() < 250 || c.green() < 250 || c.blue() < 250)
                    return image.pixelColor(x, image.height() / 2);
            }
        }
        // The loop reaches this only when the image has no ink at all.
        return QColor();
    };
    const QColor left = column(true);
    const QColor right = column(false);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
}
