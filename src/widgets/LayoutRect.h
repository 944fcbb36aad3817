#pragma once

// Between the pure layout's rectangles (exclusive right and bottom edges) and Qt's.

#include "widgets/GroupBarLayout.h"

#include <QRect>

inline GroupBarLayout::Rect layoutRect(const QRect &r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

inline QRect qtRect(const GroupBarLayout::Rect &r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}
