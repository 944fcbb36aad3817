#pragma once

// The outlook bar: a group bar whose every group holds a vertical item list that takes its look from the bar.

#include "widgets/GroupBar.h"
#include "widgets/VertListView.h"

class GroupBar;

// The list in a group of a GroupBar. While a Parent flag is true the list follows the bar's value of that
// property; setting the property on the list to a different value clears the flag, setting the flag to true
// copies the bar's current value.
class ItemList : public StandardItemList
{
    Q_OBJECT
public:
    explicit ItemList(QWidget *parent = nullptr);

    // The bar that holds the list's group, if any.
    GroupBar *OutBar() const;

    bool ParentFlag(ListLook property) const;
    void setParentFlag(ListLook property, bool on);

    bool ParentBackGround() const { return ParentFlag(ListLook::BackGround); }
    void setParentBackGround(bool on) { setParentFlag(ListLook::BackGround, on); }
    bool ParentBackGroundMode() const { return ParentFlag(ListLook::BackGroundMode); }
    void setParentBackGroundMode(bool on) { setParentFlag(ListLook::BackGroundMode, on); }
    bool ParentDragEnabled() const { return ParentFlag(ListLook::DragEnabled); }
    void setParentDragEnabled(bool on) { setParentFlag(ListLook::DragEnabled, on); }
    bool ParentDragPlaceColor() const { return ParentFlag(ListLook::DragPlaceColor); }
    void setParentDragPlaceColor(bool on) { setParentFlag(ListLook::DragPlaceColor, on); }
    bool ParentGradientBeginColor() const { return ParentFlag(ListLook::GradientBeginColor); }
    void setParentGradientBeginColor(bool on) { setParentFlag(ListLook::GradientBeginColor, on); }
    bool ParentGradientEndColor() const { return ParentFlag(ListLook::GradientEndColor); }
    void setParentGradientEndColor(bool on) { setParentFlag(ListLook::GradientEndColor, on); }
    bool ParentHighlightColor() const { return ParentFlag(ListLook::HighlightColor); }
    void setParentHighlightColor(bool on) { setParentFlag(ListLook::HighlightColor, on); }
    bool ParentHighlightFontColor() const { return ParentFlag(ListLook::HighlightFontColor); }
    void setParentHighlightFontColor(bool on) { setParentFlag(ListLook::HighlightFontColor, on); }
    bool ParentHighlightSelection() const { return ParentFlag(ListLook::HighlightSelection); }
    void setParentHighlightSelection(bool on) { setParentFlag(ListLook::HighlightSelection, on); }
    bool ParentSelectionType() const { return ParentFlag(ListLook::SelectionType); }
    void setParentSelectionType(bool on) { setParentFlag(ListLook::SelectionType, on); }
    bool ParentSunkSelected() const { return ParentFlag(ListLook::SunkSelected); }
    void setParentSunkSelected(bool on) { setParentFlag(ListLook::SunkSelected, on); }
    bool ParentUseDblClick() const { return ParentFlag(ListLook::UseDblClick); }
    void setParentUseDblClick(bool on) { setParentFlag(ListLook::UseDblClick, on); }
    bool ParentWrapLineCount() const { return ParentFlag(ListLook::WrapLineCount); }
    void setParentWrapLineCount(bool on) { setParentFlag(ListLook::WrapLineCount, on); }

    // Takes the bar's value of one property (the flag stays as it is).
    void takeFromBar(ListLook property);

protected:
    void lookChanged(ListLook property) override;
    void doButtonClick(ItemListItem *item) override;
    void doHotTrackItem(ItemListItem *item) override;
    bool doExecuteItem(ItemListItem *item) override;
    QMenu *doPopupMenu(ItemListItem *item, QMenu *menu) override;
    void selectionChanged(ItemListItem *item) override;

private:
    unsigned m_parentFlags;
    bool m_takingFromBar = false;
};

// The group bar with lists: every group it creates gets a ItemList that fills it, and the
// list-look properties set here are handed to the lists that follow the bar.
class GroupBar : public StandardGroupBar
{
    Q_OBJECT
public:
    explicit GroupBar(QWidget *parent = nullptr);

    // The list of group i (nullptr when that group has none).
    ItemList *List(int groupIndex) const;

    QPixmap BackGround() const { return m_backGround; }
    void setBackGround(const QPixmap &bitmap);
    TBackGroundMode BackGroundMode() const { return m_backGroundMode; }
    void setBackGroundMode(TBackGroundMode mode);
    bool DragEnabled() const { return m_dragEnabled; }
    void setDragEnabled(bool on);
    QColor DragPlaceColor() const { return m_dragPlaceColor; }
    void setDragPlaceColor(const QColor &color);
    QColor GradientBeginColor() const { return m_gradientBegin; }
    void setGradientBeginColor(const QColor &color);
    QColor GradientEndColor() const { return m_gradientEnd; }
    void setGradientEndColor(const QColor &color);
    QColor HighlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor &color);
    QColor HighlightFontColor() const { return m_highlightFontColor; }
    void setHighlightFontColor(const QColor &color);
    bool HighlightSelection() const { return m_highlightSelection; }
    void setHighlightSelection(bool on);
    TSelectionType SelectionType() const { return m_selectionType; }
    void setSelectionType(TSelectionType type);
    bool SunkSelected() const { return m_sunkSelected; }
    void setSunkSelected(bool on);
    bool UseDblClick() const { return m_useDblClick; }
    void setUseDblClick(bool on);
    int WrapLineCount() const { return m_wrapLineCount; }
    void setWrapLineCount(int count);
    ImageList *LargeImages() const { return m_largeImages; }
    void setLargeImages(ImageList *images);
    ImageList *SmallImages() const { return m_smallImages; }
    void setSmallImages(ImageList *images);
    // With OneSelected, selecting an item in one group's list clears the selection of the other lists.
    bool OneSelected() const { return m_oneSelected; }
    void setOneSelected(bool on) { m_oneSelected = on; }
    // Handed to every list, for running item commands.
    void setShell(Platform::Shell *shell);

    // Events of the lists, raised after (or, for OnExecuteItem, before) the list's own; Sender is the list.
    std::function<void(QObject *Sender, ItemListItem *Item)> OnButtonClick;
    std::function<void(QObject *Sender, ItemListItem *Item, bool &Processed)> OnExecuteItem;
    std::function<void(QObject *Sender, ItemListItem *Item)> OnHotTrackItem;
    std::function<void(QObject *Sender, ItemListItem *Item, QMenu *&PopupMenu)> OnPopupMenu;

    // The value of a list-look property as the bar holds it, applied to a list.
    void applyTo(ItemList *list, ListLook property) const;

protected:
    void groupCreated(GroupBarGroup *group) override;

private:
    friend class ItemList;
    void handDown(ListLook property);
    std::vector<ItemList *> lists() const;
    void clearOtherSelections(ItemList *keep);

    QPixmap m_backGround;
    TBackGroundMode m_backGroundMode = bkmNone;
    bool m_dragEnabled = true;
    QColor m_dragPlaceColor = SystemColors::dkShadow3D();
    QColor m_gradientBegin = QColor(0, 0, 255);
    QColor m_gradientEnd = QColor(0, 0, 0);
    QColor m_highlightColor = SystemColors::btnFace();
    QColor m_highlightFontColor = SystemColors::btnText();
    bool m_highlightSelection = false;
    TSelectionType m_selectionType = stStandard;
    bool m_sunkSelected = false;
    bool m_useDblClick = false;
    int m_wrapLineCount = 1;
    QPointer<ImageList> m_largeImages;
    QPointer<ImageList> m_smallImages;
    bool m_oneSelected = false;
    Platform::Shell *m_shell = nullptr;
};
