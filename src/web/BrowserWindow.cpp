#include "web/BrowserWindow.h"

#include "base/AnsiText.h"
#include "base/ProgramFiles.h"
#include "kit/CaptionStrip.h"
#include "web/BrowserPage.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

const char *const kRestrictionsKey = "Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";

// Every document, frames included, loses its scroll bars once its body exists; a frameset has no body.
const char *const kHideScrollBars = R"(
(function () {
    var body = document.body;
    if (!body) return;
    body.style.overflowX = 'hidden';
    body.style.overflowY = 'hidden';
})();
)";

// Clicks the links (anchors and areas with an address) whose text is the caption, whole and exact, in
// document order; the number clicked. The text as written (textContent): the rendered text (innerText) would
// lose the blanks around a caption.
const char *const kClickLinks = R"(
(function (caption) {
    if (!document || !document.body) return 0;
    var links = document.links, n = links.length, clicked = 0;
    for (var i = 0; i < n; ++i) {
        var link = links[i];
        if (link && link.textContent === caption) {
            link.click();
            ++clicked;
        }
    }
    return clicked;
})
)";

} // namespace

BrowserWindow::BrowserWindow(const QString &name, const QString &title, QSize clientSize, QRect browserArea,
                             ScrollBars scrollBars, const Platform::Services &services, QWidget *parent)
    : KitForm(name, title, clientSize, Caption::Strip, parent), m_services(services),
      m_browserArea(browserArea), m_scrollBars(scrollBars)
{}

BrowserWindow::~BrowserWindow()
{
    // The page goes before the view that shows it.
    delete m_view;
    delete m_page;
}

int BrowserWindow::sidebarHeight(int fallback)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("MainWindow"))
            return window->height();
    return fallback;
}

void BrowserWindow::navigate(const QUrl &url)
{
    m_requestedUrl = url;
    if (!m_view) {
        m_loadPending = true;
        return;
    }
    load(url);
}

void BrowserWindow::navigateToProgramFile(const std::string &relativePath)
{
    const std::string path = Ansi::nativePath(ProgramFiles::pageFile(relativePath));
    navigate(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

void BrowserWindow::load(const QUrl &url)
{
    m_loading = true;
    // Page files hold HTML whatever their names (".skn"); the engine would show an unknown one as text.
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) &&
        !path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) {
        QFile file(path);
        // The engine takes inline content up to 2 MB.
        if (file.open(QIODevice::ReadOnly) && file.size() < 2 * 1024 * 1024) {
            m_page->setContent(file.readAll(), QStringLiteral("text/html"), url);
            return;
        }
    }
    m_page->setUrl(url);
}

bool BrowserWindow::contextMenuAllowed() const
{
    if (!m_services.registry)
        return true;
    const auto value = m_services.registry->value(Platform::RegistryRoot::CurrentUser, kRestrictionsKey,
                                                  "NoBrowserContextMenu");
    return !(value && value->type == Platform::RegistryValueType::Number && value->number == 1);
}

void BrowserWindow::showEvent(QShowEvent *event)
{
    KitForm::showEvent(event);
    if (!m_view)
        startBrowser();
}

void BrowserWindow::resizeEvent(QResizeEvent *event)
{
    KitForm::resizeEvent(event);
    // The caption strip spans the window at the width it is shown with; the browser keeps its place.
    if (CaptionStrip *strip = captionStrip())
        strip->setGeometry(0, 0, width(), kCaptionHeight);
}

void BrowserWindow::startBrowser()
{
    m_page = new BrowserPage();
    m_page->onForeignAddress = [this](const QUrl &url) {
        if (m_services.shell)
            m_services.shell->openDocument(url.toString(QUrl::FullyEncoded).toStdString());
    };
    // A page that asks for a window of its own gets the user's browser.
    connect(m_page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        if (m_services.shell)
            m_services.shell->openDocument(request.requestedUrl().toString(QUrl::FullyEncoded).toStdString());
    });
    if (m_scrollBars == ScrollBars::Hide) {
        QWebEngineScript script;
        script.setName(QStringLiteral("hideScrollBars"));
        script.setSourceCode(QString::fromUtf8(kHideScrollBars));
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setRunsOnSubFrames(true);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        m_page->scripts().insert(script);
    }
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] { m_loading = true; });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_loading = false;
        const QStringList clicks = std::exchange(m_pendingClicks, {});
        for (const QString &caption : clicks)
            runClick(caption);
        emit pageLoaded(ok);
    });

    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("browser"));
    m_view->setPage(m_page);
    m_view->setGeometry(m_browserArea);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &BrowserWindow::showContextMenu);
    m_view->show();
    if (std::exchange(m_loadPending, false))
        load(m_requestedUrl);
}

void BrowserWindow::showContextMenu(const QPoint &pos)
{
    if (!contextMenuAllowed())
        return;
    QMenu *menu = m_view->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_view->mapToGlobal(pos));
}

void BrowserWindow::clickLinksByCaption(const QString &caption)
{
    if (m_loading || m_loadPending) {
        m_pendingClicks << caption;
        return;
    }
    if (!m_view)
        return;
    runClick(caption);
}

void BrowserWindow::runClick(const QString &caption)
{
    const QString argument =
        QString::fromUtf8(QJsonDocument(QJsonArray{caption}).toJson(QJsonDocument::Compact));
    const QString script =
        QString::fromUtf8(kClickLinks) + QStringLiteral("(") + argument + QStringLiteral("[0])");
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [this](const QVariant &result) { emit linksClicked(result.toInt()); });
}
