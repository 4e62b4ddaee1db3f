// The start with a card library of the set in use whose holkarte hangs, crashes or answers
// pictures that cannot be read: the tries in children of the program find it, so the start
// tells of its file and ends instead of hanging or being killed.
#include <gtest/gtest.h>

#include "tests/cardsets/brokensetfolder.h"

namespace {

TEST(BrokenLibrary, AHolkarteThatHangsCrashesOrGivesUnreadablePicturesGetsTheMessageAtTheStart)
{
    for (const char* library : {LV_HAENGEND, LV_ABSTUERZEND, LV_UNLESBAR}) {
        SCOPED_TRACE(library);
        ExpectTheStartToEndWithItsMessage(library);
    }
}

} // namespace
