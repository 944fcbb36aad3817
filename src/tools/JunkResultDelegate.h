#pragma once

#include <QStyledItemDelegate>

class QHeaderView;

// Paints a result line as three columns placed by the list's header: name left, size right, folder left.
class JunkResultDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    JunkResultDelegate(QHeaderView *header, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QHeaderView *m_header;
};
