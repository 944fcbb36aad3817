/*
 * Fills the three link lists from caption arrays and turns a click into an action chosen by the
 * selected index. Streams and bookmarks look up an item in LinkTable and, by its kind, open an
 * address through the shell or show the bookmarks or TV browser beside the sidebar. Magazines pass
 * their caption to the magazine browser. The addresses are read once, in the constructor, from the
 * shipped links file and the user's own copy. The browser windows are fetched from FormSet each
 * time, and a missing window makes the action do nothing.
 */
#include "app/LinkGroupLists.h"

#include "app/FormSet.h"
#include "app/SidebarPlaces.h"
#include "base/AnsiText.h"
#include "base/ProgramFiles.h"
#include "web/BookmarksBrowser.h"
#include "web/LinkGroups.h"
#include "web/MagazineBrowser.h"
#include "web/TvBrowser.h"
#include "widgets/ItemList.h"

namespace {

// Items are added in array order, so a list index equals an array index, which the open methods
// rely on.
template <std::size_t N> void addItems(ItemList *list, const std::array<const char *, N> &captions)
{
    for (const char *caption : captions) {
        ItemListItem *item = list->addItem();
        item->setCaption(Ansi::fromUtf8(caption));
        item->setImageIndex(0);
    }
}

// FormSet numbers of the three browser windows, matching FormSet::build.
constexpr int kBookmarksWindow = 5;
constexpr int kMagazineWindow = 6;
constexpr int kTvWindow = 15;

// The links file shipped with the program, then the user's own beside setup.ini (the same file when the
// program is portable): an installed program's shipped file is not the user's to mend.
std::vector<std::string> linksFiles()
{
    const std::string shipped = Ansi::nativePath(ProgramFiles::pageFile(LinkTable::kFileName));
    const AnsiString settings = ProgramFiles::settingsFile();
    // Keeps everything up to the last slash or backslash of the settings path. With no separator,
    // npos + 1 wraps to 0, so the bare file name is used.
    const std::string own =
        Ansi::nativePath(settings.substr(0, settings.find_last_of("/\\") + 1) + LinkTable::kFileName);
    // When both paths name the same file, it is listed once.
    if (own == shipped)
        return {shipped};
    return {shipped, own};
}

} // namespace

LinkGroupLists::LinkGroupLists(ItemList *streams, ItemList *magazines, ItemList *bookmarks,
                               const FormSet &forms, Platform::Shell *shell, QWidget *sidebar)
    : QObject(sidebar), m_streams(streams), m_magazines(magazines), m_bookmarks(bookmarks), m_forms(forms),
      m_shell(shell), m_sidebar(sidebar), m_addresses(LinkTable::Addresses::fromFiles(linksFiles()))
{
    addItems(m_streams, LinkGroups::kStreams);
    addItems(m_magazines, LinkGroups::kMagazines);
    addItems(m_bookmarks, LinkGroups::kBookmarks);
    // The handler's arguments are ignored; the index is read from the list's selection when the
    // click comes.
    m_streams->onItemClicked = [this](QObject *, ItemListItem *) { onStreamClicked(); };
    m_magazines->onItemClicked = [this](QObject *, ItemListItem *) { onMagazineClicked(); };
    m_bookmarks->onItemClicked = [this](QObject *, ItemListItem *) { onBookmarkClicked(); };
}

void LinkGroupLists::onStreamClicked()
{
    openStream(m_streams->selectedIndex());
}

void LinkGroupLists::onMagazineClicked()
{
    openMagazine(m_magazines->selectedIndex());
}

void LinkGroupLists::onBookmarkClicked()
{
    openBookmark(m_bookmarks->selectedIndex());
}

void LinkGroupLists::openStream(int index)
{
    // Nothing selected (an index below 0) or an index past the table does nothing.
    if (index >= 0 && index < int(LinkTable::kStreamItems.size()))
        openItem(LinkTable::kStreamsSection, LinkTable::kStreamItems[index]);
}

void LinkGroupLists::openBookmark(int index)
{
    if (index >= 0 && index < int(LinkTable::kBookmarkItems.size()))
        openItem(LinkTable::kBookmarksSection, LinkTable::kBookmarkItems[index]);
}

void LinkGroupLists::openMagazine(int index)
{
    // Magazines have no address lookup: the caption itself is what the magazine browser looks for.
    if (index >= 0 && index < int(LinkGroups::kMagazines.size()))
        showMagazine(QString::fromUtf8(LinkGroups::kMagazines[index]));
}

void LinkGroupLists::openItem(const char *section, const LinkTable::Item &item)
{
    // The address is looked up for every kind; for the two page kinds it is a page file passed on
    // to the browser.
    const std::string target = m_addresses.address(section, item);
    switch (item.kind) {
    case LinkTable::Kind::Address:
        openAddress(target);
        break;
    case LinkTable::Kind::BookmarksPage:
        showBookmarksPage(target);
        break;
    case LinkTable::Kind::TvPage:
        showTvPage(target);
        break;
    }
}

void LinkGroupLists::openAddress(const std::string &address)
{
    // Fire and forget: whatever the desktop does with the address is all that happens.
    if (m_shell)
        m_shell->openDocument(address);
}

void LinkGroupLists::showBookmarksPage(const std::string &pageFile)
{
    auto *window = static_cast<BrowserWindow *>(m_forms.form(kBookmarksWindow));
    if (!window)
        return;
    // The width is fixed again on each show, before the window is moved beside the sidebar.
    window->setFixedWidth(460);
    window->move(SidebarPlaces::toolWindow(m_sidebar));
    window->navigateToProgramFile(pageFile);
    window->show();
    window->raise();
}

void LinkGroupLists::showTvPage(const std::string &pageFile)
{
    auto *window = static_cast<BrowserWindow *>(m_forms.form(kTvWindow));
    if (!window)
        return;
    window->move(SidebarPlaces::toolWindow(m_sidebar));
    window->navigateToProgramFile(pageFile);
    // Shown modally: this call returns only when the TV window ends its modal loop, unlike the
    // bookmarks and magazine windows.
    window->showModal();
}

void LinkGroupLists::showMagazine(const QString &caption)
{
    auto *window = static_cast<BrowserWindow *>(m_forms.form(kMagazineWindow));
    if (!window)
        return;
    window->setFixedWidth(420);
    window->move(SidebarPlaces::toolWindow(m_sidebar));
    window->show();
    window->raise();
    // The window is shown first and then clicks the links whose caption matches; no page is loaded
    // here, so it works on the page it already holds.
    window->clickLinksByCaption(caption);
}
