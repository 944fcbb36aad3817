// Saves pictures of the kit's controls (offscreen) for a look by eye: kit_shots <folder>.
#include "kit/BalloonForm.h"
#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"
#include "ModalDriver.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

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
        box->close();
    });
    Kit::MessageDlg(
        QStringLiteral("任何意见、建议、疑问、看法……\r请及时联系作者？\r\r马上给作者发送电子邮件？"),
        Kit::DlgType::Confirmation, Kit::mbYes | Kit::mbNo);

    whenModal([](QWidget *box) {
        save(box, QStringLiteral("errorbox.png"));
        box->close();
    });
    Kit::ShowErrorBox(
        QStringLiteral("写 /home/user/.local/share/lumatrel/some/deeper/folder/setup.ini 失败"));

    whenModal([](QWidget *box) {
        save(box, QStringLiteral("warning.png"));
        box->close();
    });
    Kit::MessageDlg(QStringLiteral("Failed to load Shell32.dll."), Kit::DlgType::Warning,
                    Kit::mbOK | Kit::mbCancel | Kit::mbIgnore);

    whenModal([](QWidget *box) {
        save(box, QStringLiteral("inputbox.png"));
        box->close();
    });
    Kit::InputBox(QStringLiteral("快捷复制粘贴"),
                  QStringLiteral("请输入要用 CTRL+1 快速粘贴的文字（最多 255 个字节，一个汉字算两个字节）："),
                  QStringLiteral("默认的文字"));

    BalloonForm balloon(QStringLiteral("Form4"), QSize(246, 160));
    auto *text =
        new QLabel(QStringLiteral("软件可以自动伸缩，请将鼠标移到屏幕的左侧，即可呼出窗体。"), &balloon);
    text->setWordWrap(true);
    text->setGeometry(balloon.bodyRect());
    // A masked window's grab shows what lies outside the mask; render the shape alone on white instead.
    QImage image(balloon.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    balloon.render(&image, QPoint(), balloon.shape());
    image.save(QDir(g_folder).filePath(QStringLiteral("balloon.png")));
    image.scaled(image.size() * 3).save(QDir(g_folder).filePath(QStringLiteral("balloon-x3.png")));
    return 0;
}
