// The registry as the tools use it, on a fake registry: one open key, absolute and relative paths, the
// root switch, and text values read as the tools read them.
#include "base/AppError.h"
#include "fakes/FakeRegistry.h"
#include "tools/RegistryAccess.h"

#include <gtest/gtest.h>

using Platform::RegistryRoot;
using Platform::RegistryValue;

namespace {

TEST(RegistryAccess, PathsAreFromTheRootOrTheOpenKey)
{
    FakeRegistry fake;
    RegistryAccess registry(&fake, RegistryRoot::CurrentUser);
    EXPECT_FALSE(registry.openKey("Software\\A", false));
    EXPECT_FALSE(registry.hasOpenKey());
    ASSERT_TRUE(registry.openKey("\\Software\\A", true));
    EXPECT_EQ(registry.currentPath(), "Software\\A");
    ASSERT_TRUE(registry.openKey("B\\", true)); // relative to the open key
    EXPECT_EQ(registry.currentPath(), "Software\\A\\B");
    ASSERT_TRUE(registry.openKey("\\Software\\\\C", true)); // absolute again
    EXPECT_EQ(registry.currentPath(), "Software\\C");
    // A failed open keeps the key that was open.
    EXPECT_FALSE(registry.openKey("\\Missing", false));
    EXPECT_EQ(registry.currentPath(), "Software\\C");
    // Switching the root closes the key.
    registry.setRoot(RegistryRoot::LocalMachine);
    EXPECT_FALSE(registry.hasOpenKey());
    EXPECT_FALSE(registry.writeInteger("x", 1));
    EXPECT_EQ(registry.readString("x"), "");
    ASSERT_TRUE(registry.openKey("Software\\A", true)); // relative with no key open: from the root
    EXPECT_EQ(registry.currentPath(), "Software\\A");
    EXPECT_TRUE(fake.find(RegistryRoot::LocalMachine, "Software\\A"));
}

TEST(RegistryAccess, ReadsTextsAndRefusesOtherData)
{
    FakeRegistry fake;
    const std::string key = "Software\\Run";
    fake.put(RegistryRoot::CurrentUser, key, "sz", RegistryValue::text(std::string("cut\0here", 8)));
    fake.put(RegistryRoot::CurrentUser, key, "expand", RegistryValue::expandableText("%SystemRoot%\\a.exe"));
    fake.put(RegistryRoot::CurrentUser, key, "number", RegistryValue::numberValue(1));
    fake.put(RegistryRoot::CurrentUser, key, "emptyBytes", {Platform::RegistryValueType::Other, "", 0});
    fake.put(RegistryRoot::CurrentUser, key, Ansi::fromUtf8("数据"),
             {Platform::RegistryValueType::Other, "ab", 0});
    RegistryAccess registry(&fake);
    ASSERT_TRUE(registry.openKey("\\" + key, false));
    EXPECT_EQ(registry.readString("sz"), "cut");
    EXPECT_EQ(registry.readString("EXPAND"), "%SystemRoot%\\a.exe");
    EXPECT_EQ(registry.readString("emptyBytes"), ""); // no data: no question of its kind
    EXPECT_EQ(registry.readString("missing"), "");
    try {
        registry.readString("number");
        ADD_FAILURE() << "a number read as text";
    } catch (const AppError &error) {
        EXPECT_STREQ(error.what(), "'number' 的数据类型是无效的");
    }
    try {
        registry.readString(Ansi::fromUtf8("数据"));
        ADD_FAILURE() << "bytes read as text";
    } catch (const AppError &error) {
        EXPECT_STREQ(error.what(), "'数据' 的数据类型是无效的");
    }
}

TEST(RegistryAccess, WritesAndDeletesInTheOpenKey)
{
    FakeRegistry fake;
    RegistryAccess registry(&fake, RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.openKey("Software\\X", true));
    EXPECT_TRUE(registry.writeInteger("n", 0));
    EXPECT_TRUE(registry.writeString("s", "text"));
    EXPECT_EQ(registry.valueNames(), (std::vector<std::string>{"n", "s"}));
    EXPECT_EQ(fake.get(RegistryRoot::LocalMachine, "Software\\X", "n"), RegistryValue::numberValue(0));
    EXPECT_TRUE(registry.deleteValue("S"));
    EXPECT_FALSE(registry.deleteValue("s"));
    // Without rights nothing opens, so nothing is written.
    fake.readOnly[RegistryRoot::LocalMachine] = true;
    RegistryAccess noRights(&fake, RegistryRoot::LocalMachine);
    EXPECT_FALSE(noRights.openKey("Software\\X", true));
    EXPECT_FALSE(noRights.writeString("s", "x"));
    // No registry at all: nothing opens.
    RegistryAccess none(nullptr);
    EXPECT_FALSE(none.openKey("a", true));
}

} // namespace
