#pragma once

#include <QLineEdit>

// A one-line edit whose text is limited in bytes of the ANSI code page, as the program's texts are: typing or
// pasting past the limit keeps what fits of the insertion, whole characters only.
class AnsiLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AnsiLineEdit(int maxBytes, QWidget *parent = nullptr);

    int maxBytes() const { return m_maxBytes; }

    // Bytes of a text in the ANSI code page.
    static int ansiBytes(const QString &text);
    // The longest start of the text (whole characters) that fits in maxBytes.
    static QString fitted(const QString &text, int maxBytes);

private:
    int m_maxBytes;
};
