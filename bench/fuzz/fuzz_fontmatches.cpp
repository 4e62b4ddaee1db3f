// The reader of the kept font matches on any file: what it accepts holds sensible values,
// and written back (with no stamps) reads the same.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/graphics/freetype/fontmatchstore.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The process id in the name keeps fuzzers that run side by side from overwriting each other's
// files.
const std::string kFolder = "/tmp/lv-fuzz-fontmatches-" + std::to_string(getpid());
const std::string kInput = kFolder + "/input";
const std::string kAgain = kFolder + "/again";

// The files go first, since rmdir removes only an empty folder. A file that was never written just
// makes its unlink fail, which does no harm.
void RemoveFolder()
{
    unlink(kInput.c_str());
    unlink(kAgain.c_str());
    rmdir(kFolder.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Runs once per process, on the first input; later inputs reuse the folder and overwrite its
    // files.
    static const bool made = [] {
        std::atexit(RemoveFolder);
        return mkdir(kFolder.c_str(), 0700) == 0 || errno == EEXIST;
    }();
    Require(made);
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // it is read.
    std::ofstream(kInput, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto read = ReadStoredMatches(kInput, "fuzz");
    if (!read)
        return 0;
    // An accepted file holds at least one match; a file without any has to be refused instead.
    Require(!read->empty());
    for (const TStoredMatch& m : *read)
        Require(!m.family.empty() && !m.file.path.empty() && m.file.index >= 0 && m.file.found);
    Require(WriteStoredMatches(kAgain, "fuzz", {}, *read));
    const auto again = ReadStoredMatches(kAgain, "fuzz");
    // Equal sizes are settled first, so index i below is valid in both lists.
    Require(again && again->size() == read->size());
    for (std::size_t i = 0; i < read->size(); ++i) {
        const TStoredMatch& a = (*read)[i];
        const TStoredMatch& b = (*again)[i];
        Require(a.family == b.family && a.bold == b.bold && a.italic == b.italic && a.file.path == b.file.path
                && a.file.index == b.file.index && a.file.synthesizeBold == b.file.synthesizeBold
                && a.file.synthesizeItalic == b.file.synthesizeItalic);
    }
    return 0;
}
