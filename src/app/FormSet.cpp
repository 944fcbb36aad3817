#include "app/FormSet.h"

#include "app/MainWindow.h"
#include "app/AboutWindow.h"
#include "app/FirstRunTip.h"
#include "calendar/TimeWindow.h"
#include "clips/ClipHelpBalloon.h"
#include "clips/ClipManager.h"
#include "sysinfo/HardwareWindow.h"
#include "tools/BrowserSwitches.h"
#include "tools/SettingsShortcuts.h"
#include "tools/MemoryOptimizer.h"
#include "tools/StartupCleaner.h"
#include "tools/ProcessCleaner.h"
#include "tools/JunkCleaner.h"
#include "web/TvBrowser.h"
#include "web/BookmarksBrowser.h"
#include "web/MagazineBrowser.h"

#include <exception>

// Owns the sixteen forms in a fixed array at index n-1, each made by build's switch. createAll
// builds them in ascending order and destroyAll tears them down in descending order; the
// destructor also calls destroyAll. Every creation and destruction handler runs through
// runHandler, so an exception is passed to the reporter instead of ending the loop. Window 8 is
// the only one discarded on close, and form() rebuilds its slot when next asked.
FormSet::FormSet(const Platform::Services &services, ErrorReporter reportError)
    : m_services(services), m_reportError(std::move(reportError))
{}

FormSet::~FormSet()
{
    destroyAll();
}

std::unique_ptr<KitForm> FormSet::build(int n)
{
    // Numbers outside 1...16 fall through the switch and give nullptr. MainWindow gets the set
    // itself so it can look up the other windows.
    const auto &s = m_services;
    switch (n) {
    case 1:
        return std::make_unique<MainWindow>(s, *this);
    case 2:
        return std::make_unique<ClipHelpBalloon>(s);
    case 3:
        return std::make_unique<ClipManager>(s);
    case 4:
        return std::make_unique<FirstRunTip>(s);
    case 5:
        return std::make_unique<BookmarksBrowser>(s);
    case 6:
        return std::make_unique<MagazineBrowser>(s);
    case 7:
        return std::make_unique<StartupCleaner>(s);
    case 8:
        return std::make_unique<ProcessCleaner>(s);
    case 9:
        return std::make_unique<JunkCleaner>(s);
    case 10:
        return std::make_unique<HardwareWindow>(s);
    case 11:
        return std::make_unique<BrowserSwitches>(s);
    case 12:
        return std::make_unique<TimeWindow>(s);
    case 13:
        return std::make_unique<SettingsShortcuts>(s);
    case 14:
        return std::make_unique<MemoryOptimizer>(s);
    case 15:
        return std::make_unique<TvBrowser>(s);
    case 16:
        return std::make_unique<AboutWindow>(s);
    }
    return nullptr;
}

void FormSet::createAll()
{
    for (int n = 1; n <= kFormCount; ++n) {
        m_forms[n - 1] = build(n);
        KitForm *created = m_forms[n - 1].get();
        // The slot is filled before the handler runs, so a handler that asks form() for this
        // window already finds it.
        runHandler([created] { created->onCreated(); });
        discardWhenClosed(n);
    }
}

void FormSet::destroyAll()
{
    for (int n = kFormCount; n >= 1; --n) {
        auto &slot = m_forms[n - 1];
        // Skips slots that were never filled or whose window was already discarded.
        if (!slot)
            continue;
        KitForm *going = slot.get();
        // The handler runs while the object still exists; an exception in it is reported and the
        // slot is still reset.
        runHandler([going] { going->onDestroying(); });
        slot.reset();
    }
}

KitForm *FormSet::form(int n) const
{
    if (n < 1 || n > kFormCount)
        return nullptr;
    // Only a discarded slot is rebuilt; a slot that was never built stays nullptr, e.g. before
    // createAll.
    if (!m_forms[n - 1] && m_discarded[n - 1]) {
        m_discarded[n - 1] = false;
        m_forms[n - 1] = const_cast<FormSet *>(this)->build(n);
        KitForm *created = m_forms[n - 1].get();
        runHandler([created] { created->onCreated(); });
        discardWhenClosed(n);
    }
    return m_forms[n - 1].get();
}

void FormSet::discardWhenClosed(int n) const
{
    if (n != 8)
        return;
    KitForm *form = m_forms[n - 1].get();
    // The connection's context is the form itself, so the connection goes away when that form is
    // deleted.
    QObject::connect(form, &KitForm::closed, form, [this, n, form] {
        if (m_forms[n - 1].get() != form)
            return; // closed again before it went
        // Still on the window's own call stack (its close handler, its modal loop): it goes once the loop
        // that shows it has returned.
        KitForm *going = m_forms[n - 1].release();
        // Marks the slot so the next form(8) builds a new window instead of returning nullptr.
        m_discarded[n - 1] = true;
        runHandler([going] { going->onDestroying(); });
        // The slot is already empty here, so a form(8) call before the deletion happens gets a
        // fresh window.
        going->deleteLater();
    });
}

MainWindow *FormSet::mainWindow() const
{
    // The cast relies on build making a MainWindow for number 1; it is nullptr when that slot is
    // empty.
    return static_cast<MainWindow *>(form(1));
}

void FormSet::runHandler(const std::function<void()> &handler) const
{
    try {
        handler();
    } catch (const std::exception &error) {
        // The reporter gets the exception's what() text; anything not derived from std::exception
        // gets the fixed text below.
        m_reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        m_reportError(QStringLiteral("Unknown error"));
    }
}
