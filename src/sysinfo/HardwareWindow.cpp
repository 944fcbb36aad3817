#include "sysinfo/HardwareWindow.h"

#include "kit/KitStyle.h"
#include "kit/QtText.h"
#include "sysinfo/HardwareReport.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

HardwareWindow::HardwareWindow(const Platform::Services &services, QWidget *parent)
    : KitForm(QStringLiteral("HardwareWindow"), QStringLiteral("系统硬件信息检测"), QSize(406, 370), Caption::Strip,
              parent),
      m_services(services)
{
    setFont(KitStyle::songTi(13));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(104, 32, 289, 329);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    Button8 = addButton(QStringLiteral("Button8"), QStringLiteral("整体信息"), 32, &HardwareWindow::Button8Click);
    Button6 = addButton(QStringLiteral("Button6"), QStringLiteral("硬盘信息"), 56, &HardwareWindow::Button6Click);
    Button5 = addButton(QStringLiteral("Button5"), QStringLiteral("操作系统"), 80, &HardwareWindow::Button5Click);
    Button4 = addButton(QStringLiteral("Button4"), QStringLiteral("CPU类型"), 104, &HardwareWindow::Button4Click);
    Button2 = addButton(QStringLiteral("Button2"), QStringLiteral("主板信息"), 128, &HardwareWindow::Button2Click);
    Button3 = addButton(QStringLiteral("Button3"), QStringLiteral("显卡类型"), 152, &HardwareWindow::Button3Click);
    Button7 = addButton(QStringLiteral("Button7"), QStringLiteral("刷新频率"), 176, &HardwareWindow::Button7Click);
    Button1 = addButton(QStringLiteral("Button1"), QStringLiteral("CPU信息"), 200, &HardwareWindow::Button1Click);
    Button9 = addButton(QStringLiteral("Button9"), QStringLiteral("CPU信息2"), 224, &HardwareWindow::Button9Click);
    Button10 =
        addButton(QStringLiteral("Button10"), QStringLiteral("硬盘序号"), 248, &HardwareWindow::Button10Click);
    Button11 = addButton(QStringLiteral("Button11"), QStringLiteral("CPU速度"), 272, &HardwareWindow::Button11Click);
    Button12 =
        addButton(QStringLiteral("Button12"), QStringLiteral("内存情况"), 296, &HardwareWindow::Button12Click);
    Button13 =
        addButton(QStringLiteral("Button13"), QStringLiteral("返回窗体"), 336, &HardwareWindow::Button13Click);

    QWidget *order[] = {Memo1,   Button8, Button6, Button5,  Button4,  Button2,  Button3,
                        Button7, Button1, Button9, Button10, Button11, Button12, Button13};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QPushButton *HardwareWindow::addButton(const QString &name, const QString &caption, int top,
                                void (HardwareWindow::*handler)())
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(13, top, 84, 25);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void HardwareWindow::showLines(const std::vector<std::string> &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text << qtText(line);
    Memo1->setPlainText(text.join(QLatin1Char('\n')));
}

void HardwareWindow::Button1Click()
{
    showLines(HardwareReport::CpuMessage(m_services));
}

void HardwareWindow::Button2Click()
{
    showLines(HardwareReport::Motherboard(m_services));
}

void HardwareWindow::Button3Click()
{
    showLines(HardwareReport::DisplayAdapter(m_services));
}

void HardwareWindow::Button4Click()
{
    showLines(HardwareReport::CpuType(m_services));
}

void HardwareWindow::Button5Click()
{
    showLines(HardwareReport::SystemType(m_services));
}

void HardwareWindow::Button6Click()
{
    showLines(HardwareReport::DiskInfo(m_services));
}

void HardwareWindow::Button7Click()
{
    showLines(HardwareReport::RefreshRate(m_services));
}

void HardwareWindow::Button8Click()
{
    showLines(HardwareReport::Overall(m_services));
}

void HardwareWindow::Button9Click()
{
    showLines(HardwareReport::CpuFeatures(m_services));
}

void HardwareWindow::Button10Click()
{
    showLines(HardwareReport::DiskSerial(m_services));
}

void HardwareWindow::Button11Click()
{
    showLines(HardwareReport::CpuSpeed(m_services, QLocale().decimalPoint().toStdString()));
}

void HardwareWindow::Button12Click()
{
    if (m_services.operatingSystem)
        m_services.operatingSystem->hideTaskbarButton();
    const Platform::MemoryStatus status =
        m_services.memory ? m_services.memory->status() : Platform::MemoryStatus{};
    showLines(HardwareReport::MemoryStatus(status));
}

void HardwareWindow::Button13Click()
{
    close();
}
