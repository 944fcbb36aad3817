/*
 * Checks Platform::AtomTable's string atoms. add hands out values from 0xC000 upward, matches
 * names without regard to case and counts each repeat. remove lowers the count and frees the value
 * at zero, and a freed value is reused lowest first. Empty names, names over 255 characters and a
 * table holding all 0x4000 values from 0xC000 to 0xFFFF are refused with 0.
 */
#include "platform/AtomTable.h"

#include <gtest/gtest.h>

namespace {

TEST(AtomTable, AddingANameAgainRaisesItsCountAndKeepsItsValue)
{
    Platform::AtomTable atoms;
    const std::uint16_t first = atoms.add("MyHotKey");
    EXPECT_EQ(first, 0xC000);
    // Counting from 2 through 9 adds eight more times, so with the first add the count is 9.
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(atoms.add("MyHotKey"), first);
    EXPECT_EQ(atoms.referenceCount(first), 9);
    EXPECT_EQ(atoms.add("myhotkey"), first) << "names compare without regard to case";
    EXPECT_EQ(atoms.add("Other"), 0xC001);
    EXPECT_EQ(atoms.find("MYHOTKEY"), first);
    EXPECT_EQ(atoms.find("absent"), 0);
}

TEST(AtomTable, DeletingLowersTheCountAndFreesTheValueAtZero)
{
    Platform::AtomTable atoms;
    const std::uint16_t a = atoms.add("a");
    const std::uint16_t b = atoms.add("b");
    atoms.add("a");
    // Both successful removes return 0. The first only drops the count from 2 to 1, so the name is
    // still found.
    EXPECT_EQ(atoms.remove(a), 0);
    EXPECT_EQ(atoms.find("a"), a);
    EXPECT_EQ(atoms.remove(a), 0);
    EXPECT_EQ(atoms.find("a"), 0);
    // After the count reached zero, the value no longer names an atom.
    EXPECT_EQ(atoms.remove(a), a) << "an unknown atom is answered with itself";
    EXPECT_EQ(atoms.add("c"), a) << "the lowest free value is reused";
    EXPECT_EQ(atoms.find("b"), b);
}

TEST(AtomTable, RefusesEmptyAndOverlongNamesAndAFullTable)
{
    Platform::AtomTable atoms;
    EXPECT_EQ(atoms.add(""), 0);
    EXPECT_EQ(atoms.add(std::string(256, 'x')), 0);
    EXPECT_NE(atoms.add(std::string(255, 'x')), 0);
    // With the 255-character name these are 0x4000 atoms in all, filling 0xC000 to 0xFFFF. The
    // last one, "n16383", therefore gets 0xFFFF.
    for (int i = 1; i < 0x4000; ++i)
        ASSERT_NE(atoms.add("n" + std::to_string(i)), 0) << i;
    EXPECT_EQ(atoms.add("one too many"), 0);
    EXPECT_EQ(atoms.find("n16383"), 0xFFFF);
}

} // namespace
