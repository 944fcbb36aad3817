#pragma once

#include "kit/KitForm.h"
#include "platform/Platform.h"

#include <QRect>
#include <QStringList>
#include <QUrl>

class BrowserPage;
class QWebEngineView;

// A window of the program with a browser at a fixed place that does not follow the window's size. The
// browser engine is costly (a process tree and a hundred megabytes), so it starts only when the window is
// first shown: until then an address to go to waits, and so does a link click by caption.
class BrowserWindow : public KitForm
{
    Q_OBJECT
public:
    enum class ScrollBars { Keep, Hide };

    BrowserWindow(const QString &name, const QString &title, QSize clientSize, QRect browserArea,
                  ScrollBars scrollBars, const Platform::Services &services, QWidget *parent = nullptr);
    ~BrowserWindow() override;

    // Goes to an address now, or when the window is first shown.
    void navigate(const QUrl &url);
    // Goes to a file of the program folder ("skins/1.skn").
    void navigateToProgramFile(const std::string &relativePath);

    // Clicks every link of the current page whose text is exactly `caption`, in document order. A page still
    // loading (or waiting for the first show) is clicked once it has loaded; without a document or body the
    // click is skipped quietly.
    void clickLinksByCaption(const QString &caption);

    // The address last asked for: shown, loading, or waiting for the first show.
    QUrl pageUrl() const { return m_requestedUrl; }
    // Nothing until the window was first shown.
    QWebEngineView *browser() const { return m_view; }
    // Whether the pages may show their context menu now (the browser restriction "NoBrowserContextMenu").
    bool contextMenuAllowed() const;

    // The height of the sidebar, which the windows beside it take at creation; `fallback` without one.
    static int sidebarHeight(int fallback);

signals:
    // A page finished loading in the browser (ok false: it failed).
    void pageLoaded(bool ok);
    // A link click by caption ran: how many links it clicked.
    void linksClicked(int count);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startBrowser();
    void load(const QUrl &url);
    void runClick(const QString &caption);
    void showContextMenu(const QPoint &pos);

    Platform::Services m_services;
    QRect m_browserArea;
    ScrollBars m_scrollBars;
    QWebEngineView *m_view = nullptr;
    BrowserPage *m_page = nullptr;
    QUrl m_requestedUrl;
    bool m_loadPending = false;
    QStringList m_pendingClicks;
    bool m_loading = false;
};
