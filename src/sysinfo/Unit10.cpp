#include "sysinfo/Unit10.h"

#include "kit/KitStyle.h"
#include "kit/QtText.h"
#include "sysinfo/HardwareReport.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

TForm10::TForm10(const Platform::Services &services, QWidget *parent)
    : KitForm(QStringLiteral("Form10"), QStringLiteral("系统硬件信息检测"), QSize(406, 370), Caption::Strip,
              parent),
      m_services(services)
{
    setFont(KitStyle::songTi(13));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(104, 32, 289, 329);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    Button8 = addButton(QStringLiteral("Button8"), QStringLiteral("整体信息"), 32, &TForm10::Button8Click);
    Button6 = addButton(QStringLiteral("Button6"), QStringLiteral("硬盘信息"), 56, &TForm10::Button6Click);
    Button5 = addButton(QStringLiteral("Button5"), QStringLiteral("操作系统"), 80, &TForm10::Button5Click);
    Button4 = addButton(QStringLiteral("Button4"), QStringLiteral("CPU类型"), 104, &TForm10::Button4Click);
    Button2 = addButton(QStringLiteral("Button2"), QStringLiteral("主板信息"), 128, &TForm10::Button2Click);
    Button3 = addButton(QStringLiteral("Button3"), QStringLiteral("显卡类型"), 152, &TForm10::Button3Click);
    Button7 = addButton(QStringLiteral("Button7"), QStringLiteral("刷新频率"), 176, &TForm10::Button7Click);
    Button1 = addButton(QStringLiteral("Button1"), QStringLiteral("CPU信息"), 200, &TForm10::Button1Click);
    Button9 = addButton(QStringLiteral("Button9"), QStringLiteral("CPU信息2"), 224, &TForm10::Button9Click);
    Button10 =
        addButton(QStringLiteral("Button10"), QStringLiteral("硬盘序号"), 248, &TForm10::Button10Click);
    Button11 = addButton(QStringLiteral("Button11"), QStringLiteral("CPU速度"), 272, &TForm10::Button11Click);
    Button12 =
        addButton(QStringLiteral("Button12"), QStringLiteral("内存情况"), 296, &TForm10::Button12Click);
    Button13 =
        addButton(QStringLiteral("Button13"), QStringLiteral("返回窗体"), 336, &TForm10::Button13Click);

    QWidget *order[] = {Memo1,   Button8, Button6, Button5,  Button4,  Button2,  Button3,
                        Button7, Button1, Button9, Button10, Button11, Button12, Button13};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QPushButton *TForm10::addButton(const QString &name, const QString &caption, int top,
                                void (TForm10::*handler)())
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(13, top, 84, 25);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void TForm10::showLines(const std::vector<std::string> &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text << qtText(line);
    Memo1->setPlainText(text.join(QLatin1Char('\n')));
}

void TForm10::Button1Click()
{
    showLines(HardwareReport::CpuMessage(m_services));
}

void TForm10::Button2Click()
{
    showLines(HardwareReport::Motherboard(m_services));
}

void TForm10::Button3Click()
{
    showLines(HardwareReport::DisplayAdapter(m_services));
}

void TForm10::Button4Click()
{
    showLines(HardwareReport::CpuType(m_services));
}

void TForm10::Button5Click()
{
    showLines(HardwareReport::SystemType(m_services));
}

void TForm10::Button6Click()
{
    showLines(HardwareReport::DiskInfo(m_services));
}

void TForm10::Button7Click()
{
    showLines(HardwareReport::RefreshRate(m_services));
}

void TForm10::Button8Click()
{
    showLines(HardwareReport::Overall(m_services));
}

void TForm10::Button9Click()
{
    showLines(HardwareReport::CpuFeatures(m_services));
}

void TForm10::Button10Click()
{
    showLines(HardwareReport::DiskSerial(m_services));
}

void TForm10::Button11Click()
{
    showLines(HardwareReport::CpuSpeed(m_services, QLocale().decimalPoint().toStdString()));
}

void TForm10::Button12Click()
{
    if (m_services.operatingSystem)
        m_services.operatingSystem->hideTaskbarButton();
    const Platform::MemoryStatus status =
        m_services.memory ? m_services.memory->status() : Platform::MemoryStatus{};
    showLines(HardwareReport::MemoryStatus(status));
}

void TForm10::Button13Click()
{
    close();
}
