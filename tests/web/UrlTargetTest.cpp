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
        {"https://secure.example/", K::Nothing},  // no file of that name either
        {"mailto:me@example.org?subject=x", K::ShellOpen},
        {"me@example.org", K::ShellOpen},
        {"http://user@host/", K::WebPage},
        {"/tmp/EXISTS.TXT", K::File},
        {"/tmp/missing.txt", K::Nothing},
    };
    const auto exists = [](const std::string &name) { return name == "/TMP/EXISTS.TXT"; };
    for (const auto &c : cases)
        EXPECT_EQ(UrlTarget::classify(c.url, exists), c.expected) << '"' << c.url << '"';
}

TEST(UrlTarget, TheFileLookupGetsTheUpperCasedTrimmedName)
{
    std::string asked;
    UrlTarget::classify("  /tmp/a\xD6\xD0.txt ", [&](const std::string &name) {
        asked = name;
        return false;
    });
    EXPECT_EQ(asked, "/TMP/A\xD6\xD0.TXT") << "bytes of a Chinese character are not case-mapped";
}

} // namespace
