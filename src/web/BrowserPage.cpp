#include "web/BrowserPage.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

BrowserPage::BrowserPage(QObject *parent) : QWebEnginePage(parent)
{
    // Every foreign scheme is let through to acceptNavigationRequest, which hands it to the shell; refused
    // there, the engine does not open it by itself.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
}

bool BrowserPage::isWebScheme(const QString &scheme)
{
    static const QStringList schemes = {
        QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("about"),
        QStringLiteral("data"), QStringLiteral("blob"),  QStringLiteral("qrc")};
    return schemes.contains(scheme.toLower());
}

bool BrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isWebScheme(url.scheme())) {
        if (onForeignAddress)
            onForeignAddress(url);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}
