#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>

class PieGauge;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

// The memory optimizer: the machine's memory figures, refreshed every second once the window has been shown,
// and the memory tidy-up with a pie gauge of its progress.
class MemoryOptimizer : public KitForm
{
    Q_OBJECT
public:
    explicit MemoryOptimizer(const Platform::Services &services, QWidget *parent = nullptr);

    void onCreated() override;

    enum Row {
        TotalPhysical,
        AvailablePhysical,
        TotalPageFile,
        AvailablePageFile,
        TotalVirtual,
        AvailableVirtual,
        MemoryLoad,
        RowCount
    };

    QGroupBox *figuresFrame = nullptr;
    std::array<QLabel *, RowCount> captionLabels{};
    std::array<QLabel *, RowCount> valueLabels{};
    PieGauge *pie = nullptr;
    QPushButton *tidyButton = nullptr;   // "内存优化整理"
    QPushButton *returnButton = nullptr; // "返回退出软件"
    QTimer *refreshTimer = nullptr;

    // The physical memory in mebibytes, noted once at creation.
    std::int64_t physicalMebibytes() const { return m_physicalMebibytes; }

    // Fills all seven figures.
    void showFigures();
    // Refreshes the four figures that change; the totals stay.
    void refreshFigures();
    // Runs the tidy-up with the pie showing its progress; nothing while a run is going on.
    void tidyUp();

    static QString byteText(std::uint64_t bytes);   // "%d B"
    static QString percentText(std::uint32_t load); // "%d %"

protected:
    void showEvent(QShowEvent *event) override;

private:
    Platform::Services m_services;
    std::int64_t m_physicalMebibytes = 0;
};
