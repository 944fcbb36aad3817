/*
 * Builds the address table for the bookmarks and streams lists. Each address item starts with its
 * built-in target, and links-file text, read by section and key, replaces that target only when
 * the value passes isUsableAddress. fromFiles reads its files in order and mends the same table
 * each time, so a later file's usable value overwrites an earlier one's. Page items never enter
 * the table, and address() hands back their target as it is.
 */
#include "web/LinkTable.h"

#include "base/IniFile.h"

#include <fstream>
#include <iterator>

namespace LinkTable {

// Today's public endpoints of each kind. Web pages are https: the sites redirect plain http there anyway.
// The broadcasters' old MMS and RealAudio servers are gone (no broadcaster serves those protocols any more),
// so the live items open the broadcasters' own live pages.
const std::array<Item, 10> kBookmarkItems = {{
    {"tv-guide", Kind::Address, "https://tv.cctv.com/epg/index.shtml"},
    {"lottery", Kind::Address, "https://www.cwl.gov.cn/"},
    {"postcode", Kind::Address, "https://www.ip138.com/post/"},
    {"weather", Kind::Address, "https://www.weather.com.cn/"},
    {"trains", Kind::Address, "https://www.12306.cn/index/"},
    {"stocks", Kind::Address, "https://finance.sina.com.cn/stock/"},
    {"qq-signup", Kind::Address, "https://ssl.zc.qq.com/v3/index-chs.html"},
    {"almanac", Kind::Address, "https://www.huangli.com/"},
    {"", Kind::BookmarksPage, "skins/1.skn"},
    {"", Kind::BookmarksPage, "skins/2.skn"},
}};

// Only the last item is a page; the other nine are addresses looked up under the streams section.
const std::array<Item, 10> kStreamItems = {{
    {"star-tv", Kind::Address, "https://www.xingkong.com/"},
    {"cctv-finance", Kind::Address, "https://tv.cctv.com/live/cctv2/"},
    {"cctv-general", Kind::Address, "https://tv.cctv.com/live/cctv1/"},
    {"arirang", Kind::Address, "https://www.arirang.com/"},
    {"cctv-news", Kind::Address, "https://tv.cctv.com/live/cctv13/"},
    {"taipei-music", Kind::Address, "https://www.hitoradio.com/"},
    {"macau-news", Kind::Address, "https://www.tdm.com.mo/"},
    {"cri", Kind::Address, "https://www.cri.cn/"},
    {"guangdong-music", Kind::Address, "https://www.gdtv.cn/"},
    {"", Kind::TvPage, "skins/3.skn"},
}};

bool isUsableAddress(std::string_view address)
{
    const auto colon = address.find("://");
    if (colon == std::string_view::npos || colon == 0 || colon + 3 >= address.size())
        return false;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isLetter(address[0]))
        return false;
    // Each scheme character after the first must be a letter, a digit, '+', '-' or '.'.
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = address[i];
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    // The whole address, scheme included, must be printable ASCII, so a blank, a control byte or
    // any byte of 0x7F and up rejects it; raw UTF-8 text therefore fails.
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F)
            return false;
    }
    return true;
}

namespace {

// The map key joins section and item key with '/', e.g. "streams/cri".
std::string slot(std::string_view section, std::string_view key)
{
    return std::string(section) + '/' + std::string(key);
}

} // namespace

// Fills the table with the built-in address of each Address item of both lists, so mend only ever
// overwrites existing entries.
Addresses::Addresses()
{
    for (const Item &item : kBookmarkItems)
        if (item.kind == Kind::Address)
            m_addresses[slot(kBookmarksSection, item.key)] = item.target;
    for (const Item &item : kStreamItems)
        if (item.kind == Kind::Address)
            m_addresses[slot(kStreamsSection, item.key)] = item.target;
}

Addresses Addresses::fromText(std::string_view content)
{
    Addresses addresses;
    addresses.mend(content);
    return addresses;
}

void Addresses::mend(std::string_view content)
{
    const auto mendSection = [&](const char *section, const std::array<Item, 10> &items) {
        for (const Item &item : items) {
            if (item.kind != Kind::Address)
                continue;
            // A missing value, or one that fails isUsableAddress, leaves the entry that is already
            // there, whether built in or from an earlier file.
            const auto value = IniText::readValue(content, section, item.key);
            if (value && isUsableAddress(*value))
                m_addresses[slot(section, item.key)] = *value;
        }
    };
    mendSection(kBookmarksSection, kBookmarkItems);
    mendSection(kStreamsSection, kStreamItems);
}

Addresses Addresses::fromFile(const std::string &nativePath)
{
    return fromFiles({nativePath});
}

Addresses Addresses::fromFiles(const std::vector<std::string> &nativePaths)
{
    Addresses addresses;
    for (const std::string &path : nativePaths) {
        // Binary mode passes the bytes through unchanged; a file that does not open is skipped and
        // leaves the table as it was.
        std::ifstream file(path, std::ios::binary);
        if (file)
            addresses.mend(
                std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    }
    return addresses;
}

std::string Addresses::address(std::string_view section, const Item &item) const
{
    // A page item returns its file path relative to the program folder, which no links file can
    // change.
    if (item.kind != Kind::Address)
        return item.target;
    const auto found = m_addresses.find(slot(section, item.key));
    return found != m_addresses.end() ? found->second : std::string(item.target);
}

} // namespace LinkTable
