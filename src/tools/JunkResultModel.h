#pragma once

#include "tools/JunkScanner.h"

#include <QAbstractListModel>
#include <QString>

#include <string_view>
#include <vector>

// The junk cleaner's result lines: the hits of a scan with the folders they lie in. A line shows the name
// and its folder lower-cased and the size in kilobytes; the bytes the file system gave are kept beside, so
// a deletion reaches the file that was found. Texts are made only for the lines a view asks for.
class JunkResultModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::DisplayRole, SizeRole = Qt::UserRole + 1, FolderRole };

    explicit JunkResultModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Adds a batch of a running scan: folders continue the numbering of those added before.
    void append(std::vector<JunkScanner::Folder> folders, std::vector<JunkScanner::Hit> hits);
    void clear();
    // Removes the given lines, listed from the last to the first.
    void removeLines(const std::vector<int> &descendingRows);

    const JunkScanner::Hit &hit(int row) const { return m_hits[static_cast<std::size_t>(row)]; }
    const std::vector<JunkScanner::Folder> &folders() const { return m_folders; }

    // The three columns of a line.
    QString nameText(int row) const;
    QString sizeText(int row) const;
    QString folderText(int row) const;

    // A file name or path for the eye: UTF-8 as it is, other bytes (a name from a Windows archive) read as
    // the ANSI code page.
    static QString displayText(std::string_view bytes);
    // Only ASCII letters are lower-cased, as the cleaner always showed them.
    static QString lowerAscii(QString text);

private:
    std::vector<JunkScanner::Folder> m_folders;
    std::vector<QString> m_folderTexts; // each folder's column text, made once
    std::vector<JunkScanner::Hit> m_hits;
    std::string m_groupSeparator;
};
