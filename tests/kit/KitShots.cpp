// Saves pictures of the kit's controls (offscreen) for a look by eye: kit_shots <folder>.
#include "kit/BalloonForm.h"
#include "kit/FlatCheckBox.h"
#include "kit/FlatPanel.h"
#include "kit/GradientLabel.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"
#include "kit/XPMenu.h"
#include "support/ModalDriver.h"
#include "support/ShotProgram.h"

#include <QLabel>
#include <QPainter>

int main(int argc, char **argv)
{
    const ShotProgram shots(argc, argv);
    bool ok = true;
    // A failed save is remembered but does not stop the rest, so every picture is tried and the
    // exit code is 1 if any save failed.
    const auto save = [&](QWidget *widget, const QString &name, int scale = 1) {
        ok = shots.save(*widget, name, scale) && ok;
    };

    // Each box is saved from inside a whenModal callback registered before the call that opens it,
    // then closed so that call returns and the next shot can start.
    whenModal([&](QWidget *box) {
        save(box, QStringLiteral("confirmation.png"), 3);
        box->close();
    });
    // The \r characters become line breaks in the box.
    Kit::showTypedBox(
        QStringLiteral("任何意见、建议、疑问、看法……\r请及时联系作者？\r\r马上给作者发送电子邮件？"),
        Kit::BoxKind::Confirmation, Kit::YesButton | Kit::NoButton);

    whenModal([&](QWidget *box) {
        save(box, QStringLiteral("errorbox.png"));
        box->close();
    });
    Kit::showErrorBox(
        QStringLiteral("写 /home/user/.local/share/lumatrel/some/deeper/folder/setup.ini 失败"));

    whenModal([&](QWidget *box) {
        save(box, QStringLiteral("warning.png"));
        box->close();
    });
    Kit::showTypedBox(QStringLiteral("Failed to load Shell32.dll."), Kit::BoxKind::Warning,
                      Kit::OkButton | Kit::CancelButton | Kit::IgnoreButton);

    whenModal([&](QWidget *box) {
        save(box, QStringLiteral("inputbox.png"));
        box->close();
    });
    Kit::inputBox(QStringLiteral("快捷复制粘贴"),
                  QStringLiteral("请输入要用 CTRL+1 快速粘贴的文字（最多 255 个字节，一个汉字算两个字节）："),
                  QStringLiteral("默认的文字"));

    // Laid out like a first-run tip: title, wrapped text and check box are all placed inside
    // bodyRect, clear of the beak.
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
    // The balloon is passed through shapeOnWhite and saved at three times its size.
    ok = shots.save(ShotProgram::shapeOnWhite(balloon), QStringLiteral("balloon.png"), 3) && ok;

    XPMenu menu;
    const QColor iconColours[] = {QColor(200, 60, 40), QColor(40, 150, 60), QColor(40, 90, 200)};
    // Each icon is a 16x16 transparent pixmap with an antialiased disc in one of the three
    // colours, outlined in a darker shade.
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
    // The menu is popped up and given an active action so that the shot shows the highlighted row.
    menu.popup(QPoint(185, 200));
    menu.setActiveAction(about);
    save(&menu, QStringLiteral("xpmenu.png"), 3);

    KitForm form(QStringLiteral("AboutWindow"), QStringLiteral("关于软件"), QSize(398, 120));
    auto *panel = new FlatPanel(&form);
    // The panel begins 6 pixels below the form's caption bar.
    panel->setGeometry(8, KitForm::kCaptionHeight + 6, 382, 80);
    auto *option = new FlatCheckBox(QStringLiteral("下次启动软件时不再显示"), panel);
    option->setGeometry(10, 10, 200, 18);
    save(&form, QStringLiteral("kitform.png"));
    // The caption buttons alone, magnified; the plain copy is of no use.
    const QImage caption = form.grab(QRect(318, 0, 80, 40)).toImage();
    ok = shots.save(caption.scaled(caption.size() * 6), QStringLiteral("caption-buttons-x6.png")) && ok;
    return ok ? 0 : 1;
}
