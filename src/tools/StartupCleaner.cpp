/*
 * Builds the startup cleaner window and fills its list from two Run keys: the machine's under
 * LocalMachine first, then the user's under CurrentUser. Each value gets one checkable line. The
 * value names are kept in m_machineNames and m_userNames, and m_machineCount marks where the
 * machine lines end. deleteChecked uses these to map a checked line back to its key and name
 * purely by position. Each line also stores its ANSI bytes, which lines() hands back unchanged.
 */
#include "tools/StartupCleaner.h"

#include "kit/KitStyle.h"
#include "kit/MessageBoxes.h"
#include "kit/QtText.h"
#include "tools/RegistryAccess.h"

#include <QListWidget>
#include <QPushButton>

using Platform::RegistryRoot;

namespace {

// The machine's key is read under one spelling and written under another; the registry does not mind.
const AnsiString kMachineRunRead = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const AnsiString kMachineRunDelete = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const AnsiString kUserRun = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Only the width of the gap tells a machine line from a user line.
const AnsiString kMachineGap = "   ";
const AnsiString kUserGap = "  ";

// The row height, applied through each item's size hint while uniform item sizes are on.
constexpr int kLineHeight = 13;
// The role that holds a line's ANSI bytes next to its converted display text.
constexpr int kAnsiRole = Qt::UserRole;

} // namespace

StartupCleaner::StartupCleaner(const Platform::Services &services, QWidget *parent)
    : KitForm(QStringLiteral("StartupCleaner"), QStringLiteral("系统开机程序清理"), QSize(335, 252),
              Caption::Strip, parent),
      m_services(services)
{
    entryList = new QListWidget(this);
    entryList->setObjectName(QStringLiteral("entryList"));
    entryList->setGeometry(7, 32, 322, 177);
    entryList->setFont(KitStyle::songTi(12));
    entryList->setFrameShape(QFrame::Box); // flat: a single line, no sunken bevel
    entryList->setUniformItemSizes(true);
    entryList->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette white = entryList->palette();
    white.setColor(QPalette::Base, Qt::white);
    entryList->setPalette(white);

    const auto makeButton = [this](const char *name, const char *caption, int left) {
        auto *button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 216, 75, 25);
        button->setAutoDefault(false);
        return button;
    };
    readButton = makeButton("readButton", "刷新读取", 24);
    deleteButton = makeButton("deleteButton", "删除程序", 128);
    returnButton = makeButton("returnButton", "返回窗体", 232);

    connect(readButton, &QPushButton::clicked, this, &StartupCleaner::readEntries);
    connect(deleteButton, &QPushButton::clicked, this, &StartupCleaner::deleteChecked);
    connect(returnButton, &QPushButton::clicked, this, &QWidget::close);
}

void StartupCleaner::onCreated()
{
    readEntries();
}

void StartupCleaner::readEntries()
{
    entryList->clear();
    RegistryAccess registry(m_services.registry, RegistryRoot::LocalMachine);
    if (registry.openKey(kMachineRunRead, false)) {
        m_machineNames = registry.valueNames();
        // Like the names, the count is kept from the previous read when the key does not open.
        m_machineCount = int(m_machineNames.size());
    }
    // A key that did not open leaves its old names, whose data then read as empty.
    for (const AnsiString &name : m_machineNames)
        addLine(name + kMachineGap + registry.readString(name));

    // setRoot closes the machine key. If the user key then fails to open, readString finds no open
    // key and each user line gets empty data.
    registry.setRoot(RegistryRoot::CurrentUser);
    if (registry.openKey(kUserRun, false))
        m_userNames = registry.valueNames();
    for (const AnsiString &name : m_userNames)
        addLine(name + kUserGap + registry.readString(name));
    registry.closeKey();
}

void StartupCleaner::deleteChecked()
{
    // An empty list means nothing has been read yet, or both keys had no values.
    if (entryList->count() == 0) {
        Kit::showMessage(QStringLiteral("请先读取！"));
        return;
    }
    RegistryAccess registry(m_services.registry, RegistryRoot::LocalMachine);
    // Lines are matched to names by position, so only lines of the last read that match a name count.
    for (int line = 0; line < m_machineCount && line < entryList->count(); ++line) {
        // kMachineRunDelete is absolute, so each pass reopens the same key rather than nesting a
        // path under it. The open comes first in the condition, so it also runs for unchecked
        // lines.
        if (registry.openKey(kMachineRunDelete, false) && isChecked(line) &&
            line < int(m_machineNames.size()))
            registry.deleteValue(m_machineNames[std::size_t(line)]);
    }
    registry.setRoot(RegistryRoot::CurrentUser);
    for (int line = m_machineCount; line < entryList->count(); ++line) {
        const std::size_t index = std::size_t(line - m_machineCount);
        // The index check skips lines that have no stored name.
        if (registry.openKey(kUserRun, false) && isChecked(line) && index < m_userNames.size())
            registry.deleteValue(m_userNames[index]);
    }
    registry.closeKey();
    // Reading again rebuilds the names, the count and the lines, so positions match the registry
    // after the deletions.
    readEntries();
}

std::vector<AnsiString> StartupCleaner::lines() const
{
    std::vector<AnsiString> texts;
    for (int row = 0; row < entryList->count(); ++row) {
        // The stored bytes are used rather than the display text, so each line comes back exactly
        // as it was added.
        const QByteArray bytes = entryList->item(row)->data(kAnsiRole).toByteArray();
        texts.emplace_back(bytes.constData(), std::size_t(bytes.size()));
    }
    return texts;
}

void StartupCleaner::setChecked(int line, bool checked)
{
    if (QListWidgetItem *item = entryList->item(line))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool StartupCleaner::isChecked(int line) const
{
    const QListWidgetItem *item = entryList->item(line);
    return item && item->checkState() == Qt::Checked;
}

void StartupCleaner::addLine(const AnsiString &text)
{
    auto *item = new QListWidgetItem(qtText(text), entryList);
    // The original bytes are kept so lines() does not have to convert the display string back.
    item->setData(kAnsiRole, QByteArray(text.data(), qsizetype(text.size())));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Only the height matters here: 13 pixels per line, with the width left at 0.
    item->setSizeHint(QSize(0, kLineHeight));
    // The tooltip repeats the whole line, including a long data part the list may cut off.
    item->setToolTip(item->text());
}
