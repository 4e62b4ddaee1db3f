// The settings file where POSIX systems differ: the one rename seen by inotify, the
// documents folder from $HOME.
#include "shell/settings.h"

#include <sys/inotify.h>
#include <unistd.h>

#include "platform/os/inifile.h"
#include "tests/os/scratch.h"

namespace {

class SettingsPosixTest : public TSettingsFileTest {};

TEST_F(SettingsPosixTest, AllFiveKeysGoInOneReplace)
{
    WriteText(path, kDefaultFile);
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, folder.Path().c_str(), IN_MOVED_FROM), 0);
    ASSERT_TRUE(WriteSettings(path, TSettings{3, 2, 1, false, true}));
    int replaces = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;) {
        for (char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Each replace moves a temporary of its own (identical events would be merged).
            replaces += event->len > 0 && std::string(event->name).starts_with("lvt.ini.");
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    EXPECT_EQ(replaces, 1) << "a kill between two replaces leaves some keys old and some new";
}

TEST(SpezialOrdner, DocumentsFolderEndsWithSlash)
{
    TScratchFolder home;
    TEnvironment env;
    env.Set("HOME", home.Path());
    env.Set("XDG_CONFIG_HOME", home.Path());
    EXPECT_EQ(SpezialOrdner(5), home.Path() + "/");
    for (int other : {0, 4, 6, -1})
        EXPECT_EQ(SpezialOrdner(other), "") << other;
}

} // namespace
