#pragma once

#include "base/AnsiText.h"

#include <QString>

// The bridge between the program's ANSI byte strings and Qt's text, used only at the edges (drawing a
// caption, text from or to another program).
inline QString qtText(std::string_view ansi)
{
    const std::string utf8 = Ansi::toUtf8(ansi);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline AnsiString ansiText(const QString &text)
{
    return Ansi::fromUtf8(text.toStdString());
}

// UTF-8 source literals and error texts as QString.
inline QString u8q(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
