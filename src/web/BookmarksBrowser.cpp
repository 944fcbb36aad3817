/*
 * Sets up the bookmarks window as a browser window with hidden scroll bars, then fits its height
 * to the sidebar's.
 */
#include "web/BookmarksBrowser.h"

BookmarksBrowser::BookmarksBrowser(const Platform::Services &services, QWidget *parent)
    : BrowserWindow(QStringLiteral("BookmarksBrowser"), QStringLiteral("更多实用书签"), QSize(460, 456),
                    QRect(4, 30, 452, 420), ScrollBars::Hide, services, parent)
{}

void BookmarksBrowser::onCreated()
{
    setFixedHeight(sidebarHeight(height()));
}
