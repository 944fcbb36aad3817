/*
 * Lists the files of a folder that match a mask, in a single-selection list. setDirectory and
 * setMask only store their values, and readFolder must be called to refill the list. Each item
 * keeps its file name's raw bytes under Qt::UserRole, and selectedPath and fileNames return those
 * bytes rather than the displayed text.
 */
#include "clips/FileListBox.h"

#include "clips/ClipFolder.h"
#include "kit/KitStyle.h"

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    setFont(KitStyle::songTi(13));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileListBox::setDirectory(const AnsiString &directory)
{
    m_directory = directory;
}

void FileListBox::setMask(const QString &mask)
{
    m_mask = mask;
}

std::string FileListBox::nativeFolder() const
{
    // The '/' lets a name be appended directly. An empty directory stays empty, so the names then
    // form relative paths.
    std::string folder = Ansi::nativePath(m_directory);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

void FileListBox::readFolder()
{
    // The old items go first. After the refill, setCurrentRow(-1) leaves no current row.
    clear();
    for (const std::string &name : ClipFolder::list(nativeFolder(), m_mask.toStdString())) {
        auto *item = new QListWidgetItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        // The name's own bytes, so a name that is no valid UTF-8 still opens the file it belongs to.
        item->setData(Qt::UserRole, QByteArray(name.data(), static_cast<qsizetype>(name.size())));
        item->setSizeHint(QSize(0, kItemHeight));
        addItem(item);
    }
    setCurrentRow(-1);
}

int FileListBox::selectedIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // -1 when nothing is selected.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void FileListBox::setSelectedIndex(int index)
{
    // An index outside the list, such as -1 or count(), clears the selection instead of selecting.
    if (index < 0 || index >= count())
        clearSelection();
    else
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

std::string FileListBox::selectedPath() const
{
    const int index = selectedIndex();
    const QListWidgetItem *item = index >= 0 ? this->item(index) : nullptr;
    if (!item)
        return {};
    // Empty when nothing is selected.
    return nativeFolder() + item->data(Qt::UserRole).toByteArray().toStdString();
}

std::vector<std::string> FileListBox::fileNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < count(); ++i)
        names.push_back(item(i)->data(Qt::UserRole).toByteArray().toStdString());
    return names;
}

void FileListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // The view makes its first entry current on focus, and the style draws a current entry as if chosen:
    // with nothing selected, no entry is current either.
    if (selectedIndex() < 0)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}
