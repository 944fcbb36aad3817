#pragma once

#include "base/AnsiText.h"

#include <QListWidget>
#include <string>

// A list of the files of one folder that match a mask, as the clip manager shows them: names with their
// extension, without folder, sorted; folders, hidden and system files left out.
class FileListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListBox(QWidget *parent = nullptr);

    // The folder as an ANSI path of the system's form ("...\\clip\\").
    AnsiString directory() const { return m_directory; }
    void setDirectory(const AnsiString &directory);
    QString mask() const { return m_mask; }
    void setMask(const QString &mask);

    // Reads the folder again; the list has no selection afterwards.
    void readFolder();

    // The selected entry's index, -1 when none is selected (a current entry without selection does not
    // count).
    int selectedIndex() const;
    void setSelectedIndex(int index);
    // The selected file's path as the file system takes it; empty when nothing is selected.
    std::string selectedPath() const;
    // The file names (native) in the order shown.
    std::vector<std::string> fileNames() const;

    static constexpr int kItemHeight = 20;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    std::string nativeFolder() const;

    AnsiString m_directory;
    QString m_mask = QStringLiteral("*.TXT");
};
