#pragma once

#include <QCursor>
#include <string>

// The cursor resources of the item drag: move, copy (Ctrl held) and no-drop. The module registers its own
// drawn cursors under these names the first time one is asked for.
namespace DragCursors {

inline constexpr const char *kMove = "OUTDRAGMOVE";
inline constexpr const char *kCopy = "OUTDRAGCOPY";
inline constexpr const char *kNoDrop = "OUTNODROP";
inline constexpr const char *kErrorLoadingCursor = "Error loading cursor";

// The cursor registered under a name; raises "Error loading cursor" when there is none.
QCursor load(const std::string &name);

void registerCursor(const std::string &name, const QCursor &cursor);
void removeCursor(const std::string &name);
// Registers the three drawn cursors again (after one was removed or replaced).
void registerDefaults();

} // namespace DragCursors
