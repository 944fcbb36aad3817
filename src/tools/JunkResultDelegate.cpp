/*
 * Paints result lines without the style's item drawing. Each paint fills the highlight, draws the
 * name, size and folder roles into the header's sections, then adds the focus frame. Each row is
 * as wide as the header and one font height plus 4 pixels tall.
 */
#include "tools/JunkResultDelegate.h"

#include "tools/JunkResultModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>

namespace {

constexpr int kPadding = 4;

} // namespace

JunkResultDelegate::JunkResultDelegate(QHeaderView *header, QObject *parent)
    : QStyledItemDelegate(parent), m_header(header)
{}

void JunkResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    // The selection looks the same with and without focus.
    const QPalette &palette = option.palette;
    if (selected)
        painter->fillRect(option.rect, palette.brush(QPalette::Active, QPalette::Highlight));
    // The Active group is used for the text as well, matching the highlight fill.
    painter->setPen(palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);

    const int roles[] = {JunkResultModel::NameRole, JunkResultModel::SizeRole, JunkResultModel::FolderRole};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft};
    for (int column = 0; column < 3; ++column) {
        // A cell starts at its section's position plus 4 and is 8 narrower than the section. For
        // example, a 60-pixel section at 100 gives text from 104, 52 wide.
        const QRect cell(option.rect.x() + m_header->sectionPosition(column) + kPadding, option.rect.y(),
                         m_header->sectionSize(column) - 2 * kPadding, option.rect.height());
        // A section of 8 pixels or less leaves no room, so its text is skipped.
        if (cell.width() <= 0)
            continue;
        const QString text =
            option.fontMetrics.elidedText(index.data(roles[column]).toString(), Qt::ElideRight, cell.width());
        painter->drawText(cell, int(alignments[column] | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(option.widget);
        focus.rect = option.rect;
        // The focus frame takes the colour behind it, highlight or base, from whether the line is
        // selected.
        focus.backgroundColor = palette.color(selected ? QPalette::Highlight : QPalette::Base);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

QSize JunkResultDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {m_header->length(), option.fontMetrics.height() + 4};
}
