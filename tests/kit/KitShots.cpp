// Saves pictures of the kit's controls (offscreen) for a look by eye: kit_shots <folder>.
#include "kit/BalloonForm.h"
#include "kit/FlatCheckBox.h"
#include "kit/FlatPanel.h"
#include "kit/GradientLabel.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"
#include "kit/XPMenu.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>

namespace {

QString g_folder;

void save(QWidget *w, const QString &name)
{
    const QPixmap shot = w->grab();
    shot.save(QDir(g_folder).filePath(name));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lumatrel"));
    KitStyle::installFontSubstitutions();
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(g_folder);

    whenModal([](QWidget *box) {
        save(box, QStringLiteral("confirmation.png"));
        const QImage zoomed = box->grab().toImage();
        zoomed.scaled(zoomed.size() * 3).save(QDir(g_folder).filePath(QStringLiteral("confirmation-x3.png")));
        box->close();
    });
    Kit::showTypedBox(
        QStringLiteral("任何意见、建议、疑问、看法……\r请及时联系作者？\r\r马上给作者发送电子邮件？"),
        Kit::BoxKind::Confirmation, Kit::YesButton | Kit::NoButton);

    whenModal([](QWidget *box) {
        save(box, QStringLiteral("errorbox.png"));
        box->close();
    });
    Kit::showErrorBox(
        QStringLiteral("写 /home/user/.local/share/lumatrel/some/deeper/folder/setup.ini 失败"));

    whenModal([](QWidget *box) {
        save(box, QStringLiteral("warning.png"));
        box->close();
    });
    Kit::showTypedBox(QStringLiteral("Failed to load Shell32.dll."), Kit::BoxKind::Warning,
                      Kit::OkButton | Kit::CancelButton | Kit::IgnoreButton);

    whenModal([](QWidget *box) {
        save(box, QStringLiteral("inputbox.png"));
        box->close();
    });
    Kit::inputBox(QStringLiteral("快捷复制粘贴"),
                  QStringLiteral("请输入要用 CTRL+1 快速粘贴的文字（最多 255 个字节，一个汉字算两个字节）："),
                  QStringLiteral("默认的文字"));

    BalloonForm balloon(QStringLiteral("FirstRunTip"), QSize(246, 160));
    const QRect body = balloon.bodyRect();
    auto *title =
        new GradientLabel(QStringLiteral("Lumatrel"), QColor(255, 0, 0), QColor(0, 0, 255), &balloon);
    title->setFont(KitStyle::songTi(16, true));
    title->setGeometry(body.left(), body.top(), body.width(), 22);
    auto *text =
        new QLabel(QStringLiteral("软件可以自动伸缩，请将鼠标移到屏幕的左侧，即可呼出窗体。"), &balloon);
    text->setWordWrap(true);
    text->setGeometry(body.left(), body.top() + 30, body.width(), 60);
    auto *check = new FlatCheckBox(QStringLiteral("下次启动软件时不再显示"), &balloon);
    check->setChecked(true);
    check->setGeometry(body.left(), body.bottom() - 20, body.width(), 18);
    // A masked window's grab shows what lies outside the mask; render the shape alone on white instead.
    QImage image(balloon.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    balloon.render(&image, QPoint(), balloon.shape());
    image.save(QDir(g_folder).filePath(QStringLiteral("balloon.png")));
    image.scaled(image.size() * 3).save(QDir(g_folder).filePath(QStringLiteral("balloon-x3.png")));

    XPMenu menu;
    const QColor iconColours[] = {QColor(200, 60, 40), QColor(40, 150, 60), QColor(40, 90, 200)};
    auto icon = [&](int i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(iconColours[i]);
        p.setPen(iconColours[i].darker(150));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        return QIcon(pixmap);
    };
    QAction *about = menu.addAction(icon(0), QStringLiteral("关于软件"));
    menu.addSeparator();
    menu.addAction(icon(1), QStringLiteral("联系软件作者"));
    menu.addAction(icon(2), QStringLiteral("下载更多精彩软件"));
    menu.popup(QPoint(185, 200));
    menu.setActiveAction(about);
    save(&menu, QStringLiteral("xpmenu.png"));
    const QImage menuImage = menu.grab().toImage();
    menuImage.scaled(menuImage.size() * 3).save(QDir(g_folder).filePath(QStringLiteral("xpmenu-x3.png")));

    KitForm form(QStringLiteral("AboutWindow"), QStringLiteral("关于软件"), QSize(398, 120));
    auto *panel = new FlatPanel(&form);
    panel->setGeometry(8, KitForm::kCaptionHeight + 6, 382, 80);
    auto *option = new FlatCheckBox(QStringLiteral("下次启动软件时不再显示"), panel);
    option->setGeometry(10, 10, 200, 18);
    save(&form, QStringLiteral("kitform.png"));
    const QImage caption = form.grab(QRect(318, 0, 80, 40)).toImage();
    caption.scaled(caption.size() * 6)
        .save(QDir(g_folder).filePath(QStringLiteral("caption-buttons-x6.png")));
    return 0;
}
