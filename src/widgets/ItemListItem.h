#pragma once

#include "base/AnsiText.h"

#include <QRect>
#include <functional>
#include <vector>

class ItemList;

// One item of an item list: caption and icon, plus what a drag carries along to another list.
class ItemListItem
{
public:
    ItemListItem(const ItemListItem &) = delete;
    ItemListItem &operator=(const ItemListItem &) = delete;

    // The caption in the ANSI code page; a change shows at once.
    AnsiString caption() const { return m_caption; }
    void setCaption(const AnsiString &caption);
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    // The image while the item is hot, and while it is selected; -1: the image index.
    int hotImageIndex() const { return m_hotImageIndex; }
    void setHotImageIndex(int index);
    int selectedImageIndex() const { return m_selectedImageIndex; }
    void setSelectedImageIndex(int index);
    int overlayIndex() const { return m_overlayIndex; }
    void setOverlayIndex(int index) { m_overlayIndex = index; }
    int stateIndex() const { return m_stateIndex; }
    void setStateIndex(int index) { m_stateIndex = index; }
    void *data() const { return m_data; }
    void setData(void *data) { m_data = data; }
    const std::vector<AnsiString> &subCaptions() const { return m_subCaptions; }
    void setSubCaptions(const std::vector<AnsiString> &subCaptions) { m_subCaptions = subCaptions; }
    // Opened through the shell with its parameters when the item is executed.
    AnsiString command() const { return m_command; }
    void setCommand(const AnsiString &command) { m_command = command; }
    AnsiString parameters() const { return m_parameters; }
    void setParameters(const AnsiString &parameters) { m_parameters = parameters; }
    // The item's own click notification, raised before the list's onItemClicked.
    std::function<void(ItemListItem *item)> onClicked;

    ItemList *list() const { return m_list; }
    int index() const;
    bool isSelected() const;
    void setSelected(bool selected);
    void makeVisible();
    void editCaption();

    // Where the list placed it, in the list's client coordinates.
    QRect displayRect() const { return m_bounds; }
    QRect iconRect() const { return m_icon; }
    QRect labelRect() const { return m_label; }

private:
    friend class ItemList;
    explicit ItemListItem(ItemList *list) : m_list(list) {}
    // Everything but the place, as a dropped copy carries it.
    void copyContentFrom(const ItemListItem &other);
    void moveBy(int dy);

    ItemList *m_list;
    AnsiString m_caption;
    int m_imageIndex = -1;
    int m_hotImageIndex = -1;
    int m_selectedImageIndex = -1;
    int m_overlayIndex = -1;
    int m_stateIndex = -1;
    void *m_data = nullptr;
    std::vector<AnsiString> m_subCaptions;
    AnsiString m_command;
    AnsiString m_parameters;
    QRect m_bounds;
    QRect m_icon;
    QRect m_label;
    int m_lines = 1;
};
