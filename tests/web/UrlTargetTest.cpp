/*
 * Checks UrlTarget::classify, which sorts a trimmed address into nothing, web page, shell open or
 * file. The file check is a predicate passed in, so this lambda decides existence and letter case,
 * not the disk.
 */
#include "web/UrlTarget.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlTarget, ClassifiesAddressesLikeTheLabel)
{
    using K = UrlTarget::Kind;
    struct Case {
        const char *url;
        K expected;
    };
    const Case cases[] = {
        {"", K::Nothing},
        {"   ", K::Nothing},
        {"http://www.example.org/", K::WebPage},
        {"  hTTp://lower.example/ ", K::WebPage},
        {"https://secure.example/", K::WebPage},
        {" HTTPS://SHOUTED.EXAMPLE/", K::WebPage},
        {"mailto:me@example.org?subject=x", K::ShellOpen},
        {"me@example.org", K::ShellOpen},
        {"http://user@host/", K::WebPage},
        {"/tmp/Exists.txt", K::File},
        {"/tmp/exists.txt", K::Nothing}, // another file where letter case counts
        {"/tmp/missing.txt", K::Nothing},
    };
    // Only this exact spelling exists, so the lower-case row falls through to Nothing.
    const auto exists = [](const std::string &name) { return name == "/tmp/Exists.txt"; };
    for (const auto &c : cases)
        EXPECT_EQ(UrlTarget::classify(c.url, exists), c.expected) << '"' << c.url << '"';
}

TEST(UrlTarget, TheFileLookupGetsTheTrimmedNameAsWritten)
{
    std::string asked;
    // The bytes inside the name must reach the predicate unchanged, with only the surrounding
    // blanks removed.
    UrlTarget::classify("  /tmp/a\xD6\xD0.txt ", [&](const std::string &name) {
        asked = name;
        return false;
    });
    EXPECT_EQ(asked, "/tmp/a\xD6\xD0.txt");
}

} // namespace
