#pragma once

#include <QList>
#include <QPixmap>

// The sidebar's pictures, drawn rather than shipped as files.
namespace SidebarArt {

// The 16 x 16 icons shared by the lists and the context menu: 0 list item, 1 contact the
// author, 2 download, 3 about.
QList<QPixmap> icons();

// The 89 x 111 picture of the info page and the About window.
QPixmap infoPicture();

} // namespace SidebarArt
