#pragma once

#include "base/AnsiText.h"
#include "kit/KitForm.h"
#include "platform/Platform.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QSlider;
class QTimer;
class QToolButton;

// The process cleaner: the running processes listed by their program's file name; the selected one's program
// is ended, at once or after a delay of up to ten seconds. The window is discarded when it closes, and a
// pending delayed kill goes with it.
class ProcessCleaner : public KitForm
{
    Q_OBJECT
public:
    explicit ProcessCleaner(const Platform::Services &services, QWidget *parent = nullptr);

    void onCreated() override;

    QToolButton *refreshButton = nullptr; // "刷新显示"
    QToolButton *endButton = nullptr;     // "终止程序"
    QToolButton *returnButton = nullptr;  // "返回窗体"
    QListWidget *taskList = nullptr;
    QGroupBox *delayFrame = nullptr; // "延迟时间"
    QSlider *delaySlider = nullptr;  // seconds, 0 at the top
    QLabel *delayLabel = nullptr;
    QTimer *delayTimer = nullptr;

    // Takes a new snapshot and refills the list; the first line is selected.
    void refreshList();
    // Ends every process whose program answers to the name; whether the last of them ended.
    bool killTask(const AnsiString &name);
    // "终止程序": with a delay the wait starts, otherwise the selected line's program ends now.
    void endSelected();
    // The wait is over: the line selected now is ended.
    void delayExpired();
    void delayChanged(int seconds);
    void listClicked();

    // True between "终止程序" with a delay and the end of the wait.
    bool isWaiting() const;
    // The text of each line, top to bottom, and the selected line's index (-1 for none).
    std::vector<AnsiString> lines() const;
    int selectedLine() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void endLine(int row);
    void selectLine(int row);
    void leaveWaiting();

    Platform::Services m_services;
};
