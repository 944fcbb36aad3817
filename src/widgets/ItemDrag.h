#pragma once

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <string>

class DragHoverSite;
class ItemList;
class ItemListItem;

// The drag of an item: follows the pointer over the window until the button is released, Esc is pressed or
// the right button cancels it. It watches every mouse and key event of the application meanwhile, as a
// capture.
class ItemDrag : public QObject
{
public:
    ItemDrag(ItemList *source, ItemListItem *item) : m_source(source), m_item(item) {}

    // Loads the cursors; raises "Error loading cursor" when one is missing.
    void start();
    bool active() const { return m_active; }
    ItemListItem *item() const { return m_item; }
    std::string cursorName() const { return m_active ? m_cursorName : std::string(); }

    void moveTo(const QPoint &global, bool copy);
    void drop(const QPoint &global, bool copy);
    void finish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool track(QEvent *event);
    void showCursor(int which);

    QPointer<ItemList> m_source;
    ItemListItem *m_item;
    QPointer<ItemList> m_target;
    DragHoverSite *m_site = nullptr;
    QPointer<QWidget> m_siteWidget;
    QCursor m_cursors[3];
    std::string m_cursorName;
    QPoint m_lastGlobal;
    bool m_copy = false;
    bool m_active = false;
    bool m_cursorSet = false;
};
