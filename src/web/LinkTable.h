#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What each item of the bookmarks and the online TV and radio lists does, and the addresses those items
// open. The addresses come from "links.ini" in the program folder, so a dead one can be mended without a
// rebuild; the built-in ones stand in for every address the file lacks or holds in an unusable form.
namespace LinkTable {

enum class Kind {
    Address,       // handed to the desktop's handler for its scheme
    BookmarksPage, // a page file shown in the bookmarks window
    TvPage,        // a page file shown in the online TV window
};

struct Item {
    const char *key; // the address's name in the links file; empty for a page
    Kind kind;
    const char *target; // the built-in address, or the page file relative to the program folder
};

inline constexpr const char *kFileName = "links.ini";
inline constexpr const char *kBookmarksSection = "bookmarks";
inline constexpr const char *kStreamsSection = "streams";

// In list order, as LinkGroups names the captions.
extern const std::array<Item, 10> kBookmarkItems;
extern const std::array<Item, 10> kStreamItems;

// An address the shell can be given: "scheme://" and something after it, printable ASCII only (no blanks,
// no control bytes; other characters are written percent-encoded).
bool isUsableAddress(std::string_view address);

// The addresses of both lists, each from the links file where it holds a usable one, else built in.
class Addresses
{
public:
    // The built-in addresses only.
    Addresses();
    // The addresses of a links file's text (any bytes).
    static Addresses fromText(std::string_view content);
    // The addresses of the file at this native path; a missing or unreadable file gives the built-in ones.
    static Addresses fromFile(const std::string &nativePath);
    // The addresses of several files, a usable address of a later file winning over an earlier one's (the
    // user's own file over the one shipped with the program).
    static Addresses fromFiles(const std::vector<std::string> &nativePaths);

    // The address of an item of `section`; its built-in target for a page item or an unknown key.
    std::string address(std::string_view section, const Item &item) const;

private:
    void mend(std::string_view content);

    std::map<std::string, std::string, std::less<>> m_addresses; // "section/key" -> address
};

} // namespace LinkTable
