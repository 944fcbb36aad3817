/*
 * Holds pixmaps all of the list's size, scaling any that differ without keeping aspect ratio. It
 * emits changed after each add or clear so that holders can re-arrange. Lookups and drawing ignore
 * indices outside the list.
 */
#include "widgets/ImageList.h"

#include <QPainter>

ImageList::ImageList(int width, int height, QObject *parent)
    : QObject(parent), m_width(width), m_height(height)
{}

int ImageList::add(const QPixmap &image)
{
    if (image.size() == QSize(m_width, m_height))
        m_images.append(image);
    else
        m_images.append(image.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    emit changed();
    return count() - 1;
}

void ImageList::clear()
{
    m_images.clear();
    emit changed();
}

QPixmap ImageList::image(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_images.at(index);
}

void ImageList::draw(QPainter &painter, int x, int y, int index) const
{
    if (index < 0 || index >= count())
        return;
    painter.drawPixmap(x, y, m_images.at(index));
}
