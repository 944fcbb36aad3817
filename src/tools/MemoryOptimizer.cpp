/*
 * A form that shows seven memory figures from the platform memory service in caption and value
 * label rows, and a button that runs MemoryTidy. showEvent fills every figure and starts a
 * one-second timer whose refreshFigures updates the four that change. onCreated notes the physical
 * memory in mebibytes; tidyUp uses that figure both as the run size and to scale the pie gauge
 * that tracks the run's progress calls. With no memory service, every figure reads from a default
 * MemoryStatus, and tidyUp does nothing.
 */
#include "tools/MemoryOptimizer.h"

#include "kit/PieGauge.h"
#include "kit/XPButtonStyle.h"
#include "tools/MemoryTidy.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// One figure row: its y position inside figuresFrame, and its caption.
struct RowLayout {
    int top;
    const char *caption;
};

// Indexed by the Row enum, so the entries must stay in the enum's order.
constexpr RowLayout kRows[MemoryOptimizer::RowCount] = {
    {16, "物理内存总量:"},  {40, "可用物理内存:"},  {65, "对换区的总量:"},  {92, "可用的对换区:"},
    {120, "虚拟内存总量:"}, {150, "可用虚拟内存:"}, {181, "内存使用比率:"},
};

// The font of the value labels, at 11 pixels.
QFont smallSans()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace

MemoryOptimizer::MemoryOptimizer(const Platform::Services &services, QWidget *parent)
    : KitForm(QStringLiteral("MemoryOptimizer"), QStringLiteral("系统内存整理优化"), QSize(368, 285),
              Caption::Strip, parent),
      m_services(services)
{
    figuresFrame = new QGroupBox(this);
    figuresFrame->setObjectName(QStringLiteral("figuresFrame"));
    figuresFrame->setGeometry(8, 32, 353, 209);

    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    for (int row = 0; row < RowCount; ++row) {
        auto *caption = new QLabel(QString::fromUtf8(kRows[row].caption), figuresFrame);
        caption->move(8, kRows[row].top);
        caption->adjustSize();
        captionLabels[row] = caption;

        auto *value = new QLabel(figuresFrame);
        value->setObjectName(QStringLiteral("value%1").arg(row));
        value->setFont(smallSans());
        value->setPalette(blue);
        // The value's baseline sits with its caption's; the last row's value starts a little further left.
        value->setGeometry(row == MemoryLoad ? 103 : 106, kRows[row].top, 190, caption->height());
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        valueLabels[row] = value;
    }

    pie = new PieGauge(figuresFrame);
    pie->setObjectName(QStringLiteral("pie"));
    pie->setGeometry(198, 47, 140, 129);
    pie->setForeColor(Qt::blue);
    pie->setBackColor(Qt::white);
    pie->setTextColor(Qt::red);
    QFont bold = pie->font();
    bold.setBold(true);
    pie->setFont(bold);
    // The gauge is hidden until tidyUp shows it for the length of a run.
    pie->hide();

    tidyButton = new QPushButton(QStringLiteral("内存优化整理"), this);
    tidyButton->setObjectName(QStringLiteral("tidyButton"));
    tidyButton->setGeometry(45, 250, 116, 25);
    tidyButton->setStyle(Kit::xpButtonStyle());
    // autoDefault is off, so Enter does not click either button.
    tidyButton->setAutoDefault(false);

    returnButton = new QPushButton(QStringLiteral("返回退出软件"), this);
    returnButton->setObjectName(QStringLiteral("returnButton"));
    returnButton->setGeometry(205, 250, 116, 25);
    returnButton->setStyle(Kit::xpButtonStyle());
    returnButton->setAutoDefault(false);
    // Escape goes through returnButton's click, so it closes the form just as a click would.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, returnButton, &QPushButton::click);

    refreshTimer = new QTimer(this);
    refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
    // The interval is set here, but the timer starts only in showEvent.
    refreshTimer->setInterval(1000);

    connect(tidyButton, &QPushButton::clicked, this, &MemoryOptimizer::tidyUp);
    connect(returnButton, &QPushButton::clicked, this, &MemoryOptimizer::close);
    connect(refreshTimer, &QTimer::timeout, this, &MemoryOptimizer::refreshFigures);
}

void MemoryOptimizer::onCreated()
{
    // With no memory service the status is all zeros, which gives physicalMebibytes(0) = 1.
    const Platform::MemoryStatus status =
        m_services.memory ? m_services.memory->status() : Platform::MemoryStatus{};
    m_physicalMebibytes = MemoryTidy::physicalMebibytes(status.totalPhysical);
}

// The raw byte count, unscaled: 1073741824 gives "1073741824 B".
QString MemoryOptimizer::byteText(std::uint64_t bytes)
{
    return QString::number(bytes) + QStringLiteral(" B");
}

QString MemoryOptimizer::percentText(std::uint32_t load)
{
    return QString::number(load) + QStringLiteral(" %");
}

void MemoryOptimizer::showFigures()
{
    const Platform::MemoryStatus status =
        m_services.memory ? m_services.memory->status() : Platform::MemoryStatus{};
    valueLabels[TotalPhysical]->setText(byteText(status.totalPhysical));
    valueLabels[AvailablePhysical]->setText(byteText(status.availablePhysical));
    valueLabels[TotalPageFile]->setText(byteText(status.totalPageFile));
    valueLabels[AvailablePageFile]->setText(byteText(status.availablePageFile));
    valueLabels[TotalVirtual]->setText(byteText(status.totalVirtual));
    valueLabels[AvailableVirtual]->setText(byteText(status.availableVirtual));
    valueLabels[MemoryLoad]->setText(percentText(status.loadPercent));
}

// The totals written by showFigures are left as they are.
void MemoryOptimizer::refreshFigures()
{
    const Platform::MemoryStatus status =
        m_services.memory ? m_services.memory->status() : Platform::MemoryStatus{};
    valueLabels[AvailablePhysical]->setText(byteText(status.availablePhysical));
    valueLabels[AvailablePageFile]->setText(byteText(status.availablePageFile));
    valueLabels[AvailableVirtual]->setText(byteText(status.availableVirtual));
    valueLabels[MemoryLoad]->setText(percentText(status.loadPercent));
}

void MemoryOptimizer::tidyUp()
{
    // A click that arrives through the run's own message processing would otherwise hide the pie and restart
    // the timer while the first run goes on.
    if (MemoryTidy::busy() || !m_services.memory)
        return;
    // Stopping the timer keeps the refreshFigures timeouts from firing through processEvents
    // during the run.
    refreshTimer->stop();
    pie->setProgress(0);
    // A run calls progress once per region taken and once per release. An example: 512 MiB total
    // gives physicalMebibytes 513. If all 513 regions are taken, that is 1026 calls, which equals
    // this maximum.
    pie->setMaxValue(2 * m_physicalMebibytes);
    pie->show();
    // processEvents in each progress call keeps the window painting and responsive while the run
    // blocks this handler.
    MemoryTidy::run(*m_services.memory, m_physicalMebibytes, [this] {
        QCoreApplication::processEvents();
        pie->addProgress(1);
    });
    pie->hide();
    refreshTimer->start();
}

void MemoryOptimizer::showEvent(QShowEvent *event)
{
    KitForm::showEvent(event);
    showFigures();
    // Each show refills all seven figures. The timer is started only when it is not already
    // running.
    if (!refreshTimer->isActive())
        refreshTimer->start();
}
