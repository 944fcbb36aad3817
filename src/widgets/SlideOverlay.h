#pragma once

#include "widgets/GroupBarLayout.h"

#include <QPixmap>
#include <QWidget>
#include <vector>

// The picture of a group bar's changing area while a group slides open: the composed picture with the
// current frame's copies over it.
class SlideOverlay : public QWidget
{
public:
    explicit SlideOverlay(QWidget *parent);

    QPixmap composed;
    int areaHeight = 0;
    int areaTop = 0;
    std::vector<GroupBarLayout::FrameCopy> copies;

protected:
    void paintEvent(QPaintEvent *event) override;
};
