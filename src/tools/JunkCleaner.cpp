/*
 * Runs the junk cleaner window. The constructor lays out the buttons, counters, result list and
 * status line, and onCreated loads the pattern list. A scan is a JunkScanJob over the root folder
 * of each fixed drive. While it runs, a 50 ms timer pulls batches from the job into the
 * JunkResultModel and updates the counters and status line, and the batch marked finished hands
 * control to finishScan, which releases the job and restores the buttons. Deletion only happens
 * outside a scan, after a confirmation. It passes the selected hits, from the last row to the
 * first, to a JunkDeleter that reads the model's folder list.
 */
#include "tools/JunkCleaner.h"

#include "kit/MessageBoxes.h"
#include "kit/XPButtonStyle.h"
#include "tools/JunkDeleter.h"
#include "tools/JunkFigures.h"
#include "tools/JunkResultModel.h"
#include "tools/JunkResultView.h"
#include "tools/JunkScanJob.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The find button switches between these two captions: the first when idle, the second while a
// scan runs.
const QString kFindText = QStringLiteral("开始检测");
const QString kStopText = QStringLiteral("停止检测");
// Prefixes for the found and total counters; the number is appended directly after the trailing
// space.
const QString kFoundText = QStringLiteral("检测文件 ");
const QString kTotalText = QStringLiteral("总计大小 ");

// How often the window takes what the scan found: often enough to look live, seldom enough to cost nothing.
constexpr int kResultIntervalMs = 50;

// All buttons share the left edge 8 and the size 88×28 inside their frame, so only the top
// differs. With autoDefault off, a focused button does not become the window's default button.
QPushButton *makeButton(const QString &caption, const QString &name, int top, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setStyle(Kit::xpButtonStyle());
    button->setGeometry(8, top, 88, 28);
    button->setAutoDefault(false);
    return button;
}

QLabel *makeLabel(const QString &text, const QString &name, int top, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(8, top, 95, 16);
    return label;
}

// Count followed by the label's suffix, e.g. 3 gives "3 文件选择".
QString selectionText(int count)
{
    return QString::number(count) + QStringLiteral(" 文件选择");
}

} // namespace

// Widgets sit at fixed pixel positions in the 448×308 form. Select-all and delete start disabled
// because the list is still empty.
JunkCleaner::JunkCleaner(const Platform::Services &services, QWidget *parent)
    : KitForm(QStringLiteral("JunkCleaner"), QStringLiteral("系统垃圾文件清理"), QSize(448, 308),
              Caption::Strip, parent),
      m_services(services)
{
    m_buttonFrame = new QGroupBox(this);
    m_buttonFrame->setObjectName(QStringLiteral("buttonFrame"));
    m_buttonFrame->setGeometry(8, 32, 105, 177);
    m_findButton = makeButton(kFindText, QStringLiteral("findButton"), 14, m_buttonFrame);
    m_selectAllButton =
        makeButton(QStringLiteral("全部选择"), QStringLiteral("selectAllButton"), 54, m_buttonFrame);
    m_deleteButton =
        makeButton(QStringLiteral("删除文件"), QStringLiteral("deleteButton"), 94, m_buttonFrame);
    m_exitButton = makeButton(QStringLiteral("退出程序"), QStringLiteral("exitButton"), 134, m_buttonFrame);
    m_selectAllButton->setEnabled(false);
    m_deleteButton->setEnabled(false);

    m_counterFrame = new QGroupBox(this);
    m_counterFrame->setObjectName(QStringLiteral("counterFrame"));
    m_counterFrame->setGeometry(8, 216, 105, 85);
    m_foundLabel = makeLabel(QStringLiteral("找到文件 0"), QStringLiteral("foundLabel"), 20, m_counterFrame);
    m_totalLabel = makeLabel(QStringLiteral("总计大小 0"), QStringLiteral("totalLabel"), 44, m_counterFrame);
    m_selectedLabel = makeLabel(selectionText(0), QStringLiteral("selectedLabel"), 68, m_counterFrame);

    m_results = new JunkResultModel(this);
    m_resultList = new JunkResultView(this);
    m_resultList->setObjectName(QStringLiteral("resultList"));
    m_resultList->setModel(m_results);
    m_resultList->setGeometry(120, 36, 321, 241);

    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setTextFormat(Qt::PlainText);
    m_statusText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_statusText->setIndent(2);
    m_statusText->setGeometry(120, 281, 321, 20);

    connect(m_findButton, &QPushButton::clicked, this, &JunkCleaner::onFindClicked);
    connect(m_selectAllButton, &QPushButton::clicked, this, &JunkCleaner::onSelectAllClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &JunkCleaner::onDeleteClicked);
    connect(m_exitButton, &QPushButton::clicked, this, &JunkCleaner::onExitClicked);
    // A click refreshes the count even when it leaves the selection unchanged and so raises no
    // selectionChanged.
    connect(m_resultList, &QAbstractItemView::clicked, this, &JunkCleaner::onSelectionChanged);
    connect(m_resultList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &JunkCleaner::onSelectionChanged);
    // The confirmation comes once the double click is over, so the box does not swallow the button's release.
    connect(
        m_resultList, &QAbstractItemView::doubleClicked, this,
        [this] {
            // Same condition as the delete button's enabled state, so a double click cannot delete
            // during a scan or with nothing selected.
            if (!m_scanning && selectedCount() > 0)
                onDeleteClicked();
        },
        Qt::QueuedConnection);

    // onFindClicked is the only place that starts the timer and finishScan the only place that
    // stops it, so takeScanResults ticks only while a scan is marked running.
    m_resultTimer.setInterval(kResultIntervalMs);
    connect(&m_resultTimer, &QTimer::timeout, this, &JunkCleaner::takeScanResults);
}

JunkCleaner::~JunkCleaner() = default;

// Resets the buttons and the scan flag, then loads the patterns. Without a drives service the
// defaults are used and no file is read or written; otherwise cleaner.ini in the Windows directory
// is read, or created with the defaults.
void JunkCleaner::onCreated()
{
    m_deleteButton->setEnabled(false);
    m_selectAllButton->setEnabled(false);
    m_scanning = false;
    if (!m_services.drives) {
        m_patterns = JunkPatterns(JunkPatterns::defaults());
        return;
    }
    m_patternFile = m_services.drives->windowsDirectory() + "/cleaner.ini";
    m_patterns = JunkPatterns::loadOrCreate(m_patternFile);
}

// While scanning, the same button only asks the job to stop; the captions, buttons and m_scanning
// stay as they are until finishScan runs.
void JunkCleaner::onFindClicked()
{
    if (m_scanning) {
        m_job->requestStop();
        return;
    }
    m_results->clear();
    m_findButton->setText(kStopText);
    m_deleteButton->setEnabled(false);
    m_selectAllButton->setEnabled(false);
    // Exit stays disabled for the whole scan; closeEvent also refuses to close while m_scanning is
    // set.
    m_exitButton->setEnabled(false);
    m_scanning = true;
    m_foundCount = 0;
    m_totalKilobytes = 0;
    // The counters start again with the scan rather than showing the last scan's figures until a first hit.
    m_foundLabel->setText(kFoundText + QLatin1Char('0'));
    m_totalLabel->setText(kTotalText + QLatin1Char('0'));
    m_selectedLabel->setText(selectionText(0));
    m_shownFolder.clear();

    // Collects the roots of fixed drives a to z. With no drives service the loop ends at once and
    // the job gets an empty list; a drive whose root folder comes back empty is skipped.
    std::vector<std::string> roots;
    for (char letter = 'a'; letter <= 'z' && m_services.drives; ++letter) {
        if (m_services.drives->driveType(letter) != Platform::DriveType::Fixed)
            continue;
        if (std::string root = m_services.drives->rootFolder(letter); !root.empty())
            roots.push_back(std::move(root));
    }
    // m_job is null here: it starts empty and finishScan resets it before m_scanning goes false.
    m_job = std::make_unique<JunkScanJob>(m_patterns, std::move(roots));
    m_resultTimer.start();
}

// Each tick moves one batch. Each hit adds its rounded-up kilobytes, e.g. hits of 1 and 1025 bytes
// add 1 + 2 = 3.
void JunkCleaner::takeScanResults()
{
    if (!m_job)
        return;
    JunkScanJob::Batch batch = m_job->take();
    if (!batch.hits.empty()) {
        for (const JunkScanner::Hit &hit : batch.hits)
            m_totalKilobytes += JunkFigures::kilobytes(hit.size);
        m_foundCount += batch.hits.size();
        m_foundLabel->setText(kFoundText + QString::number(m_foundCount));
        m_totalLabel->setText(kTotalText + QString::number(m_totalKilobytes));
    }
    // Folders go to the model even when the batch has no hits, because later hits refer to them by
    // index.
    m_results->append(std::move(batch.folders), std::move(batch.hits));
    // The status line is rebuilt and elided only when the searched folder changes, not on every
    // tick.
    if (batch.currentFolder != m_shownFolder) {
        m_shownFolder = batch.currentFolder;
        // A long path loses its middle, so both the drive and the folder being searched stay in sight.
        const QString text = QStringLiteral("正在检测") +
                             JunkResultModel::lowerAscii(JunkResultModel::displayText(m_shownFolder)) +
                             QStringLiteral("...");
        m_statusText->setText(m_statusText->fontMetrics().elidedText(
            text, Qt::ElideMiddle, m_statusText->contentsRect().width() - 4));
    }
    // The last batch is counted and listed before the scan ends, so the final counters include it.
    if (batch.finished)
        finishScan();
}

// Ends a scan. With the timer stopped and m_job reset, no further batch is taken.
void JunkCleaner::finishScan()
{
    m_resultTimer.stop();
    m_job.reset();
    m_scanning = false;
    m_findButton->setText(kFindText);
    m_selectAllButton->setEnabled(true);
    m_exitButton->setEnabled(true);
    // Select-all comes back only when something was found; with zero hits it stays disabled and
    // the status says nothing was found.
    if (m_foundCount != 0) {
        m_statusText->setText(QStringLiteral("完成！"));
    } else {
        m_statusText->setText(QStringLiteral("没有发现垃圾文件！"));
        m_selectAllButton->setEnabled(false);
    }
    // Lines selected while the scan ran may be deleted now.
    onSelectionChanged();
    // Emitted last, once the buttons, flag and status line are final.
    emit scanFinished();
}

int JunkCleaner::selectedCount() const
{
    // The model is a list with one column, so each selected line is exactly one selected row.
    return static_cast<int>(m_resultList->selectionModel()->selectedRows().size());
}

void JunkCleaner::onSelectAllClicked()
{
    m_resultList->selectAll();
    // Delete is enabled without the scan check: select-all is enabled only by finishScan and
    // disabled when a scan starts, so no scan is running when this runs.
    m_deleteButton->setEnabled(true);
    m_selectedLabel->setText(selectionText(selectedCount()));
    m_resultList->setFocus();
}

void JunkCleaner::onSelectionChanged()
{
    const int count = selectedCount();
    m_selectedLabel->setText(selectionText(count));
    // Nothing is deleted while a scan still fills the list.
    m_deleteButton->setEnabled(count != 0 && !m_scanning);
}

// Asks once for all selected lines, then deletes from the highest row down. A removed line shifts
// only the rows after it, so the lower rows still to be handled keep their indices.
void JunkCleaner::onDeleteClicked()
{
    if (m_scanning)
        return;
    QModelIndexList selected = m_resultList->selectionModel()->selectedRows();
    const QString question =
        QStringLiteral("请确认删除 ") + QString::number(selected.size()) + QStringLiteral(" 文件？");
    if (Kit::showTypedBox(question, Kit::BoxKind::Confirmation, Kit::YesButton | Kit::NoButton, this) !=
        Kit::Answer::Yes)
        return;

    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex &index : selected)
        rows.push_back(index.row());
    // Example: selected rows 2, 6, 5 become 6, 5, 2. If 6 and 5 are deleted and 2 fails, rows 5 to
    // 6 leave the list in one step before the warning, and row 2 stays.
    std::sort(rows.begin(), rows.end(), std::greater<>());

    // The lines go from the last to the first; deleted ones leave the list before a warning is shown, so
    // the list under the box is what has been done so far.
    JunkDeleter deleter(m_results->folders());
    std::vector<int> deleted;
    for (const int row : rows) {
        const JunkScanner::Hit &hit = m_results->hit(row);
        if (deleter.remove(hit)) {
            deleted.push_back(row);
            continue;
        }
        m_results->removeLines(deleted);
        deleted.clear();
        // The current row is below every row removed so far, so hit still refers to the line that
        // failed.
        const QString path = JunkResultModel::displayText(JunkDeleter::filePath(m_results->folders(), hit));
        Kit::showTypedBox(QStringLiteral("无法删除文件: \r\n\r\n") + path + QStringLiteral("\r\n\r\n") +
                              QStringLiteral("可能是文件正在使用中，") + QStringLiteral("或者文件写保护？"),
                          Kit::BoxKind::Warning, Kit::IgnoreButton, this);
    }
    m_results->removeLines(deleted);

    // When no line is left, the found counter is blanked and select-all disabled; otherwise the
    // counters keep the scan's figures.
    if (m_results->rowCount() == 0) {
        m_foundLabel->setText(QString());
        m_selectAllButton->setEnabled(false);
    }
    // Deleted lines leave the selection, so the selected count and the delete button are
    // recomputed.
    onSelectionChanged();
}

// A job still present is asked to stop first. close() then goes through closeEvent, which keeps
// the window open while m_scanning is set.
void JunkCleaner::onExitClicked()
{
    if (m_job)
        m_job->requestStop();
    close();
}

void JunkCleaner::closeEvent(QCloseEvent *event)
{
    // A running scan keeps the window: "停止检测" comes first.
    if (m_scanning) {
        event->ignore();
        return;
    }
    KitForm::closeEvent(event);
}
