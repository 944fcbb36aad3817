#include "fakes/FakeShell.h"
#include "web/UrlLabel.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(UrlLabel, PressOpensTheAddressWithAnyButtonAndMarksItVisited)
{
    struct Case {
        const char *name;
        QString url;
        Qt::MouseButton button;
        std::vector<std::string> opened;
    };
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
        QTest::mouseClick(&label, c.button, {}, QPoint(2, 2));
        EXPECT_EQ(shell.opened, c.opened) << c.name;
        EXPECT_TRUE(label.visited()) << c.name;
        EXPECT_EQ(clicks, 1) << c.name;
        EXPECT_EQ(label.currentTextColor(), QColor(128, 0, 128)) << c.name;
    }
}

TEST(UrlLabel, ColoursFollowHoverVisitedAndEnabled)
{
    UrlLabel label(nullptr);
    label.setTextColor(QColor(0, 128, 0));
    EXPECT_EQ(label.currentTextColor(), QColor(0, 128, 0));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.currentTextColor(), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    label.open();
    EXPECT_EQ(label.currentTextColor(), QColor(128, 0, 128));
    label.setEnabled(false);
    EXPECT_EQ(label.currentTextColor(), QColor(128, 128, 128));
}

TEST(UrlLabel, WidthIsPictureOffsetAndCaptionWithoutAmpersands)
{
    UrlLabel label(nullptr);
    label.setCaption(QStringLiteral("&Mail me"));
    const int text = label.fontMetrics().horizontalAdvance(QStringLiteral("Mail me"));
    EXPECT_EQ(label.width(), text);
    QPixmap picture(10, 10);
    label.setPicture(picture);
    label.setLineOffset(3);
    EXPECT_EQ(label.width(), 10 + 3 + text);
}

} // namespace
