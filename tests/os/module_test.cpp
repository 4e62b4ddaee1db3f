/*
 * Loads the small test module through LoadModule, calls its export and frees it, then checks that
 * names and handles that cannot be used are refused with nullptr or false.
 */
#include "platform/os/module.h"

#include <gtest/gtest.h>

namespace {

TEST(Module, LoadsAnAbsolutePathAndFindsItsExport)
{
    TModuleHandle module = LoadModule(LV_TEST_MODULE);
    ASSERT_NE(module, nullptr);
    auto answer = reinterpret_cast<int (*)()>(GetModuleExport(module, "lv_test_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetModuleExport(module, "lv_no_such_export"), nullptr);
    EXPECT_TRUE(FreeModule(module));
}

TEST(Module, RefusesWhatItCannotLoad)
{
    const std::string path = LV_TEST_MODULE;
    // The same module without its folder: refusal is due to the missing absolute path, not a
    // missing file. Without a slash, npos + 1 is 0 and the whole path stays.
    const std::string relative = path.substr(path.rfind('/') + 1);
    for (const std::string& name :
         {relative, std::string("./") + relative, std::string(), std::string("/nonexistent/lv_os_testmodule.so"),
          std::string(LV_SOURCE_DIR) + "/tests/os/module/answer.c"})
        EXPECT_EQ(LoadModule(name), nullptr) << name;
}

TEST(Module, NullHandleIsRefused)
{
    EXPECT_FALSE(FreeModule(nullptr));
    EXPECT_EQ(GetModuleExport(nullptr, "lv_test_answer"), nullptr);
}

} // namespace
