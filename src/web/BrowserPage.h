#pragma once

#include <QWebEnginePage>
#include <functional>

// A page of the program's browser windows. Addresses the engine cannot show itself (mms:, mailto:, ...)
// go to the desktop's handler for their scheme instead, as the system's own browser control did.
class BrowserPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit BrowserPage(QObject *parent = nullptr);

    // Called with an address of a foreign scheme that the page was asked to go to.
    std::function<void(const QUrl &url)> onForeignAddress;

    static bool isWebScheme(const QString &scheme);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
