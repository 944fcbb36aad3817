/*
 * A form that lists processes from a snapshot of the platform process service and ends the
 * selected one. Each list item shows the Unicode form of a ProcessKill line and keeps the line's
 * ANSI bytes under kAnsiRole; kills and lines use those bytes. The end button kills at once, or,
 * with a delay set on the 0–10 slider, starts a single-shot timer and locks the slider and the
 * button. When the timer fires, delayExpired kills whatever line is selected at that moment and
 * unlocks them. Closing the form during a wait ends it with no kill.
 */
#include "tools/ProcessCleaner.h"

#include "kit/QtText.h"
#include "tools/ProcessKill.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace {

// A borderless, text-only button with a pointing-hand cursor at a fixed geometry.
QToolButton *makeFlatButton(const QString &caption, const QString &name, QRect geometry, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(geometry);
    return button;
}

// The ANSI text of a line rides with it; the list shows its Unicode form.
constexpr int kAnsiRole = Qt::UserRole;

} // namespace

ProcessCleaner::ProcessCleaner(const Platform::Services &services, QWidget *parent)
    : KitForm(QStringLiteral("ProcessCleaner"), QStringLiteral("系统加载进程清理"), QSize(348, 345),
              Caption::Strip, parent),
      m_services(services)
{
    refreshButton =
        makeFlatButton(QStringLiteral("刷新显示"), QStringLiteral("refreshButton"), {11, 36, 78, 28}, this);
    endButton =
        makeFlatButton(QStringLiteral("终止程序"), QStringLiteral("endButton"), {11, 76, 78, 28}, this);
    returnButton =
        makeFlatButton(QStringLiteral("返回窗体"), QStringLiteral("returnButton"), {11, 124, 78, 28}, this);

    taskList = new QListWidget(this);
    taskList->setObjectName(QStringLiteral("taskList"));
    taskList->setGeometry(104, 32, 233, 305);
    // Single selection, so selectedLine finds at most one item.
    taskList->setSelectionMode(QAbstractItemView::SingleSelection);
    // A name too long for the list is cut; its hint shows it whole.
    taskList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette white = taskList->palette();
    white.setColor(QPalette::Base, Qt::white);
    taskList->setPalette(white);

    delayFrame = new QGroupBox(QStringLiteral("延迟时间"), this);
    delayFrame->setObjectName(QStringLiteral("delayFrame"));
    delayFrame->setGeometry(11, 160, 78, 177);

    delaySlider = new QSlider(Qt::Vertical, delayFrame);
    delaySlider->setObjectName(QStringLiteral("delaySlider"));
    delaySlider->setGeometry(16, 25, 40, 128);
    // The value is whole seconds; delayChanged turns it into the timer's interval in milliseconds.
    delaySlider->setRange(0, 10);
    delaySlider->setSingleStep(1);
    delaySlider->setPageStep(2);
    delaySlider->setTickInterval(1);
    delaySlider->setTickPosition(QSlider::TicksLeft);
    // 0 at the top, and the Down key moves the thumb down as it grows.
    delaySlider->setInvertedAppearance(true);
    delaySlider->setInvertedControls(true);
    delaySlider->setCursor(Qt::PointingHandCursor);

    delayLabel = new QLabel(QStringLiteral("00秒"), delayFrame);
    delayLabel->setObjectName(QStringLiteral("delayLabel"));
    delayLabel->move(22, 158);
    QPalette blue = delayLabel->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    delayLabel->setPalette(blue);
    delayLabel->adjustSize();

    delayTimer = new QTimer(this);
    delayTimer->setObjectName(QStringLiteral("delayTimer"));
    delayTimer->setSingleShot(true);
    // Interval 0 means no delay: endSelected then ends the line at once instead of starting the
    // timer.
    delayTimer->setInterval(0);

    connect(refreshButton, &QToolButton::clicked, this, &ProcessCleaner::refreshList);
    connect(endButton, &QToolButton::clicked, this, &ProcessCleaner::endSelected);
    connect(returnButton, &QToolButton::clicked, this, &ProcessCleaner::close);
    // The hint follows the selected line however it was chosen: click, arrow keys, a refresh.
    connect(taskList, &QListWidget::itemSelectionChanged, this, &ProcessCleaner::listClicked);
    connect(delaySlider, &QSlider::valueChanged, this, &ProcessCleaner::delayChanged);
    connect(delayTimer, &QTimer::timeout, this, &ProcessCleaner::delayExpired);
}

void ProcessCleaner::onCreated()
{
    // The list is filled once at creation; later it changes only through refresh and ending lines.
    refreshList();
}

void ProcessCleaner::refreshList()
{
    taskList->clear();
    // With no process service, or no snapshot, the list stays empty.
    const auto snapshot = m_services.processes ? m_services.processes->snapshot() : std::nullopt;
    if (snapshot) {
        for (const AnsiString &line : ProcessKill::listLines(*snapshot)) {
            auto *item = new QListWidgetItem(qtText(line));
            item->setData(kAnsiRole, QByteArray(line.data(), qsizetype(line.size())));
            taskList->addItem(item);
        }
    }
    // On an empty list, selectLine(0) only clears the hint.
    selectLine(0);
}

bool ProcessCleaner::killTask(const AnsiString &name)
{
    // Fails without calling ProcessKill when there is no process service.
    return m_services.processes && ProcessKill::killTask(*m_services.processes, name);
}

void ProcessCleaner::endSelected()
{
    // An example: with the slider at 3, the interval is 3000 ms. The timer starts, and the line
    // selected when it fires is the one ended, not the one selected at the click.
    if (delayTimer->interval() != 0) {
        delayTimer->start();
        delaySlider->setEnabled(false);
        endButton->setEnabled(false);
        return;
    }
    endLine(selectedLine());
}

void ProcessCleaner::delayExpired()
{
    // The kill uses the selection at expiry, which the user may have changed during the wait.
    endLine(selectedLine());
    leaveWaiting();
}

void ProcessCleaner::delayChanged(int seconds)
{
    // An example: a value of 7 gives 7000 ms.
    delayTimer->setInterval(seconds * 1000);
    delayLabel->setText(QString::number(seconds) + QStringLiteral("秒"));
    delayLabel->adjustSize();
}

void ProcessCleaner::listClicked()
{
    const int row = selectedLine();
    // With no horizontal scroll bar, the hint is the only place a cut-off name shows whole.
    taskList->setToolTip(row >= 0 ? taskList->item(row)->text() : QString());
}

bool ProcessCleaner::isWaiting() const
{
    return delayTimer->isActive();
}

std::vector<AnsiString> ProcessCleaner::lines() const
{
    std::vector<AnsiString> texts;
    for (int row = 0; row < taskList->count(); ++row) {
        // Returns the ANSI bytes kept with each line, not the Unicode text shown.
        const QByteArray bytes = taskList->item(row)->data(kAnsiRole).toByteArray();
        texts.emplace_back(bytes.constData(), std::size_t(bytes.size()));
    }
    return texts;
}

int ProcessCleaner::selectedLine() const
{
    const QList<QListWidgetItem *> selected = taskList->selectedItems();
    // -1 when nothing is selected, which endLine then ignores.
    return selected.isEmpty() ? -1 : taskList->row(selected.front());
}

void ProcessCleaner::closeEvent(QCloseEvent *event)
{
    KitForm::closeEvent(event);
    // The wait is dropped only if the close was accepted; a refused close leaves the timer
    // running.
    if (event->isAccepted() && isWaiting())
        leaveWaiting(); // the wait ends with the window, without a kill
}

void ProcessCleaner::endLine(int row)
{
    // With no line selected (an empty list) there is nothing to end.
    if (row < 0)
        return;
    const QByteArray bytes = taskList->item(row)->data(kAnsiRole).toByteArray();
    killTask(AnsiString(bytes.constData(), std::size_t(bytes.size())));
    // The line goes whatever the outcome; a process that survived is back at the next refresh.
    delete taskList->takeItem(row);
    // The first remaining line becomes selected. If the list is now empty, this only clears the
    // hint.
    selectLine(0);
}

void ProcessCleaner::selectLine(int row)
{
    // Only row 0 is ever passed; on an empty list it fails this test and the hint is cleared.
    if (row < taskList->count()) {
        taskList->setCurrentRow(row);
        taskList->setToolTip(taskList->item(row)->text());
    } else {
        taskList->setToolTip(QString());
    }
}

// The timer is stopped as well as the controls unlocked, so a pending timeout cannot kill after
// this.
void ProcessCleaner::leaveWaiting()
{
    delayTimer->stop();
    delaySlider->setEnabled(true);
    endButton->setEnabled(true);
}
