#include "kit/AnsiLineEdit.h"

#include "base/AnsiText.h"

#include <QValidator>

#include <algorithm>

namespace {

// Keeps the text within the limit by cutting the characters just before the cursor, which are the ones just
// typed or pasted; the line control takes the changed text over.
class AnsiByteLimit : public QValidator
{
public:
    AnsiByteLimit(int maxBytes, QObject *parent) : QValidator(parent), m_maxBytes(maxBytes) {}

    State validate(QString &input, int &pos) const override
    {
        if (AnsiLineEdit::ansiBytes(input) <= m_maxBytes)
            return Acceptable;
        pos = std::clamp(pos, 0, static_cast<int>(input.size()));
        const QString after = input.mid(pos);
        const int room = m_maxBytes - AnsiLineEdit::ansiBytes(after);
        if (room < 0) {
            input = AnsiLineEdit::fitted(input, m_maxBytes);
            pos = std::min(pos, static_cast<int>(input.size()));
            return Acceptable;
        }
        const QString before = AnsiLineEdit::fitted(input.left(pos), room);
        input = before + after;
        pos = static_cast<int>(before.size());
        return Acceptable;
    }

private:
    int m_maxBytes;
};

} // namespace

AnsiLineEdit::AnsiLineEdit(int maxBytes, QWidget *parent) : QLineEdit(parent), m_maxBytes(maxBytes)
{
    setValidator(new AnsiByteLimit(maxBytes, this));
}

int AnsiLineEdit::ansiBytes(const QString &text)
{
    return static_cast<int>(Ansi::fromUtf8(text.toStdString()).size());
}

QString AnsiLineEdit::fitted(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return {};
    const AnsiString ansi = Ansi::fromUtf8(text.toStdString());
    if (ansi.size() <= static_cast<std::size_t>(maxBytes))
        return text;
    // Count the whole characters that fit; each is one code point of the text.
    std::size_t bytes = 0;
    qsizetype chars = 0;
    while (bytes < ansi.size()) {
        const std::size_t len = Ansi::charLength(ansi, bytes);
        if (bytes + len > static_cast<std::size_t>(maxBytes))
            break;
        bytes += len;
        ++chars;
    }
    qsizetype cut = 0;
    for (qsizetype i = 0; i < chars && cut < text.size(); ++i)
        cut += text.at(cut).isHighSurrogate() && cut + 1 < text.size() && text.at(cut + 1).isLowSurrogate()
                   ? 2
                   : 1;
    return text.left(cut);
}
