#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"
#include "tools/JunkPatterns.h"

#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

class JunkResultModel;
class JunkResultView;
class JunkScanJob;
class QGroupBox;
class QLabel;
class QPushButton;

// The junk file cleaner: searches every fixed drive for files whose names match the patterns of cleaner.ini
// (in the Windows directory, written with the defaults when missing), lists them with size and folder, and
// deletes the lines the user selects. The search runs on a thread of its own; the window takes its results
// in batches and stays responsive, so "停止检测" stops it at once.
class JunkCleaner : public KitForm
{
    Q_OBJECT
public:
    explicit JunkCleaner(const Platform::Services &services, QWidget *parent = nullptr);
    ~JunkCleaner() override;

    // Loads the patterns.
    void onCreated() override;

    // The buttons' handlers and the list's.
    void onFindClicked(); // starts a scan, or asks the running one to stop
    void onSelectAllClicked();
    void onDeleteClicked(); // also a double click on the list with lines selected
    void onExitClicked();
    void onSelectionChanged(); // a click on the list or any change of the selection

    bool isScanning() const { return m_scanning; }
    const JunkPatterns &patterns() const { return m_patterns; }
    std::string patternFilePath() const { return m_patternFile; }
    std::uint64_t foundCount() const { return m_foundCount; }
    std::uint64_t totalKilobytes() const { return m_totalKilobytes; }

    QPushButton *findButton() const { return m_findButton; }
    QPushButton *selectAllButton() const { return m_selectAllButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *exitButton() const { return m_exitButton; }
    QLabel *foundLabel() const { return m_foundLabel; }
    QLabel *totalLabel() const { return m_totalLabel; }
    QLabel *selectedLabel() const { return m_selectedLabel; }
    QLabel *statusText() const { return m_statusText; }
    JunkResultView *resultList() const { return m_resultList; }
    JunkResultModel *results() const { return m_results; }

signals:
    void scanFinished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void takeScanResults();
    void finishScan();
    int selectedCount() const;

    Platform::Services m_services;
    JunkPatterns m_patterns;
    std::string m_patternFile;

    QGroupBox *m_buttonFrame = nullptr;
    QGroupBox *m_counterFrame = nullptr;
    QPushButton *m_findButton = nullptr;
    QPushButton *m_selectAllButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QLabel *m_foundLabel = nullptr;
    QLabel *m_totalLabel = nullptr;
    QLabel *m_selectedLabel = nullptr;
    QLabel *m_statusText = nullptr;
    JunkResultView *m_resultList = nullptr;
    JunkResultModel *m_results = nullptr;

    bool m_scanning = false;
    std::uint64_t m_foundCount = 0;
    std::uint64_t m_totalKilobytes = 0;
    std::unique_ptr<JunkScanJob> m_job;
    QTimer m_resultTimer; // takes the scan's results while it runs
    std::string m_shownFolder;
};
