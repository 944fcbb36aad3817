/*
 * Checks the TForm2 help balloon: its fixed size, colours and child layout, and the close link
 * turning red under the pointer. It also checks ShowText, which puts the text in Label1 with line
 * breaks and shows the balloon at the given point. The balloon ends hidden once the close link is
 * clicked.
 */
#include "clips/Unit2.h"

#include "kit/GradientLabel.h"
#include "kit/ModalDriver.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Unit2, BalloonHoldsTitleTextAndCloseLink)
{
    TForm2 form{Platform::Services{}};
    EXPECT_EQ(form.size(), QSize(251, 161));
    EXPECT_EQ(form.fillColor(), QColor(255, 255, 215));
    EXPECT_EQ(form.outlineColor(), QColor(Qt::black));
    EXPECT_EQ(form.Title->text(), QStringLiteral("简单操作说明"));
    EXPECT_EQ(form.Title->pos(), QPoint(80, 16));
    EXPECT_EQ(form.Title->font().pixelSize(), 21);
    EXPECT_EQ(form.Title->fromColor(), QColor(Qt::red));
    EXPECT_EQ(form.Title->toColor(), QColor(Qt::blue));
    EXPECT_EQ(form.Label1->geometry(), QRect(56, 48, 182, 81));
    EXPECT_TRUE(form.Label1->wordWrap());
    EXPECT_EQ(form.Label1->font().pixelSize(), 13);
    EXPECT_EQ(form.CloseLink->text(), QStringLiteral("关闭本窗口"));
    EXPECT_EQ(form.CloseLink->pos(), QPoint(112, 136));
    EXPECT_FALSE(form.CloseLink->font().underline());
}

TEST(Unit2, LinkTurnsRedWhileHovered)
{
    TForm2 form{Platform::Services{}};
    form.show();
    const auto colour = [&form] { return form.CloseLink->palette().color(QPalette::WindowText); };
    EXPECT_EQ(colour(), QColor(Qt::blue));
    // An enter event on the link turns its text red, and the leave event that follows restores
    // blue.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(form.CloseLink, &enter);
    EXPECT_EQ(colour(), QColor(Qt::red));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.CloseLink, &leave);
    EXPECT_EQ(colour(), QColor(Qt::blue));
}

TEST(Unit2, ShowTextBreaksAtCrAndTheLinkClosesTheBalloon)
{
    TForm2 form{Platform::Services{}};
    QString text;
    QPoint shownAt;
    // The callback gets the modal widget, captures the label text and the widget's position, then
    // clicks the close link.
    whenModal([&](QWidget *modal) {
        text = form.Label1->text();
        shownAt = modal->pos();
        QTest::mouseClick(form.CloseLink, Qt::LeftButton);
    });
    form.ShowText(Clips::clipInstructions(), QPoint(185, 180));
    EXPECT_EQ(shownAt, QPoint(185, 180));
    // The CR breaks in the instructions come out as newlines in the label.
    EXPECT_EQ(text, QStringLiteral(
                        "※将网页中的文本内容，用鼠标点选，然后将鼠标拖到左边，呼出窗体，放开鼠标即可。\n\n"
                        "※即拖即存，操作简单！"));
    EXPECT_FALSE(form.isVisible());
}

} // namespace
