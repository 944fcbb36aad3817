/*
 * Defines the kit's fixed palette and its "宋体" font, along with the fallback families used when
 * that name is not installed.
 */
#include "kit/KitStyle.h"

#include <QFontDatabase>
#include <QStringList>

namespace KitStyle {
namespace {

const QString kSongTi = QStringLiteral("宋体");

} // namespace

void installFontSubstitutions()
{
    // The listed families are tried in order when "宋体" itself cannot be matched.
    QFont::insertSubstitutions(kSongTi, {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                                         QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("DejaVu Sans")});
}

QFont songTi(int pixelSize, bool bold)
{
    QFont font(kSongTi);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Asks for antialiased glyphs when the matched font offers them.
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QColor faceColor() { return QColor(236, 233, 216); }
QColor frameColor() { return QColor(0, 45, 150); }
QColor captionTop() { return QColor(61, 149, 255); }
QColor captionBottom() { return QColor(0, 78, 222); }
QColor balloonFill() { return QColor(255, 255, 225); }
QColor flatBorder() { return QColor(28, 81, 128); }
QColor flatHot() { return QColor(248, 179, 48); }

} // namespace KitStyle
