// Renders a seven-group bar as the sidebar builds it, off screen, into PNG files for looking at:
//   widgets_group_bar_demo <folder>
#include "base/AnsiText.h"
#include "kit/KitStyle.h"
#include "support/ShotProgram.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cstdio>

namespace {

// Draws the one 16 x 16 item icon: a blue circle with a white bar on a transparent background, so
// the list colour shows around it.
QPixmap itemIcon()
{
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 70, 160));
    painter.setBrush(QColor(90, 160, 240));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(QPointF(5, 8), QPointF(11, 8));
    return icon;
}

// Sets one group's list to small icons with the given item space, read-only, and fills it with
// captions converted from UTF-8, each showing image 0 of the bar's image list; the list is
// returned so the caller can drive it.
ItemList *setUpList(GroupBar *bar, int group, int itemSpace, std::initializer_list<const char *> items)
{
    ItemList *list = bar->list(group);
    list->setViewStyle(ViewStyle::SmallIcon);
    list->setItemSpace(itemSpace);
    list->setFontColor(QColor(0, 0, 128));
    list->setFont(KitStyle::songTi(13));
    list->setReadOnly(true);
    for (const char *caption : items) {
        ItemListItem *item = list->addItem();
        item->setCaption(Ansi::fromUtf8(caption));
        item->setImageIndex(0);
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    const ShotProgram shots(argc, argv);
    const auto save = [&](QWidget &widget, const QString &name) { return shots.save(widget, name, 3); };

    QWidget host;
    // The host is sized to hold the 177 x 420 bar placed at (4, 30): 4 + 177 = 181 and 30 + 420 =
    // 450 fit inside 184 x 453.
    host.setGeometry(100, 100, 184, 453);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, KitStyle::faceColor());
    host.setPalette(palette);
    host.setAutoFillBackground(true);

    // The image list is handed to the bar by pointer, so it has to stay alive for the whole of
    // main.
    ImageList images(16, 16);
    images.add(itemIcon());

    auto *bar = new GroupBar(&host);
    bar->setGeometry(4, 30, 177, 420);
    bar->setFont(KitStyle::songTi(13));
    bar->setSmallImages(&images);
    bar->setBackgroundMode(BackgroundMode::HorizontalGradient);
    bar->setGradientBeginColor(QColor(255, 255, 255));
    bar->setGradientEndColor(QColor(128, 128, 128));
    bar->setSelectionType(SelectionType::Expanded);
    const char *captions[] = {"【※Lumatrel※】",     "【※网文一拖即存※】", "【※快捷复制粘贴※】",
                              "【※高速在线视听※】", "【※精彩电子杂志※】", "【※更多实用书签※】",
                              "【※Lumatrel※】"};
    for (const char *caption : captions) {
        GroupBarGroup *group = bar->addGroup();
        group->setCaption(Ansi::fromUtf8(caption));
        group->setColor(QColor(242, 242, 242));
    }
    // Group 0: an info page in place of the list.
    delete bar->list(0);
    // With the list deleted the group is free for fillWith, which parents the label to the group
    // and sizes it to the page.
    auto *info = new QLabel(QString::fromUtf8("信息页"));
    info->setAlignment(Qt::AlignCenter);
    bar->group(0)->fillWith(info);

    setUpList(bar, 1, 6, {"功能简要操作说明", "历次拖放记录"});
    setUpList(bar, 2, 6,
              {"功能简要操作说明", "槽 1", "槽 2", "槽 3", "槽 4", "槽 5", "槽 6", "槽 7", "槽 8", "槽 9"});
    // Groups 3 to 5 all get the same ten links.
    for (int g = 3; g <= 5; ++g)
        setUpList(bar, g, 6,
                  {"链接一", "链接二", "链接三", "链接四", "链接五", "链接六", "链接七", "链接八", "链接九",
                   "链接十"});
    ItemList *tools =
        setUpList(bar, 6, 8,
                  {"系统开机程序清理", "系统加载程序清理", "硬盘垃圾文件清理", "硬件信息检测",
                   "IE浏览器项设置", "回收站清理", "系统时间检测", "电脑相关属相设置", "系统内存整理优化"});

    host.show();
    // Waits until the platform reports the window exposed before the first grab.
    while (!host.windowHandle()->isExposed())
        QApplication::processEvents();
    // ok gathers every save result, and the exit code is 1 if any save failed.
    bool ok = save(host, QStringLiteral("group-bar-group0.png"));

    // Frequency 1 switches without slide frames, so the next picture shows group 6 at once.
    bar->setFrequency(1);
    bar->setActiveGroupIndex(6);
    // The pointer over the third tool: the hot item's raised frame.
    const QPoint over = tools->item(2)->displayRect().center();
    // A move with no buttons held is sent straight to the list, which counts as the pointer
    // hovering over the third tool.
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(tools->mapToGlobal(over)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tools, &move);
    ok = save(host, QStringLiteral("group-bar-tools.png")) && ok;

    // Dragging the fourth tool between the first and second: the drop marker.
    const auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(pos), QPointF(tools->mapToGlobal(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(tools, &event);
    };
    const QPoint fourth = tools->item(3)->displayRect().center();
    // Two rows above item 1's top, between items 0 and 1, at an x inside the list.
    const QPoint between(60, tools->item(1)->displayRect().top() - 2);
    send(QEvent::MouseButtonPress, fourth, Qt::LeftButton);
    // A first 10-row move starts the drag before the pointer goes to the drop point.
    send(QEvent::MouseMove, fourth + QPoint(0, -10), Qt::LeftButton);
    send(QEvent::MouseMove, between, Qt::LeftButton);
    ok = save(host, QStringLiteral("group-bar-drag.png")) && ok;
    // The drop position and cursor name are printed so the picture can be checked against them.
    std::printf("drop position %d, cursor %s\n", tools->dropPosition(), tools->dragCursorName().c_str());
    send(QEvent::MouseButtonRelease, between, Qt::NoButton);

    bar->setActiveGroupIndex(2);
    ok = save(host, QStringLiteral("group-bar-quickpaste.png")) && ok;

    // Slides to a later and back to an earlier group, four frames each.
    bar->setFrequency(4);
    QString prefix;
    // Called with each frame's index during a slide; each frame is grabbed, doubled in size and
    // saved under the current prefix, which the assignments below switch between the two slides.
    bar->onSlideFrame = [&](int k) {
        const QImage frame = host.grab().toImage();
        ok = shots.save(frame.scaled(frame.size() * 2),
                        prefix + QString::number(k) + QStringLiteral(".png")) &&
             ok;
    };
    prefix = QStringLiteral("slide-later-");
    bar->setActiveGroupIndex(4);
    prefix = QStringLiteral("slide-earlier-");
    // Going from group 4 back to group 1 slides the other way.
    bar->setActiveGroupIndex(1);
    return ok ? 0 : 1;
}
