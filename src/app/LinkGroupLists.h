#pragma once

#include <QObject>

class ItemList;

// The lists of the sidebar's three link groups: online TV and radio, e-magazines and bookmarks.
class LinkGroupLists : public QObject
{
    Q_OBJECT
public:
    LinkGroupLists(ItemList *streams, ItemList *magazines, ItemList *bookmarks, QObject *parent = nullptr);

    ItemList *streams() const { return m_streams; }
    ItemList *magazines() const { return m_magazines; }
    ItemList *bookmarks() const { return m_bookmarks; }

private:
    ItemList *m_streams;
    ItemList *m_magazines;
    ItemList *m_bookmarks;
};
