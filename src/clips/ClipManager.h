#pragma once

#include "base/AnsiText.h"
#include "kit/KitForm.h"
#include "platform/Platform.h"

#include <vector>

class QPlainTextEdit;
class QPushButton;
class FileListBox;

// The clip manager: every clip file of the clip folder, the chosen one's text in an editor, delete and save.
class ClipManager : public KitForm
{
    Q_OBJECT
public:
    explicit ClipManager(const Platform::Services &services, QWidget *parent = nullptr);

    // Points the list at the clip folder (program folder + "clip\\"), reads it again, places the window with
    // its top-left corner at `topLeft` and shows it modally; returns when it is closed.
    void OpenClipFolder(QPoint topLeft);

    void FileListBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    FileListBox *FileListBox1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;

    // The editor's lines as they will be saved (ANSI).
    std::vector<AnsiString> memoLines() const;
};
