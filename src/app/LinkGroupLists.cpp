#include "app/LinkGroupLists.h"

#include "base/AnsiText.h"
#include "web/LinkGroups.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/ItemList.h"

namespace {

template <std::size_t N> void addItems(ItemList *list, const std::array<const char *, N> &captions)
{
    for (const char *caption : captions) {
        ItemListItem *item = list->addItem();
        item->setCaption(Ansi::fromUtf8(caption));
        item->setImageIndex(0);
    }
}

} // namespace

LinkGroupLists::LinkGroupLists(ItemList *streams, ItemList *magazines, ItemList *bookmarks, QObject *parent)
    : QObject(parent), m_streams(streams), m_magazines(magazines), m_bookmarks(bookmarks)
{
    addItems(m_streams, LinkGroups::kStreams);
    addItems(m_magazines, LinkGroups::kMagazines);
    addItems(m_bookmarks, LinkGroups::kBookmarks);
}
