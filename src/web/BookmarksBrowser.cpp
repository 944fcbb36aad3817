#include "web/BookmarksBrowser.h"

BookmarksBrowser::BookmarksBrowser(const Platform::Services &, QWidget *parent)
    : KitForm(QStringLiteral("BookmarksBrowser"), QStringLiteral("更多实用书签"), QSize(460, 456), Caption::Strip,
              parent)
{}
