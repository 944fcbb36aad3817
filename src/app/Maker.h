#pragma once

#include <QString>

// The maker of the program and where to reach them. The addresses use the reserved example domain until the
// studio has addresses of its own.
namespace Maker {

inline QString studio()
{
    return QStringLiteral("Orvane电脑工作室");
}
inline QString copyrightLine()
{
    return QStringLiteral("Copyright © 2005 Orvane");
}
inline QString author()
{
    return QStringLiteral("作者：林晓帆");
}
inline QString mailAddress()
{
    return QStringLiteral("lumatrel@orvane.example");
}
inline QString webSite()
{
    return QStringLiteral("http://www.orvane.example/");
}

// A new mail to the author with a subject.
inline QString mailTo(const QString &subject)
{
    return QStringLiteral("mailto:") + mailAddress() + QStringLiteral("?subject=") + subject;
}

} // namespace Maker
