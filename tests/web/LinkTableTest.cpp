/*
 * Checks the built-in link tables and the reading of link files over them. kBookmarkItems holds
 * eight addresses then two bookmarks pages, and kStreamItems holds nine addresses then the TV
 * page. Addresses is built from text, a file or a list of files. For each item it gives the file's
 * entry when that entry is a usable address, and otherwise the built-in target. The tests compare
 * the shipped links file to the tables, feed damaged, garbage and missing input, and check that a
 * later file's usable entry wins over an earlier file's, entry by entry.
 */
#include "web/LinkTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

namespace {

using LinkTable::Addresses;
using LinkTable::Item;
using LinkTable::Kind;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, which the
// caller asserts against.
std::string readFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const Item &bookmark(int index)
{
    return LinkTable::kBookmarkItems[index];
}

TEST(LinkTable, ListsHoldEightAndNineAddressesThenTheirPages)
{
    std::set<std::string> keys;
    // Keys must be unique within a table, because file entries are matched to items by key.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bookmark(i).kind, Kind::Address) << i;
        EXPECT_TRUE(LinkTable::isUsableAddress(bookmark(i).target)) << bookmark(i).target;
        EXPECT_TRUE(keys.insert(bookmark(i).key).second) << bookmark(i).key;
    }
    // The two items after the addresses are relative skin paths, not addresses.
    EXPECT_EQ(bookmark(8).kind, Kind::BookmarksPage);
    EXPECT_STREQ(bookmark(8).target, "skins/1.skn");
    EXPECT_EQ(bookmark(9).kind, Kind::BookmarksPage);
    EXPECT_STREQ(bookmark(9).target, "skins/2.skn");
    keys.clear();
    for (int i = 0; i < 9; ++i) {
        const Item &item = LinkTable::kStreamItems[i];
        EXPECT_EQ(item.kind, Kind::Address) << i;
        EXPECT_TRUE(LinkTable::isUsableAddress(item.target)) << item.target;
        EXPECT_TRUE(keys.insert(item.key).second) << item.key;
    }
    EXPECT_EQ(LinkTable::kStreamItems[9].kind, Kind::TvPage);
    EXPECT_STREQ(LinkTable::kStreamItems[9].target, "skins/3.skn");
}

TEST(LinkTable, ShippedLinksFileHoldsTheBuiltInAddresses)
{
    // LUMATREL_SOURCE_DIR is a string literal, joined to the path at compile time.
    const std::string content = readFile(LUMATREL_SOURCE_DIR "/data/links.ini");
    ASSERT_FALSE(content.empty());
    const Addresses fromFile = Addresses::fromText(content);
    // Every entry of the shipped file is read (none falls back), and it says what the program says.
    for (const Item &item : LinkTable::kBookmarkItems)
        EXPECT_EQ(fromFile.address(LinkTable::kBookmarksSection, item), item.target) << item.key;
    for (const Item &item : LinkTable::kStreamItems)
        EXPECT_EQ(fromFile.address(LinkTable::kStreamsSection, item), item.target) << item.key;
    const std::string mended = "\n[bookmarks]\nweather=https://mended.example/\n";
    // bookmark(3) is the weather entry. Putting a second bookmarks section before the shipped
    // content makes it the first, and so the one read.
    EXPECT_EQ(Addresses::fromText(mended + content).address("bookmarks", bookmark(3)),
              "https://mended.example/")
        << "the first of duplicate sections wins, so the mended one is read";
}

TEST(LinkTable, AMendedAddressReplacesOnlyItsOwn)
{
    // The section name "Streams" in another case, blanks around '=', CRLF line ends and a quoted
    // value are all accepted.
    const Addresses addresses =
        Addresses::fromText("[Streams]\r\nCCTV-News = mms://198.51.100.7/live1\r\n"
                            "[bookmarks]\r\nlottery=\"https://lottery.example/\"\r\n");
    EXPECT_EQ(addresses.address("streams", LinkTable::kStreamItems[4]), "mms://198.51.100.7/live1");
    EXPECT_EQ(addresses.address("bookmarks", bookmark(1)), "https://lottery.example/");
    EXPECT_EQ(addresses.address("bookmarks", bookmark(0)), bookmark(0).target);
    EXPECT_EQ(addresses.address("streams", LinkTable::kStreamItems[3]), LinkTable::kStreamItems[3].target);
    // Page items keep their skin path whatever the file says.
    EXPECT_EQ(addresses.address("bookmarks", bookmark(8)), "skins/1.skn") << "pages are not addresses";
}

TEST(LinkTable, DamagedEntriesFallBackOneByOne)
{
    struct Case {
        const char *name;
        std::string value;
    };
    // Each value fails the usable-address check: no scheme, nothing after the scheme, a blank, a
    // control byte or non-ASCII bytes inside, a scheme starting with a digit, no "://" at all.
    const Case cases[] = {
        {"empty", ""},
        {"no scheme", "www.weather.com.cn"},
        {"scheme only", "https://"},
        {"blank inside", "https://a.example/x y"},
        {"control byte inside", "https://a.\x01example/"},
        {"GBK bytes", "https://a.example/\xcc\xec\xc6\xf8"},
        {"scheme starting with a digit", "1http://a.example/"},
        {"option-like", "--help"},
        {"missing slashes", "mailto:me@a.example"},
    };
    for (const Case &c : cases) {
        // The damaged weather entry comes before a good trains entry, proving the fallback is per
        // entry and does not drop the rest of the section.
        const Addresses addresses =
            Addresses::fromText("[bookmarks]\nweather=" + c.value + "\ntrains=https://trains.example/\n");
        EXPECT_EQ(addresses.address("bookmarks", bookmark(3)), bookmark(3).target) << c.name;
        EXPECT_EQ(addresses.address("bookmarks", bookmark(4)), "https://trains.example/") << c.name;
    }
}

TEST(LinkTable, MissingOrGarbageFileGivesTheBuiltInAddresses)
{
    std::string garbage;
    // 7919 is odd, so over 4096 bytes `(i * 7919) & 0xFF` takes every byte value, none of which
    // forms a usable section.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) & 0xFF);
    // A missing file, garbage and empty text all give no usable entry, so every item keeps its
    // built-in target.
    for (const Addresses &addresses : {Addresses::fromFile("/nonexistent/links.ini"),
                                       Addresses::fromText(garbage), Addresses::fromText("")}) {
        for (const Item &item : LinkTable::kBookmarkItems)
            EXPECT_EQ(addresses.address("bookmarks", item), item.target);
        for (const Item &item : LinkTable::kStreamItems)
            EXPECT_EQ(addresses.address("streams", item), item.target);
    }
}

TEST(LinkTable, TheUsersFileWinsOverTheShippedOneAddressByAddress)
{
    char folder[] = "/tmp/lumatrel-links-XXXXXX";
    // mkdtemp replaces the X's with a unique name and creates the folder.
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string shipped = std::string(folder) + "/shipped.ini", own = std::string(folder) + "/own.ini";
    std::ofstream(shipped)
        << "[bookmarks]\nweather=https://shipped.example/w\nlottery=https://shipped.example/l\n";
    std::ofstream(own) << "[bookmarks]\nweather=https://own.example/w\nlottery=broken\n";
    // Later files win over earlier ones, entry by entry; the missing third file is passed over.
    const Addresses addresses = Addresses::fromFiles({shipped, own, std::string(folder) + "/missing.ini"});
    EXPECT_EQ(addresses.address("bookmarks", bookmark(3)), "https://own.example/w");
    EXPECT_EQ(addresses.address("bookmarks", bookmark(1)), "https://shipped.example/l")
        << "an unusable entry of the user's file leaves the shipped address";
    // bookmark(0) appears in neither file, so it keeps its built-in target.
    EXPECT_EQ(addresses.address("bookmarks", bookmark(0)), bookmark(0).target);
    std::filesystem::remove_all(folder);
}

} // namespace
