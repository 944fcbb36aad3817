#include "widgets/OutBar.h"

#include "widgets/ImageList.h"

namespace {

unsigned flagBit(ListLook property)
{
    return 1u << static_cast<unsigned>(property);
}

constexpr ListLook kAllLooks[] = {
    ListLook::BackGround,     ListLook::BackGroundMode,     ListLook::DragEnabled,
    ListLook::DragPlaceColor, ListLook::GradientBeginColor, ListLook::GradientEndColor,
    ListLook::HighlightColor, ListLook::HighlightFontColor, ListLook::HighlightSelection,
    ListLook::SelectionType,  ListLook::SunkSelected,       ListLook::UseDblClick,
    ListLook::WrapLineCount,
};

} // namespace

TDCOutBarVertListView *TDCOutBarGroup::List() const
{
    return findChild<TDCOutBarVertListView *>(QString(), Qt::FindDirectChildrenOnly);
}

// ---------------------------------------------------------------------------------------------------------
// The list in a group

TDCOutBarVertListView::TDCOutBarVertListView(QWidget *parent) : TDCVertListView(parent)
{
    m_parentFlags = 0;
    for (ListLook property : kAllLooks)
        m_parentFlags |= flagBit(property);
    setBorderStyle(bsNone);
}

TDCOutBar *TDCOutBarVertListView::OutBar() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *bar = qobject_cast<TDCOutBar *>(w))
            return bar;
    }
    return nullptr;
}

bool TDCOutBarVertListView::ParentFlag(ListLook property) const
{
    return (m_parentFlags & flagBit(property)) != 0;
}

void TDCOutBarVertListView::setParentFlag(ListLook property, bool on)
{
    if (on)
        m_parentFlags |= flagBit(property);
    else
        m_parentFlags &= ~flagBit(property);
    if (on)
        takeFromBar(property);
}

void TDCOutBarVertListView::takeFromBar(ListLook property)
{
    TDCOutBar *bar = OutBar();
    if (!bar)
        return;
    m_takingFromBar = true;
    try {
        bar->applyTo(this, property);
    } catch (...) {
        m_takingFromBar = false;
        throw;
    }
    m_takingFromBar = false;
}

void TDCOutBarVertListView::lookChanged(ListLook property)
{
    // A value set on the list itself ends following the bar.
    if (!m_takingFromBar)
        m_parentFlags &= ~flagBit(property);
    TDCVertListView::lookChanged(property);
}

void TDCOutBarVertListView::doButtonClick(TDCVertListItem *item)
{
    QPointer<TDCOutBarVertListView> self(this);
    TDCVertListView::doButtonClick(item);
    if (!self || Items().IndexOf(item) < 0)
        return;
    if (TDCOutBar *bar = OutBar(); bar && bar->OnButtonClick)
        bar->OnButtonClick(this, item);
}

void TDCOutBarVertListView::doHotTrackItem(TDCVertListItem *item)
{
    TDCVertListView::doHotTrackItem(item);
    if (TDCOutBar *bar = OutBar(); bar && bar->OnHotTrackItem)
        bar->OnHotTrackItem(this, item);
}

bool TDCOutBarVertListView::doExecuteItem(TDCVertListItem *item)
{
    if (TDCOutBar *bar = OutBar(); bar && bar->OnExecuteItem) {
        bool processed = false;
        bar->OnExecuteItem(this, item, processed);
        if (processed)
            return true;
    }
    return TDCVertListView::doExecuteItem(item);
}

QMenu *TDCOutBarVertListView::doPopupMenu(TDCVertListItem *item, QMenu *menu)
{
    if (TDCOutBar *bar = OutBar(); bar && bar->OnPopupMenu) {
        bar->OnPopupMenu(this, item, menu);
        return menu;
    }
    return TDCVertListView::doPopupMenu(item, menu);
}

void TDCOutBarVertListView::selectionChanged(TDCVertListItem *item)
{
    if (!item)
        return;
    if (TDCOutBar *bar = OutBar(); bar && bar->OneSelected())
        bar->clearOtherSelections(this);
}

// ---------------------------------------------------------------------------------------------------------
// The bar

TDCOutBar::TDCOutBar(QWidget *parent) : TDCGroupBar(parent) {}

TDCOutBarVertListView *TDCOutBar::List(int groupIndex) const
{
    return Groups().Items(groupIndex)->List();
}

void TDCOutBar::groupCreated(TDCOutBarGroup *group)
{
    auto *list = new TDCOutBarVertListView(group);
    group->fillWith(list);
    list->setColor(SystemColors::btnShadow());
    list->setFontColor(SystemColors::window());
    for (ListLook property : kAllLooks)
        list->takeFromBar(property);
    list->setLargeImages(m_largeImages);
    list->setSmallImages(m_smallImages);
    list->setShell(m_shell);
}

std::vector<TDCOutBarVertListView *> TDCOutBar::lists() const
{
    std::vector<TDCOutBarVertListView *> result;
    for (int i = 0; i < Groups().Count(); ++i) {
        for (TDCOutBarVertListView *list : Groups().Items(i)->findChildren<TDCOutBarVertListView *>())
            result.push_back(list);
    }
    return result;
}

void TDCOutBar::handDown(ListLook property)
{
    for (TDCOutBarVertListView *list : lists()) {
        if (list->ParentFlag(property))
            list->takeFromBar(property);
    }
}

void TDCOutBar::clearOtherSelections(TDCOutBarVertListView *keep)
{
    for (TDCOutBarVertListView *list : lists()) {
        if (list != keep)
            list->setSelected(nullptr);
    }
}

void TDCOutBar::applyTo(TDCOutBarVertListView *list, ListLook property) const
{
    switch (property) {
    case ListLook::BackGround:
        list->setBackGround(m_backGround);
        break;
    case ListLook::BackGroundMode:
        list->setBackGroundMode(m_backGroundMode);
        break;
    case ListLook::DragEnabled:
        list->setDragEnabled(m_dragEnabled);
        break;
    case ListLook::DragPlaceColor:
        list->setDragPlaceColor(m_dragPlaceColor);
        break;
    case ListLook::GradientBeginColor:
        list->setGradientBeginColor(m_gradientBegin);
        break;
    case ListLook::GradientEndColor:
        list->setGradientEndColor(m_gradientEnd);
        break;
    case ListLook::HighlightColor:
        list->setHighlightColor(m_highlightColor);
        break;
    case ListLook::HighlightFontColor:
        list->setHighlightFontColor(m_highlightFontColor);
        break;
    case ListLook::HighlightSelection:
        list->setHighlightSelection(m_highlightSelection);
        break;
    case ListLook::SelectionType:
        list->setSelectionType(m_selectionType);
        break;
    case ListLook::SunkSelected:
        list->setSunkSelected(m_sunkSelected);
        break;
    case ListLook::UseDblClick:
        list->setUseDblClick(m_useDblClick);
        break;
    case ListLook::WrapLineCount:
        list->setWrapLineCount(m_wrapLineCount);
        break;
    }
}

void TDCOutBar::setBackGround(const QPixmap &bitmap)
{
    m_backGround = bitmap;
    handDown(ListLook::BackGround);
}

void TDCOutBar::setBackGroundMode(TBackGroundMode mode)
{
    m_backGroundMode = mode;
    handDown(ListLook::BackGroundMode);
}

void TDCOutBar::setDragEnabled(bool on)
{
    m_dragEnabled = on;
    handDown(ListLook::DragEnabled);
}

void TDCOutBar::setDragPlaceColor(const QColor &color)
{
    m_dragPlaceColor = color;
    handDown(ListLook::DragPlaceColor);
}

void TDCOutBar::setGradientBeginColor(const QColor &color)
{
    m_gradientBegin = color;
    handDown(ListLook::GradientBeginColor);
}

void TDCOutBar::setGradientEndColor(const QColor &color)
{
    m_gradientEnd = color;
    handDown(ListLook::GradientEndColor);
}

void TDCOutBar::setHighlightColor(const QColor &color)
{
    m_highlightColor = color;
    handDown(ListLook::HighlightColor);
}

void TDCOutBar::setHighlightFontColor(const QColor &color)
{
    m_highlightFontColor = color;
    handDown(ListLook::HighlightFontColor);
}

void TDCOutBar::setHighlightSelection(bool on)
{
    m_highlightSelection = on;
    handDown(ListLook::HighlightSelection);
}

void TDCOutBar::setSelectionType(TSelectionType type)
{
    m_selectionType = type;
    handDown(ListLook::SelectionType);
}

void TDCOutBar::setSunkSelected(bool on)
{
    m_sunkSelected = on;
    handDown(ListLook::SunkSelected);
}

void TDCOutBar::setUseDblClick(bool on)
{
    m_useDblClick = on;
    handDown(ListLook::UseDblClick);
}

void TDCOutBar::setWrapLineCount(int count)
{
    ListLayout::checkWrapLineCount(count);
    m_wrapLineCount = count;
    handDown(ListLook::WrapLineCount);
}

void TDCOutBar::setLargeImages(TImageList *images)
{
    m_largeImages = images;
    for (TDCOutBarVertListView *list : lists())
        list->setLargeImages(images);
}

void TDCOutBar::setSmallImages(TImageList *images)
{
    m_smallImages = images;
    for (TDCOutBarVertListView *list : lists())
        list->setSmallImages(images);
}

void TDCOutBar::setShell(Platform::Shell *shell)
{
    m_shell = shell;
    for (TDCOutBarVertListView *list : lists())
        list->setShell(shell);
}
