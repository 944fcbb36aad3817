#include "kit/XPMenu.h"

#include "kit/KitStyle.h"

#include <QLinearGradient>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

constexpr int kTextGap = 8;   // from the band to the caption
constexpr int kRightGap = 20; // after the caption (room for a submenu arrow)

class XPMenuStyle : public QProxyStyle
{
public:
    XPMenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_MenuPanelWidth:
            return 1;
        case PM_MenuHMargin:
            return 1;
        case PM_MenuVMargin:
            return 1;
        case PM_SmallIconSize:
            return 16;
        case PM_MenuDesktopFrameWidth:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (type != CT_MenuItem)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (!item)
            return size;
        if (item->menuItemType == QStyleOptionMenuItem::Separator)
            return QSize(XPMenu::kBandWidth + kTextGap, XPMenu::kSeparatorHeight);
        const QFontMetrics fm(item->font);
        QString text = item->text;
        int shortcutWidth = 0;
        if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
            shortcutWidth = fm.horizontalAdvance(text.mid(tab + 1)) + 16;
            text.truncate(tab);
        }
        const int width = XPMenu::kBandWidth + kTextGap +
                          fm.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + shortcutWidth +
                          kRightGap;
        return QSize(width, XPMenu::kItemHeight);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        switch (element) {
        case PE_PanelMenu:
            painter->fillRect(option->rect, Qt::white);
            drawBand(painter, option->rect, option->rect);
            return;
        case PE_FrameMenu:
            painter->setPen(XPMenu::frameColor());
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_MenuEmptyArea) {
            painter->fillRect(option->rect, Qt::white);
            if (widget)
                drawBand(painter, option->rect, widget->rect().adjusted(1, 1, -1, -1));
            return;
        }
        if (element != CE_MenuItem)
            return QProxyStyle::drawControl(element, option, painter, widget);
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (!item)
            return;
        const QRect r = item->rect;
        painter->save();
        painter->fillRect(r, Qt::white);
        drawBand(painter, r, r);

        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            painter->setPen(QColor(166, 166, 166));
            const int y = r.top() + r.height() / 2;
            painter->drawLine(r.left() + XPMenu::kBandWidth + kTextGap, y, r.right() - 1, y);
            painter->restore();
            return;
        }

        const bool enabled = item->state & State_Enabled;
        const bool selected = (item->state & State_Selected) && enabled;
        if (selected) {
            const QRect hi = r.adjusted(1, 0, -2, -1);
            painter->fillRect(hi, XPMenu::highlightFill());
            painter->setPen(XPMenu::highlightFrame());
            painter->drawRect(hi);
        }

        const QRect band(r.left(), r.top(), XPMenu::kBandWidth, r.height());
        if (!item->icon.isNull()) {
            const qreal dpr = painter->device()->devicePixelRatio();
            const QPixmap pixmap =
                item->icon.pixmap(QSize(16, 16), dpr, enabled ? QIcon::Normal : QIcon::Disabled);
            const QRect iconRect(band.center().x() - 7, band.center().y() - 7, 16, 16);
            painter->drawPixmap(iconRect, pixmap);
        } else if (item->checked) {
            painter->setPen(QPen(enabled ? Qt::black : Qt::gray, 2));
            const QPoint c = band.center();
            painter->drawPolyline(QPolygon({c + QPoint(-4, 0), c + QPoint(-1, 3), c + QPoint(4, -3)}));
        }

        QString text = item->text;
        QString shortcut;
        if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
            shortcut = text.mid(tab + 1);
            text.truncate(tab);
        }
        painter->setFont(item->font);
        painter->setPen(enabled ? QColor(0, 0, 0) : QColor(141, 141, 141));
        const QRect textRect = r.adjusted(XPMenu::kBandWidth + kTextGap, 0, -kRightGap, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
        if (!shortcut.isEmpty())
            painter->drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, shortcut);
        if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(enabled ? QColor(0, 0, 0) : QColor(141, 141, 141));
            const int x = r.right() - 10;
            const int y = r.center().y();
            painter->drawPolygon(QPolygon({QPoint(x, y - 4), QPoint(x + 4, y), QPoint(x, y + 4)}));
        }
        painter->restore();
    }

private:
    // The icon band, drawn in the part of `area` that it covers; `bounds` is the rectangle whose left edge
    // the band starts at.
    static void drawBand(QPainter *painter, const QRect &area, const QRect &bounds)
    {
        const QRect band = QRect(bounds.left(), area.top(), XPMenu::kBandWidth, area.height()) & area;
        if (band.isEmpty())
            return;
        QLinearGradient gradient(bounds.left(), 0, bounds.left() + XPMenu::kBandWidth - 1, 0);
        gradient.setColorAt(0, QColor(255, 255, 255));
        gradient.setColorAt(1, XPMenu::bandColor());
        painter->fillRect(band, gradient);
    }
};

} // namespace

XPMenu::XPMenu(QWidget *parent) : QMenu(parent)
{
    // One style for every menu, living as long as the application.
    static QPointer<XPMenuStyle> style;
    if (!style) {
        style = new XPMenuStyle;
        style->setParent(QCoreApplication::instance());
    }
    setStyle(style);
    setFont(KitStyle::songTi(12));
}

QColor XPMenu::bandColor()
{
    return QColor(212, 208, 200);
}
QColor XPMenu::highlightFill()
{
    return QColor(193, 210, 238);
}
QColor XPMenu::highlightFrame()
{
    return QColor(49, 106, 197);
}
QColor XPMenu::frameColor()
{
    return QColor(102, 102, 102);
}
