#pragma once

#include "base/AnsiText.h"
#include "kit/KitForm.h"
#include "platform/Platform.h"

#include <vector>

class QListWidget;
class QPushButton;

// The startup programs cleaner: the values of the machine's and the user's Run keys, one checkable line
// each ("name   data" for the machine, "name  data" for the user), and the checked ones deleted.
class StartupCleaner : public KitForm
{
    Q_OBJECT
public:
    explicit StartupCleaner(const Platform::Services &services, QWidget *parent = nullptr);

    void onCreated() override;

    QListWidget *entryList = nullptr;
    QPushButton *readButton = nullptr;   // "刷新读取"
    QPushButton *deleteButton = nullptr; // "删除程序"
    QPushButton *returnButton = nullptr; // "返回窗体"

    // Refills the list from both Run keys, machine first. A value that is not text stops the read with an
    // error; the lines before it stay.
    void readEntries();
    // Deletes the values of the checked lines, then reads again; "请先读取！" when the list is empty.
    void deleteChecked();

    // The lines as ANSI text, top to bottom, and which of them are checked.
    std::vector<AnsiString> lines() const;
    void setChecked(int line, bool checked);
    bool isChecked(int line) const;
    // How many of the first lines belong to the machine's key.
    int machineCount() const { return m_machineCount; }

private:
    void addLine(const AnsiString &text);

    Platform::Services m_services;
    std::vector<AnsiString> m_machineNames;
    std::vector<AnsiString> m_userNames;
    int m_machineCount = 0;
};
