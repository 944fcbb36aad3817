#pragma once

// Texts for typing tests and the typing benchmark, the same on every run.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace TypingTexts {

inline std::string toUtf8(const std::u32string &text)
{
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline const std::u32string kAsciiPool =
    U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,.;:!?-()'\"/@#$%&*+=<>[]{}_~`^|\\";

// Characters a US keymap lacks besides the hanzi: full-width punctuation, Latin-1 and a few others.
inline const std::u32string kOtherPool = U"，。！？、；：“”（）éüßñçö€©°";

// `length` characters with `distinctHanzi` different Chinese characters (each at least once, more than a
// keymap has spare keycodes), ASCII and other characters, shuffled; no blank at either end.
inline std::u32string mixedText(std::size_t length = 1000, std::size_t distinctHanzi = 200)
{
    std::mt19937 random(20050415);
    std::vector<char32_t> hanzi;
    for (std::size_t i = 0; i < distinctHanzi; ++i)
        hanzi.push_back(char32_t(0x4E00 + (i * 97) % 20902));
    std::u32string text(hanzi.begin(), hanzi.end());
    const std::size_t hanziCount = length * 55 / 100;
    while (text.size() < hanziCount)
        text += hanzi[random() % hanzi.size()];
    for (std::size_t i = 0; i < length / 20; ++i)
        text += kOtherPool[random() % kOtherPool.size()];
    while (text.size() < length)
        text += kAsciiPool[random() % kAsciiPool.size()];
    std::shuffle(text.begin(), text.end(), random);
    for (char32_t *end : {&text.front(), &text.back()}) {
        if (*end == U' ')
            *end = U'x';
    }
    return text;
}

// `length` printable ASCII characters, upper and lower case; no blank at either end.
inline std::u32string asciiText(std::size_t length = 1000)
{
    std::mt19937 random(1504);
    std::u32string text;
    while (text.size() < length)
        text += kAsciiPool[random() % kAsciiPool.size()];
    text.front() = U'A';
    text.back() = U'z';
    return text;
}

} // namespace TypingTexts
