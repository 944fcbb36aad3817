#pragma once

class QPoint;

// A control that reacts to an item drag passing over it (the group bar opens the group under the pointer).
class DragHoverSite
{
public:
    virtual ~DragHoverSite() = default;
    // The drag is over the control at a screen point; true when the control accepts it there.
    virtual bool itemDragHover(const QPoint &globalPos) = 0;
    // The drag left the control or ended.
    virtual void itemDragLeave() = 0;
};
