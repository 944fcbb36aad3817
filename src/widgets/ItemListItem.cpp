/*
 * Keeps one item's content and client rectangles, and passes each change back to the owning list.
 * A caption change goes to the list's itemChanged(); an image index change repaints only the
 * item's row. Index, selection, visibility and caption editing ask the list. copyContentFrom()
 * leaves the list, rectangles and line count of the target as they are, and moveBy() shifts the
 * three rectangles without measuring again.
 */
#include "widgets/ItemListItem.h"

#include "widgets/ItemList.h"

// An equal caption does nothing, so the list hears of real changes only.
void ItemListItem::setCaption(const AnsiString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    m_list->itemChanged(this);
}

void ItemListItem::setImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    m_list->updateItem(this);
}

// There is no equality check here, unlike setImageIndex(), so setting the same value still
// repaints the row.
void ItemListItem::setHotImageIndex(int index)
{
    m_hotImageIndex = index;
    m_list->updateItem(this);
}

void ItemListItem::setSelectedImageIndex(int index)
{
    m_selectedImageIndex = index;
    m_list->updateItem(this);
}

int ItemListItem::index() const
{
    return m_list->indexOf(this);
}

bool ItemListItem::isSelected() const
{
    return m_list->selectedItem() == this;
}

// Deselecting clears the selection only when this item holds it, so another item's selection is
// never touched.
void ItemListItem::setSelected(bool selected)
{
    if (selected)
        m_list->setSelectedItem(this);
    else if (isSelected())
        m_list->setSelectedItem(nullptr);
}

void ItemListItem::makeVisible()
{
    m_list->makeVisible(this);
}

void ItemListItem::editCaption()
{
    m_list->editCaption(this);
}

void ItemListItem::copyContentFrom(const ItemListItem &other)
{
    m_caption = other.m_caption;
    m_imageIndex = other.m_imageIndex;
    m_hotImageIndex = other.m_hotImageIndex;
    m_selectedImageIndex = other.m_selectedImageIndex;
    m_overlayIndex = other.m_overlayIndex;
    m_stateIndex = other.m_stateIndex;
    m_data = other.m_data;
    m_subCaptions = other.m_subCaptions;
    m_command = other.m_command;
    m_parameters = other.m_parameters;
    onClicked = other.onClicked;
}

void ItemListItem::moveBy(int dy)
{
    m_bounds.translate(0, dy);
    m_icon.translate(0, dy);
    m_label.translate(0, dy);
}
