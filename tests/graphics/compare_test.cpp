// The tests' pixel comparison must see every differing pixel and name the first.
#include <gtest/gtest.h>

#include "tests/support/pixels.h"

TEST(PixelComparison, CountsEveryDifferenceAndNamesTheFirst)
{
    TBitmap a(4, 3);
    TBitmap b(4, 3);
    EXPECT_TRUE(SameBitmaps(a, b));
    b.SetPixel(3, 2, clBlack);
    b.SetPixel(2, 1, 0x123456);
    const testing::AssertionResult result = SameBitmaps(a, b);
    ASSERT_FALSE(result);
    EXPECT_STREQ(result.message(), "the first at (2, 1) is ffffff instead of 123456; 2 pixels differ");
    EXPECT_STREQ(SameBitmaps(a, TBitmap(3, 4)).message(), "sizes differ: 4 x 3 instead of 3 x 4");
}
