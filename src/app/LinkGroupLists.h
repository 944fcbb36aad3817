#pragma once

#include "platform/Shell.h"
#include "web/LinkTable.h"

#include <QObject>
#include <string>

class FormSet;
class ItemList;
class QWidget;

// The lists of the sidebar's three link groups: online TV and radio, e-magazines and bookmarks. An item
// opens an address with the desktop's handler, or shows one of the browser windows beside the sidebar.
// Clicks go by the selected item's index; the addresses are read from the links file at start.
class LinkGroupLists : public QObject
{
    Q_OBJECT
public:
    LinkGroupLists(ItemList *streams, ItemList *magazines, ItemList *bookmarks, const FormSet &forms,
                   Platform::Shell *shell, QWidget *sidebar);

    ItemList *streams() const { return m_streams; }
    ItemList *magazines() const { return m_magazines; }
    ItemList *bookmarks() const { return m_bookmarks; }
    const LinkTable::Addresses &addresses() const { return m_addresses; }

    // The lists' clicks.
    void onStreamClicked();
    void onMagazineClicked();
    void onBookmarkClicked();

    // Item `index` of a list; an index outside the list does nothing.
    void openStream(int index);
    void openMagazine(int index);
    void openBookmark(int index);

    // The four actions.
    void openAddress(const std::string &address);
    void showBookmarksPage(const std::string &pageFile);
    void showTvPage(const std::string &pageFile);
    void showMagazine(const QString &caption);

private:
    void openItem(const char *section, const LinkTable::Item &item);

    ItemList *m_streams;
    ItemList *m_magazines;
    ItemList *m_bookmarks;
    const FormSet &m_forms;
    Platform::Shell *m_shell;
    QWidget *m_sidebar;
    LinkTable::Addresses m_addresses;
};
