// The figures of a junk line: kilobytes rounded up, in 64 bits, and the size column's text.
#include "tools/JunkFigures.h"

#include <gtest/gtest.h>

TEST(JunkFigures, KilobytesAreRoundedUpIn64Bits)
{
    struct Case {
        std::uint64_t bytes;
        std::uint64_t kilobytes;
    };
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {1023, 1},
        {1024, 1},
        {1025, 2},
        {2147483647ull, 2097152},
        {2147483648ull, 2097152},   // 2 GiB: no negative figure
        {3221225472ull, 3145728},   // 3 GiB
        {5368709121ull, 5242881},   // above 4 GiB: no wrap
        {~0ull, 18014398509481984}, // the largest size still rounds up without overflowing
    };
    for (const Case &c : cases)
        EXPECT_EQ(JunkFigures::kilobytes(c.bytes), c.kilobytes) << c.bytes;
}

TEST(JunkFigures, SizeTextIsRightAlignedInTenWithGroupSeparators)
{
    struct Case {
        std::uint64_t kilobytes;
        const char *separator;
        const char *text;
    };
    const Case cases[] = {
        {0, ",", "         0KB"},
        {1, ",", "         1KB"},
        {999, ",", "       999KB"},
        {1000, ",", "     1,000KB"},
        {3145728, ",", " 3,145,728KB"},
        {123456789, ",", "123,456,789KB"},
        {1234567890, ",", "1,234,567,890KB"}, // wider than the field: nothing is cut
        {1234567, ".", " 1.234.567KB"},
        {1234567, "\u00a0", " 1\u00a0234\u00a0567KB"}, // a separator of several bytes counts as one character
    };
    for (const Case &c : cases)
        EXPECT_EQ(JunkFigures::sizeText(c.kilobytes, c.separator), c.text) << c.kilobytes;
}
