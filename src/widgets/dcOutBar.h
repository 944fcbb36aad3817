#pragma once

// Module dcOutBar: the group bar (TCustomDCGroupBar -> TDCGroupBar -> TDCOutBar, TDCOutBarGroup,
// TDCOutBarGroupEdit), the vertical item list (TCustomDCListViewEx -> TDCVertListView ->
// TDCOutBarVertListView, TDCVertListItem, TDCScrollButton), the image lists they draw from, and the drag
// cursors "OUTDRAGMOVE", "OUTDRAGCOPY" and "OUTNODROP".

#include "widgets/DragCursors.h"
#include "widgets/GroupBar.h"
#include "widgets/ImageList.h"
#include "widgets/OutBar.h"
#include "widgets/VertListView.h"
