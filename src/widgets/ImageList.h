#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

class QPainter;

// Icons of one size, addressed by index from 0, shared by several lists. Controls that hold one watch its
// destruction and forget it.
class ImageList : public QObject
{
    Q_OBJECT
public:
    ImageList(int width, int height, QObject *parent = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return static_cast<int>(m_images.size()); }

    // Appends an icon (scaled to the list's size when it differs) and returns its index.
    int add(const QPixmap &image);
    void clear();
    QPixmap image(int index) const;

    // Draws icon `index` with its top-left corner at (x, y); an index outside the list draws nothing.
    void draw(QPainter &painter, int x, int y, int index) const;

signals:
    void changed();

private:
    int m_width;
    int m_height;
    QList<QPixmap> m_images;
};
