#include "sysinfo/HardwareWindow.h"

#include "kit/KitStyle.h"
#include "kit/QtText.h"
#include "sysinfo/HardwareReport.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

struct ReportButton {
    HardwareWindow::Report report;
    const char *objectName;
    const char *caption;
    int top;
};

// The buttons from the top; the return button stands apart at the bottom.
constexpr ReportButton kReportButtons[HardwareWindow::kReportCount] = {
    {HardwareWindow::Report::Overall, "overallButton", "整体信息", 32},
    {HardwareWindow::Report::Disk, "diskButton", "硬盘信息", 56},
    {HardwareWindow::Report::OperatingSystem, "systemButton", "操作系统", 80},
    {HardwareWindow::Report::CpuType, "cpuTypeButton", "CPU类型", 104},
    {HardwareWindow::Report::Motherboard, "motherboardButton", "主板信息", 128},
    {HardwareWindow::Report::DisplayAdapter, "displayAdapterButton", "显卡类型", 152},
    {HardwareWindow::Report::RefreshRate, "refreshRateButton", "刷新频率", 176},
    {HardwareWindow::Report::CpuSignature, "cpuSignatureButton", "CPU信息", 200},
    {HardwareWindow::Report::CpuFeatures, "cpuFeaturesButton", "CPU信息2", 224},
    {HardwareWindow::Report::DiskSerial, "diskSerialButton", "硬盘序号", 248},
    {HardwareWindow::Report::CpuSpeed, "cpuSpeedButton", "CPU速度", 272},
    {HardwareWindow::Report::Memory, "memoryButton", "内存情况", 296},
};

} // namespace

HardwareWindow::HardwareWindow(const Platform::Services &services, QWidget *parent)
    : KitForm(QStringLiteral("HardwareWindow"), QStringLiteral("系统硬件信息检测"), QSize(406, 370),
              Caption::Strip, parent),
      m_services(services)
{
    setFont(KitStyle::songTi(13));

    m_reportText = new QPlainTextEdit(this);
    m_reportText->setObjectName(QStringLiteral("reportText"));
    m_reportText->setGeometry(104, 32, 289, 329);
    m_reportText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_reportText->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    const auto makeButton = [this](const char *objectName, const char *caption, int top) {
        auto *button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QString::fromLatin1(objectName));
        button->setGeometry(13, top, 84, 25);
        button->setAutoDefault(false);
        return button;
    };
    QWidget *previous = m_reportText;
    for (const ReportButton &row : kReportButtons) {
        QPushButton *button = makeButton(row.objectName, row.caption, row.top);
        connect(button, &QPushButton::clicked, this, [this, report = row.report] { showReport(report); });
        m_reportButtons[static_cast<int>(row.report)] = button;
        setTabOrder(previous, button);
        previous = button;
    }
    m_returnButton = makeButton("returnButton", "返回窗体", 336);
    connect(m_returnButton, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(previous, m_returnButton);
}

void HardwareWindow::showReport(Report report)
{
    showLines(reportLines(report));
}

std::vector<std::string> HardwareWindow::reportLines(Report report)
{
    switch (report) {
    case Report::Overall:
        return HardwareReport::overall(m_services);
    case Report::Disk:
        return HardwareReport::diskInfo(m_services);
    case Report::OperatingSystem:
        return HardwareReport::systemType(m_services);
    case Report::CpuType:
        return HardwareReport::cpuType(m_services);
    case Report::Motherboard:
        return HardwareReport::motherboard(m_services);
    case Report::DisplayAdapter:
        return HardwareReport::displayAdapter(m_services);
    case Report::RefreshRate:
        return HardwareReport::refreshRate(m_services);
    case Report::CpuSignature:
        return HardwareReport::cpuSignature(m_services);
    case Report::CpuFeatures:
        return HardwareReport::cpuFeatures(m_services);
    case Report::DiskSerial:
        return HardwareReport::diskSerial(m_services);
    case Report::CpuSpeed:
        return HardwareReport::cpuSpeed(m_services, QLocale().decimalPoint().toStdString());
    case Report::Memory: {
        // The memory report also takes the program off the taskbar, as it always did.
        if (m_services.operatingSystem)
            m_services.operatingSystem->hideTaskbarButton();
        const Platform::MemoryStatus status =
            m_services.memory ? m_services.memory->status() : Platform::MemoryStatus{};
        return HardwareReport::memoryStatus(status);
    }
    }
    return {};
}

void HardwareWindow::showLines(const std::vector<std::string> &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text << qtText(line);
    m_reportText->setPlainText(text.join(QLatin1Char('\n')));
}
