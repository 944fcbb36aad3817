#include "kit/XPButtonStyle.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace {

class XPButtonStyle : public QProxyStyle
{
public:
    XPButtonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element != CE_PushButtonBevel)
            return QProxyStyle::drawControl(element, option, painter, widget);
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (!button)
            return;
        const bool enabled = option->state & State_Enabled;
        const bool down = option->state & (State_Sunken | State_On);
        const bool hot = enabled && (option->state & State_MouseOver);
        const bool isDefault = enabled && ((button->features & QStyleOptionButton::DefaultButton) ||
                                           (option->state & State_HasFocus));
        const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QLinearGradient face(r.topLeft(), r.bottomLeft());
        if (down) {
            face.setColorAt(0, QColor(226, 223, 214));
            face.setColorAt(1, QColor(242, 241, 238));
        } else {
            face.setColorAt(0, QColor(255, 255, 255));
            face.setColorAt(0.85, QColor(236, 235, 230));
            face.setColorAt(1, QColor(214, 208, 197));
        }
        painter->setPen(QPen(enabled ? QColor(0, 60, 116) : QColor(201, 199, 186), 1));
        painter->setBrush(face);
        painter->drawRoundedRect(r, 3, 3);
        if (hot || isDefault) {
            const QColor rim = hot ? QColor(248, 179, 48) : QColor(105, 130, 238);
            painter->setPen(QPen(rim, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
        }
        painter->restore();
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // The rims show the focus; a dotted rectangle drawn over them would only clutter the face.
        if (element == PE_FrameFocusRect && widget && widget->inherits("QPushButton"))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        widget->setAttribute(Qt::WA_Hover);
    }
};

} // namespace

namespace Kit {

QStyle *xpButtonStyle()
{
    static QPointer<XPButtonStyle> style;
    if (!style) {
        style = new XPButtonStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace Kit
