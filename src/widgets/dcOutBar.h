#pragma once

// Module dcOutBar: the group bar (GroupBarBase -> StandardGroupBar -> GroupBar, GroupBarGroup,
// GroupCaptionEditor), the vertical item list (ItemListBase -> StandardItemList ->
// ItemList, ItemListItem, ScrollButton), the image lists they draw from, and the drag
// cursors "OUTDRAGMOVE", "OUTDRAGCOPY" and "OUTNODROP".

#include "widgets/DragCursors.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/OutBar.h"
#include "widgets/VertListView.h"
