#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

#include <array>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

// The hardware information window: a column of report buttons beside a text box; each button replaces the
// box's content with one report.
class HardwareWindow : public KitForm
{
    Q_OBJECT
public:
    // The reports, in the order of their buttons from the top.
    enum class Report {
        Overall,
        Disk,
        OperatingSystem,
        CpuType,
        Motherboard,
        DisplayAdapter,
        RefreshRate,
        CpuSignature,
        CpuFeatures,
        DiskSerial,
        CpuSpeed,
        Memory,
    };
    static constexpr int kReportCount = 12;

    explicit HardwareWindow(const Platform::Services &services, QWidget *parent = nullptr);

    QPlainTextEdit *reportText() const { return m_reportText; }
    QPushButton *reportButton(Report report) const { return m_reportButtons[static_cast<int>(report)]; }
    QPushButton *returnButton() const { return m_returnButton; }

    // Replaces the text box's content with one report.
    void showReport(Report report);

private:
    std::vector<std::string> reportLines(Report report);
    void showLines(const std::vector<std::string> &lines);

    Platform::Services m_services;
    QPlainTextEdit *m_reportText = nullptr;
    std::array<QPushButton *, kReportCount> m_reportButtons{};
    QPushButton *m_returnButton = nullptr;
};
