/*
 * Tests a link label: a press with the left or right button hands the trimmed address to a fake
 * shell that records each open request, calls onClicked and switches the label to its visited
 * colour. Other cases check that the text colour is chosen from the enabled, hover and visited
 * states, that the width is picture width plus line offset plus the caption's advance without
 * ampersands, and that rendering on white puts the underline and the picture's transparent and
 * grey pixels where expected. Each case builds a fresh FakeShell and label, so recorded opens and
 * the visited flag never carry over between rows.
 */
#include "fakes/FakeShell.h"
#include "support/TempFolder.h"
#include "web/UrlLabel.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(UrlLabel, PressOpensTheAddressWithAnyButtonAndMarksItVisited)
{
    // One row per press: the address given to the label, the button pressed, and the exact list of
    // strings the shell must have received, where an empty list means nothing may be opened.
    struct Case {
        const char *name;
        QString url;
        Qt::MouseButton button;
        std::vector<std::string> opened;
    };
    // The row with no address still goes through every check in the loop, so even then the press
    // counts as one click and marks the label visited.
    const Case cases[] = {
        {"web page, blanks dropped for the browser",
         QStringLiteral(" http://a.example/ "),
         Qt::LeftButton,
         {"http://a.example/"}},
        {"mail address with the right button",
         QStringLiteral("mailto:me@a.example"),
         Qt::RightButton,
         {"mailto:me@a.example"}},
        {"no address", QString(), Qt::LeftButton, {}},
    };
    for (const auto &c : cases) {
        FakeShell shell;
        UrlLabel label(&shell);
        label.setCaption(QStringLiteral("link"));
        label.setUrl(c.url);
        int clicks = 0;
        label.onClicked = [&] { ++clicks; };
        // The point (2, 2) lies inside the label's starting 121 x 17 size, so the click lands on
        // the label itself.
        QTest::mouseClick(&label, c.button, {}, QPoint(2, 2));
        EXPECT_EQ(shell.opened, c.opened) << c.name;
        EXPECT_TRUE(label.visited()) << c.name;
        EXPECT_EQ(clicks, 1) << c.name;
        // 128, 0, 128 is the visited colour that StartsWithItsDefaults checks, so every press
        // switches to it, even when there is no address.
        EXPECT_EQ(label.currentTextColor(), QColor(128, 0, 128)) << c.name;
    }
}

TEST(UrlLabel, ColoursFollowHoverVisitedAndEnabled)
{
    // The label gets no shell, yet open() is called below and only the colour change is checked.
    UrlLabel label(nullptr);
    label.setTextColor(QColor(0, 128, 0));
    EXPECT_EQ(label.currentTextColor(), QColor(0, 128, 0));
    // Entering switches to the hover colour 255, 0, 0 in place of the green that was set.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.currentTextColor(), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    // After the leave event, open() marks the label visited, and the visited colour takes the
    // place of the set text colour; disabling then gives grey 128, 128, 128 over visited.
    label.open();
    EXPECT_EQ(label.currentTextColor(), QColor(128, 0, 128));
    label.setEnabled(false);
    EXPECT_EQ(label.currentTextColor(), QColor(128, 128, 128));
}

TEST(UrlLabel, WidthIsPictureOffsetAndCaptionWithoutAmpersands)
{
    UrlLabel label(nullptr);
    // The ampersand is left out of the measured text, so the width equals the advance of the
    // caption without it.
    label.setCaption(QStringLiteral("&Mail me"));
    const int text = label.fontMetrics().horizontalAdvance(QStringLiteral("Mail me"));
    EXPECT_EQ(label.width(), text);
    QPixmap picture(10, 10);
    label.setPicture(picture);
    label.setLineOffset(3);
    // With a 10-pixel picture and line offset 3 the width grows to 10 + 3 + the text advance.
    EXPECT_EQ(label.width(), 10 + 3 + text);
}

TEST(UrlLabel, StartsWithItsDefaults)
{
    UrlLabel label(nullptr);
    EXPECT_EQ(label.size(), QSize(121, 17));
    EXPECT_TRUE(label.isEnabled());
    EXPECT_TRUE(label.caption().isEmpty());
    EXPECT_TRUE(label.url().isEmpty());
    EXPECT_TRUE(label.picture().isNull());
    EXPECT_EQ(label.pictureOffset(), 0);
    EXPECT_EQ(label.lineOffset(), 0);
    EXPECT_FALSE(label.showHint());
    EXPECT_EQ(label.hoverColor(), QColor(255, 0, 0));
    EXPECT_EQ(label.visitedColor(), QColor(128, 0, 128));
    EXPECT_TRUE(label.underline());
    EXPECT_FALSE(label.pictureTransparent());
    // The transparent colour starts as black, which the picture drawing test depends on when black
    // becomes see-through.
    EXPECT_EQ(label.pictureTransparentColor(), QColor(0, 0, 0));
    EXPECT_FALSE(label.visited());
}

TEST(UrlLabel, OpensAnExistingFileByTheNameAsWrittenAndHttpsAsAWebPage)
{
    // A real temporary folder is needed because an address counts as a file only when a file with
    // exactly that name exists.
    TempFolder folder;
    folder.write("Notes.txt", "x");
    struct Case {
        const char *name;
        QString url;
        std::vector<std::string> opened;
    };
    // File names reach the shell trimmed, a name in other letter case finds no file and opens
    // nothing, and a bare mail address is passed with its leading blank as written.
    const Case cases[] = {
        {"existing file, blanks around",
         QString::fromStdString("  " + folder.file("Notes.txt") + " "),
         {folder.file("Notes.txt")}},
        {"same name in other letter case: no such file",
         QString::fromStdString(folder.file("notes.txt")),
         {}},
        {"https page", QStringLiteral("https://www.example.org/a"), {"https://www.example.org/a"}},
        {"bare mail address as written", QStringLiteral(" me@a.example"), {" me@a.example"}},
    };
    for (const auto &c : cases) {
        FakeShell shell;
        UrlLabel label(&shell);
        label.setUrl(c.url);
        label.open();
        EXPECT_EQ(shell.opened, c.opened) << c.name;
    }
}

// The label drawn on white.
QImage drawn(UrlLabel &label)
{
    // The image is filled white first, so any pixel the label leaves unpainted reads as white.
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label.render(&image);
    return image;
}

// Counts only exact colour matches in row y, so antialiased glyph edges in other shades are not
// counted.
int pixelsOfColour(const QImage &image, int y, const QColor &colour)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

TEST(UrlLabel, DrawsTheUnderlineUnderTheTextInTheTextColour)
{
    UrlLabel label(nullptr);
    label.setCaption(QStringLiteral("&Link 链接"));
    // A 24-pixel height leaves room under the text, so the underline row is apart from the glyphs.
    label.resize(label.width(), 24);
    const QColor green(0, 128, 0);
    label.setTextColor(green);
    QFont font = label.font();
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(QStringLiteral("Link 链接"));
    ASSERT_EQ(label.width(), textWidth);
    // The text is centred vertically and the line sits on the row just below it, clamped to the
    // last row 23; if the font height were 17 this gives (24 - 17) / 2 + 17 = 20.
    const int lineY = std::min((24 - metrics.height()) / 2 + metrics.height(), 23);

    QImage image = drawn(label);
    // An exact count equal to the text width means the line runs from the text's x for exactly the
    // text width.
    EXPECT_EQ(pixelsOfColour(image, lineY, green), textWidth) << "a line from x to x + text width";

    label.setUnderline(false);
    image = drawn(label);
    // With the underline off, only glyph pixels can be green on that row, far fewer than half the
    // width.
    EXPECT_LT(pixelsOfColour(image, lineY, green), textWidth / 2);

    label.setUnderline(true);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    image = drawn(label);
    // The underline takes the hover colour together with the text.
    EXPECT_EQ(pixelsOfColour(image, lineY, QColor(255, 0, 0)), textWidth) << "hover colour";
}

TEST(UrlLabel, DrawsThePictureCentredWithItsTransparentColourAndGreyWhenDisabled)
{
    // A black 6 x 6 square with a blue 4 x 4 centre: column 0 is black border and (2, 2) inside it
    // is blue.
    QImage square(6, 6, QImage::Format_RGB32);
    square.fill(Qt::black);
    {
        QPainter painter(&square);
        painter.fillRect(1, 1, 4, 4, QColor(0, 0, 255));
    }
    UrlLabel label(nullptr);
    label.setPicture(QPixmap::fromImage(square));
    label.setPictureOffset(2);
    // The picture is centred vertically and moved down by the picture offset; at the starting
    // height 17 this is (17 - 6) / 2 + 2 = 7.
    const int top = (label.height() - 6) / 2 + 2;

    QImage image = drawn(label);
    EXPECT_EQ(image.pixelColor(0, top), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(2, top + 2), QColor(0, 0, 255));

    label.setPictureTransparent(true);
    image = drawn(label);
    EXPECT_EQ(image.pixelColor(0, top), QColor(255, 255, 255)) << "black is transparent";
    EXPECT_EQ(image.pixelColor(2, top + 2), QColor(0, 0, 255));

    label.setEnabled(false);
    image = drawn(label);
    // Disabled pixels are the mean of the three channels plus 30, so blue 0, 0, 255 becomes (0 + 0
    // + 255) / 3 + 30 = 115 in each channel.
    EXPECT_EQ(image.pixelColor(2, top + 2), QColor(115, 115, 115)) << "mean of 0, 0, 255 plus 30";
    EXPECT_EQ(image.pixelColor(0, top), QColor(255, 255, 255));
}

} // namespace
