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
    void openClipFolder(QPoint topLeft);

    FileListBox *fileList() const { return m_fileList; }
    QPlainTextEdit *editor() const { return m_editor; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *closeButton() const { return m_closeButton; }

    // The editor's lines as they will be saved (ANSI).
    std::vector<AnsiString> editorLines() const;

private:
    // Loads the selected file into the editor.
    void onFileSelected();
    // Deletes the selected file after confirmation.
    void onDeleteClicked();
    // Saves the editor's text into the selected file.
    void onSaveClicked();

    FileListBox *m_fileList = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
