/*
 * Keeps a scan's hits and folders as the file system gave them and makes text only on request.
 * data() maps the three roles to the name, size and folder texts of a row. Folder texts are built
 * once in append, each from its parent's finished text, so a parent must be appended before its
 * children. Rows are added at the end and removed in runs. Folders are dropped only by clear, so
 * the folder indices in hits stay valid while lines are deleted.
 */
#include "tools/JunkResultModel.h"

#include "base/AnsiText.h"
#include "tools/JunkFigures.h"

#include <QLocale>

namespace {

// Rejects a lead byte outside the one- to four-byte forms, a sequence cut off by the end, a
// continuation byte whose top bits are not 10, and the two-byte leads 0xC0 and 0xC1.
bool isUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the length, e.g. 0xE4 >> 4 is 0xE, so three bytes.
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        if (length == 0 || i + length > bytes.size() || (length == 2 && c < 0xC2))
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace

JunkResultModel::JunkResultModel(QObject *parent)
    : QAbstractListModel(parent), m_groupSeparator(QLocale().groupSeparator().toStdString())
{}

int JunkResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_hits.size());
}

QVariant JunkResultModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty value instead of indexing outside m_hits.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case NameRole:
        return nameText(index.row());
    case SizeRole:
        return sizeText(index.row());
    case FolderRole:
        return folderText(index.row());
    }
    return {};
}

QString JunkResultModel::displayText(std::string_view bytes)
{
    if (isUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromStdString(Ansi::toUtf8(bytes));
}

QString JunkResultModel::lowerAscii(QString text)
{
    for (QChar &c : text) {
        // Only A to Z are shifted by 32; every other character is left as it is.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return text;
}

QString JunkResultModel::nameText(int row) const
{
    return lowerAscii(displayText(hit(row).name));
}

QString JunkResultModel::sizeText(int row) const
{
    return QString::fromStdString(
        JunkFigures::sizeText(JunkFigures::kilobytes(hit(row).size), m_groupSeparator));
}

QString JunkResultModel::folderText(int row) const
{
    // A hit's folder index points into m_folderTexts, which append filled in step with m_folders.
    return m_folderTexts[hit(row).folder];
}

void JunkResultModel::append(std::vector<JunkScanner::Folder> folders, std::vector<JunkScanner::Hit> hits)
{
    for (JunkScanner::Folder &folder : folders) {
        // A folder with a negative parent starts from an empty text. For example, "/" gives "/"
        // and its child "Tmp" gives "/tmp/".
        QString text = folder.parent < 0 ? QString() : m_folderTexts[static_cast<std::size_t>(folder.parent)];
        text += lowerAscii(displayText(folder.name));
        if (!text.endsWith(QLatin1Char('/')))
            text += QLatin1Char('/');
        m_folderTexts.push_back(std::move(text));
        m_folders.push_back(std::move(folder));
    }
    // Folders never become rows, so they need no insert signals.
    if (hits.empty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(hits.size()) - 1);
    m_hits.insert(m_hits.end(), std::make_move_iterator(hits.begin()), std::make_move_iterator(hits.end()));
    endInsertRows();
}

void JunkResultModel::clear()
{
    beginResetModel();
    m_hits.clear();
    m_folders.clear();
    m_folderTexts.clear();
    endResetModel();
}

// Example: rows 9, 8, 7, 3 remove 7 to 9 in one step, then 3 alone.
void JunkResultModel::removeLines(const std::vector<int> &descendingRows)
{
    // Neighbouring lines go in one step: deleting a whole list is a single removal, not one per line.
    std::size_t i = 0;
    while (i < descendingRows.size()) {
        const int last = descendingRows[i];
        int first = last;
        while (i + 1 < descendingRows.size() && descendingRows[i + 1] == first - 1)
            first = descendingRows[++i];
        ++i;
        beginRemoveRows(QModelIndex(), first, last);
        m_hits.erase(m_hits.begin() + first, m_hits.begin() + last + 1);
        endRemoveRows();
    }
}
