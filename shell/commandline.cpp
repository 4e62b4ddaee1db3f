/*
 * Looks at the first argument to decide between answering on the console and starting the game: a
 * value is the exit code, nullopt means play.
 */
#include "shell/commandline.h"

#include <cstring>

namespace {

constexpr const char* kUsage = "Usage: lorvanta\n"
                               "A two-deck solitaire with a German user interface. The game itself takes no\n"
                               "options; the manual page lorvanta(6) describes it.\n"
                               "\n"
                               "  --help     show this help and exit\n"
                               "  --version  show the version and exit\n";

// A text that could not be written (a full disk, a closed pipe) is no success.
int Written(std::FILE* out) { return std::fflush(out) == 0 && std::ferror(out) == 0 ? 0 : 1; }

} // namespace

std::optional<int> AnswerCommandLine(std::span<const char* const> arguments, const char* version, std::FILE* out,
                                     std::FILE* err)
{
    // The arguments must come without the program's own name, which would otherwise be refused as
    // unknown.
    if (arguments.empty()) {
        return std::nullopt;
    }
    const char* first = arguments.front();
    if (std::strcmp(first, "--help") == 0) {
        // The result of fputs needs no test: a failed write sets the stream's error flag, which
        // Written reads after flushing.
        std::fputs(kUsage, out);
        return Written(out);
    }
    if (std::strcmp(first, "--version") == 0) {
        std::fprintf(out, "lorvanta %s\n", version);
        return Written(out);
    }
    std::fprintf(err, "lorvanta: unknown argument '%s' (the game takes no options; see lorvanta --help)\n", first);
    return 2;
}
