#pragma once

// The look of the item lists that a group bar hands down to the lists in its groups: the same properties,
// with the same defaults, on the bar and on every list.

#include "widgets/ImageList.h"
#include "widgets/ItemListLayout.h"
#include "widgets/SystemColors.h"

#include <QPixmap>
#include <QPointer>

enum class BorderStyle { None, Single };
enum class BackgroundMode { None, HorizontalGradient, VerticalGradient, Center, Stretch, Tile };
// Only Icon and SmallIcon are shown; the others are refused by the list.
enum class ViewStyle { Icon, SmallIcon, List, Report };
using SelectionType = ItemListLayout::SelectionType;

class ItemListLook
{
public:
    // The properties, in the order the bar hands them down.
    enum class Property {
        Background,
        BackgroundMode,
        DragEnabled,
        DragPlaceColor,
        GradientBeginColor,
        GradientEndColor,
        HighlightColor,
        HighlightFontColor,
        HighlightSelection,
        SelectionType,
        SunkSelected,
        UseDoubleClick,
        WrapLineCount,
        LargeImages,
        SmallImages,
    };
    static constexpr int kPropertyCount = static_cast<int>(Property::SmallImages) + 1;

    virtual ~ItemListLook() = default;

    QPixmap background() const { return m_background; }
    void setBackground(const QPixmap &bitmap);
    BackgroundMode backgroundMode() const { return m_backgroundMode; }
    void setBackgroundMode(BackgroundMode mode);
    // An item can be dragged to another place or list.
    bool dragEnabled() const { return m_dragEnabled; }
    void setDragEnabled(bool on);
    // Colour of the drop marker.
    QColor dragPlaceColor() const { return m_dragPlaceColor; }
    void setDragPlaceColor(const QColor &color);
    QColor gradientBeginColor() const { return m_gradientBegin; }
    void setGradientBeginColor(const QColor &color);
    QColor gradientEndColor() const { return m_gradientEnd; }
    void setGradientEndColor(const QColor &color);
    // Fill of a framed item and colour of its caption while highlightSelection() is on.
    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor &color);
    QColor highlightFontColor() const { return m_highlightFontColor; }
    void setHighlightFontColor(const QColor &color);
    bool highlightSelection() const { return m_highlightSelection; }
    void setHighlightSelection(bool on);
    // Standard frames the icon, Expanded the whole row.
    SelectionType selectionType() const { return m_selectionType; }
    void setSelectionType(SelectionType type);
    // The selected item keeps a pushed frame.
    bool sunkSelected() const { return m_sunkSelected; }
    void setSunkSelected(bool on);
    // An item runs on a double click instead of a click.
    bool useDoubleClick() const { return m_useDoubleClick; }
    void setUseDoubleClick(bool on);
    // Caption lines with large icons; below 1 raises "Invalid property value".
    int wrapLineCount() const { return m_wrapLineCount; }
    void setWrapLineCount(int count);
    // Icons for the two view styles; a destroyed image list is forgotten.
    ImageList *largeImages() const { return m_largeImages; }
    void setLargeImages(ImageList *images);
    ImageList *smallImages() const { return m_smallImages; }
    void setSmallImages(ImageList *images);

    // Sets one property to the value another look holds.
    void copyLook(const ItemListLook &from, Property property);

protected:
    // A property took a new value through its setter.
    virtual void lookChanged(Property property) = 0;

private:
    template <typename T> void assign(T &member, const T &value, Property property);

    QPixmap m_background;
    BackgroundMode m_backgroundMode = BackgroundMode::None;
    bool m_dragEnabled = true;
    QColor m_dragPlaceColor = SystemColors::kDkShadow3D;
    QColor m_gradientBegin = QColor(0, 0, 255);
    QColor m_gradientEnd = QColor(0, 0, 0);
    QColor m_highlightColor = SystemColors::btnFace();
    QColor m_highlightFontColor = SystemColors::kBtnText;
    bool m_highlightSelection = false;
    SelectionType m_selectionType = SelectionType::Standard;
    bool m_sunkSelected = false;
    bool m_useDoubleClick = false;
    int m_wrapLineCount = 1;
    QPointer<ImageList> m_largeImages;
    QPointer<ImageList> m_smallImages;
};
