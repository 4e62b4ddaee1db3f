// The calls Windows Vista lacks are looked up at run time; where a lookup fails, the older
// call does the same work.
#include "platform/os/windows/systemapi.h"

#include <gtest/gtest.h>

#include "platform/os/module.h"
#include "platform/os/paths.h"
#include "platform/os/windows/newercalls.h"

namespace {

// As on Vista: a lookup that fails on purpose, in a library the process does not have.
const TNewerCalls& Vista()
{
    static const TNewerCalls none = LookUpNewerCalls(L"lorvanta-no-such.dll", L"lorvanta-no-such.dll");
    return none;
}

TEST(NewerCalls, TheSystemHasThemAndAMissingLibraryHasNone)
{
    const TNewerCalls& system = NewerCalls();
    EXPECT_NE(system.SetThreadErrorMode, nullptr);
    EXPECT_NE(system.SHGetKnownFolderPath, nullptr);
    EXPECT_NE(system.SetDefaultDllDirectories, nullptr);
    EXPECT_EQ(Vista().SetThreadErrorMode, nullptr);
    EXPECT_EQ(Vista().SHGetKnownFolderPath, nullptr);
    EXPECT_EQ(Vista().SetDefaultDllDirectories, nullptr);
}

TEST(NewerCalls, WithoutThemTheDocumentsFolderIsTheSame)
{
    const std::string known = DocumentsFolderWith(NewerCalls());
    ASSERT_FALSE(known.empty());
    EXPECT_EQ(DocumentsFolderWith(Vista()), known);
    EXPECT_EQ(known.back(), '\\');
}

TEST(NewerCalls, WithoutThemLibrariesLoadAndAreProbedQuietlyAndTheErrorModeComesBack)
{
    const UINT modeBefore = GetErrorMode();
    for (const TNewerCalls* calls : {&NewerCalls(), &Vista()}) {
        TModuleHandle module = LoadModuleWith(LV_TEST_MODULE, *calls);
        ASSERT_NE(module, nullptr);
        auto answer = reinterpret_cast<int (*)()>(GetModuleExport(module, "lv_test_answer"));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer(), 42);
        EXPECT_TRUE(FreeModule(module));
        EXPECT_TRUE(ProbeModuleWith(LV_TEST_MODULE, "lv_test_answer", *calls));
        EXPECT_FALSE(ProbeModuleWith(LV_TEST_MODULE, "no_such_export", *calls));
        // Not a library at all: refused without an error box.
        EXPECT_EQ(LoadModuleWith(ProgramFolder() + "no such library.dll", *calls), nullptr);
        EXPECT_EQ(GetErrorMode(), modeBefore);
    }
}

} // namespace
