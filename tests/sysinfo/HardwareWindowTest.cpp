// The hardware information window on fake services: its controls and what each button writes.
#include "sysinfo/HardwareWindow.h"

#include "fakes/FakeHardware.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The window is built last in SetUp, once every fake holds its value. The unique_ptr destroys it
// when the fixture ends.
struct HardwareWindowFixture : testing::Test, FakeHardware {
    std::unique_ptr<HardwareWindow> form;

    void SetUp() override
    {
        processor.info = {1, 586};
        processor.leaves[0] = FakeProcessor::vendorLeaf("GenuineIntel", 2);
        processor.leaves[1] = {0x0000068A, 0, 0, 0x00800001};
        processor.counterReadings = {0, 1'000'000'000};
        system.version = {5, 1, 2600, Platform::kPlatformWindowsNt, "Service Pack 2", ""};
        system.devices = {{"\\\\.\\Display1", "NVIDIA GeForce FX 5200", 5}};
        system.frequency = 85;
        // Fields in order: load, total and available physical, total and available page file,
        // total and available virtual, as the memory report's lines confirm.
        memory.memoryStatus = {37,        536'346'624,   201'326'592,  3'221'225'472,
                               1'000'000, 2'147'352'576, 2'000'000'000};
        // Free space of 8 × 512 × 1,000,000 = 4,096,000,000 bytes shows as 3906 MB in the overall
        // case below.
        drives.drives['C'] = {Platform::DriveType::Fixed, Platform::VolumeInformation{"SYSTEM", 1234, "NTFS"},
                              Platform::DiskFreeSpace{8, 512, 1'000'000, 40'000'000}, "/"};

        form = std::make_unique<HardwareWindow>(services());
    }

    // The next control the Tab key reaches.
    static QWidget *nextTabStop(QWidget *widget)
    {
        // Walks the focus chain past widgets that take no Tab focus; if it wraps back to the
        // start, it returns the widget itself.
        QWidget *next = widget->nextInFocusChain();
        while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    }

    // Splitting on '\n' turns empty text into one empty string, as the DiskSerial case expects.
    QStringList memoLines() const { return form->reportText()->toPlainText().split(QLatin1Char('\n')); }
};

} // namespace

TEST_F(HardwareWindowFixture, ControlsWhereTheWindowPutsThem)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("HardwareWindow"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("系统硬件信息检测"));
    EXPECT_EQ(form->size(), QSize(406, 370));
    EXPECT_EQ(form->reportText()->geometry(), QRect(104, 32, 289, 329));
    EXPECT_EQ(form->reportText()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form->reportText()->toPlainText(), QString()); // one empty line
    EXPECT_FALSE(form->reportText()->isReadOnly());

    struct Row {
        QPushButton *button;
        const char *caption;
        int top;
    } const rows[] = {
        {form->reportButton(HardwareWindow::Report::Overall), "整体信息", 32},
        {form->reportButton(HardwareWindow::Report::Disk), "硬盘信息", 56},
        {form->reportButton(HardwareWindow::Report::OperatingSystem), "操作系统", 80},
        {form->reportButton(HardwareWindow::Report::CpuType), "CPU类型", 104},
        {form->reportButton(HardwareWindow::Report::Motherboard), "主板信息", 128},
        {form->reportButton(HardwareWindow::Report::DisplayAdapter), "显卡类型", 152},
        {form->reportButton(HardwareWindow::Report::RefreshRate), "刷新频率", 176},
        {form->reportButton(HardwareWindow::Report::CpuSignature), "CPU信息", 200},
        {form->reportButton(HardwareWindow::Report::CpuFeatures), "CPU信息2", 224},
        {form->reportButton(HardwareWindow::Report::DiskSerial), "硬盘序号", 248},
        {form->reportButton(HardwareWindow::Report::CpuSpeed), "CPU速度", 272},
        {form->reportButton(HardwareWindow::Report::Memory), "内存情况", 296},
        {form->returnButton(), "返回窗体", 336},
    };
    // Tab order must start at the text box and then visit the buttons in row order, ending at the
    // return button. The tops step 24 pixels from 32 to 296, then jump to 336.
    QWidget *previous = form->reportText();
    for (const Row &row : rows) {
        EXPECT_EQ(row.button->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(row.button->geometry(), QRect(13, row.top, 84, 25)) << row.caption;
        EXPECT_EQ(nextTabStop(previous), row.button) << row.caption;
        previous = row.button;
    }
}

TEST_F(HardwareWindowFixture, EachButtonWritesItsReport)
{
    struct Case {
        QPushButton *button;
        QStringList lines;
    } const cases[] = {
        {form->reportButton(HardwareWindow::Report::CpuType), {QStringLiteral("CPU类型:1Intel Pentium")}},
        {form->reportButton(HardwareWindow::Report::OperatingSystem),
         {QStringLiteral("系统类型:Windows Whistler Service pack: Service Pack 2, Build: 2600")}},
        {form->reportButton(HardwareWindow::Report::DisplayAdapter),
         {QStringLiteral("显卡类型:NVIDIA GeForce FX 5200")}},
        {form->reportButton(HardwareWindow::Report::RefreshRate), {QStringLiteral("显示器刷新频率:85")}},
        {form->reportButton(HardwareWindow::Report::CpuSignature),
         {QStringLiteral("ID1:0000068A"), QStringLiteral("ID2:00000000"), QStringLiteral("ID3:00000000"),
          QStringLiteral("ID4:00800001"), QStringLiteral("Vendor:GenuineIntel")}},
        {form->reportButton(HardwareWindow::Report::CpuFeatures),
         {QStringLiteral("CPU Family 6"), QStringLiteral("CPU Model 8"), QStringLiteral("CPU Stepping 10"),
          QStringLiteral("On-Chip FPU"), QStringLiteral("Intel MMX Technology")}},
        {form->reportButton(HardwareWindow::Report::Motherboard),
         {QStringLiteral("序列号:sadgf00net"), QStringLiteral("BS版本:sadgf00net"),
          QStringLiteral("BS版权:sadgf00net"), QStringLiteral("BS日期:sadgf00net"),
          QStringLiteral("BS名称:sadgf00net")}},
        {form->reportButton(HardwareWindow::Report::Disk),
         {QStringLiteral("序号："), QStringLiteral("型号："), QStringLiteral("版本："),
          QStringLiteral("TotalAddressableSectors：0"), QStringLiteral("SectorCapacity：0"),
          QStringLiteral("SectorsPerTrack：0")}},
        {form->reportButton(HardwareWindow::Report::DiskSerial), {QString()}},
        {form->reportButton(HardwareWindow::Report::Overall),
         {QStringLiteral("您的CPU类型是:586"), QStringLiteral("您的物理内存是(511MB)。"),
          QStringLiteral("其中可用内存是(196608KB)。"), QStringLiteral("C盘总空间(156250MB)。"),
          QStringLiteral("C盘可用空间(3906MB)。"), QStringLiteral("C:"),
          QStringLiteral("C:盘卷标为: [SYSTEM]"), QStringLiteral("C:盘序号为: [1234]")}},
    };
    for (const Case &c : cases) {
        // Two lines of user text come first, so each click is seen to replace the whole text
        // rather than append to it.
        form->reportText()->setPlainText(QStringLiteral("typed by the user\nsecond line"));
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(memoLines(), c.lines) << c.button->text().toStdString();
    }
}

TEST_F(HardwareWindowFixture, CpuSpeedLineUsesTheLocalesDecimalPoint)
{
    processor.counterReadings = {0, 1'234'567'891};
    // The default locale changes only around the report call and is restored before the checks, so
    // later tests keep their own. 1,234,567,891 × 2 / 10^6 = 2469.135782 then prints with a comma.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    form->showReport(HardwareWindow::Report::CpuSpeed);
    QLocale::setDefault(saved);
    EXPECT_EQ(memoLines(), QStringList{QStringLiteral("现在CPU 速度：2469,135782MHz")});
    EXPECT_EQ(processor.calls.front(), "raise");
    EXPECT_EQ(processor.calls.back(), "restore");
}

TEST_F(HardwareWindowFixture, MemoryReportHidesTheTaskbarButton)
{
    form->showReport(HardwareWindow::Report::Memory);
    // The fake counts hide calls, so one memory report must hide the taskbar button exactly once.
    EXPECT_EQ(system.taskbarHidden, 1);
    EXPECT_EQ(memoLines(), (QStringList{
                               QStringLiteral("物理内存总量:536346624 B"),
                               QStringLiteral("可用物理内存:201326592 B"),
                               QStringLiteral("对换区的总量:3221225472 B"),
                               QStringLiteral("可用的对换区:1000000 B"),
                               QStringLiteral("虚拟内存总量:2147352576 B"),
                               QStringLiteral("可用虚拟内存:2000000000 B"),
                               QStringLiteral("内存使用比率:37 %"),
                           }));
}

TEST_F(HardwareWindowFixture, ReturnButtonClosesTheWindowAndTheReportStays)
{
    form->show();
    form->showReport(HardwareWindow::Report::CpuType);
    QTest::mouseClick(form->returnButton(), Qt::LeftButton);
    // Return hides the window but leaves the report text in place.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(memoLines(), QStringList{QStringLiteral("CPU类型:1Intel Pentium")});
}

TEST(HardwareWindow, WithoutServicesEveryReportStillAnswers)
{
    HardwareWindow form{Platform::Services{}};
    // Casting 0 to kReportCount − 1 to Report relies on those numbers being the enum's values.
    for (int i = 0; i < HardwareWindow::kReportCount; ++i) {
        const auto report = static_cast<HardwareWindow::Report>(i);
        QPushButton *button = form.reportButton(report);
        form.reportText()->clear();
        button->click();
        // Every report must write some text even with no services; only DiskSerial may leave the
        // box empty.
        EXPECT_FALSE(form.reportText()->toPlainText().isEmpty() &&
                     report != HardwareWindow::Report::DiskSerial)
            << button->text().toStdString();
    }
}
