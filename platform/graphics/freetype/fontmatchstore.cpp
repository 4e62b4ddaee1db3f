/*
 * Keeps font matches in a text file and gives them back only while everything they were derived
 * from is unchanged. Writing puts a header, the environment line, a stamp for each watched place,
 * the matches and an end line into one string; reading checks header, environment and end first,
 * then walks the records and stamps each place anew. One record that does not parse or one stamp
 * that differs drops the whole file, so the caller gets the full list or nothing. Both functions
 * spell out the line layout and have to change together.
 */
#include "platform/graphics/freetype/fontmatchstore.h"
#include "platform/os/atomicfile.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string_view>

#include <sys/stat.h>

namespace {

// Compared whole on reading, so a change of the record layout needs another text here, or files of
// the old layout would be read as the new one.
constexpr std::string_view kHeader = "lorvanta font matches 1";
constexpr std::string_view kEnd = "end";
// Far more than a stamp of any system's configuration takes; a larger file is not ours.
constexpr std::size_t kLargestFile = 1 << 20;

// What fontconfig reads of the environment, its own variables and those its paths and
// language preference come from.
constexpr std::array kFontEnvironment{"FONTCONFIG_FILE",
                                      "FONTCONFIG_PATH",
                                      "FONTCONFIG_SYSROOT",
                                      "HOME",
                                      "XDG_CONFIG_HOME",
                                      "XDG_DATA_HOME",
                                      "XDG_CACHE_HOME",
                                      "FC_LANG",
                                      "LC_ALL",
                                      "LC_CTYPE",
                                      "LANG"};

// Tabs part the fields and newlines the records, with no escaping, so a value holding one could
// not be read back as it was written.
bool Storable(std::string_view text) { return text.find_first_of("\t\n\r") == std::string_view::npos; }

bool StorableName(std::string_view name) { return !name.empty() && Storable(name); }

// fontconfig names files by their whole path; nothing else is opened as a font.
bool StorableFile(std::string_view path) { return !path.empty() && path.front() == '/' && Storable(path); }

// An unset variable and an empty one count the same here, while FontEnvironment keeps them apart.
std::string ValueOf(const char* value) { return value != nullptr && *value != '\0' ? value : ""; }

// A file or folder as it is now: any change to it, its contents' list or its replacement
// changes the stamp; "-" when it is not there.
std::string StampOf(const std::string& path)
{
    struct stat s {};
    // Any failure of stat gives "-", a folder that may not be searched as well as a missing file.
    // A place absent at both times therefore compares equal, and one that appears later does not.
    if (stat(path.c_str(), &s) != 0) {
        return "-";
    }
    // Three unsigned numbers of up to 20 digits, three signed ones of up to 20 characters, two
    // nine-digit fractions and seven separators make 145 characters, so the text fits with its
    // null.
    char stamp[160];
    std::snprintf(stamp, sizeof stamp, "%llu:%llu:%llu:%lld:%lld.%09ld:%lld.%09ld",
                  static_cast<unsigned long long>(s.st_dev), static_cast<unsigned long long>(s.st_ino),
                  static_cast<unsigned long long>(s.st_mode), static_cast<long long>(s.st_size),
                  static_cast<long long>(s.st_mtim.tv_sec), static_cast<long>(s.st_mtim.tv_nsec),
                  static_cast<long long>(s.st_ctim.tv_sec), static_cast<long>(s.st_ctim.tv_nsec));
    return stamp;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    // The fields are views into line and live no longer than its text. Empty fields are kept: "a",
    // tab, tab, "b" gives three, and an empty line gives one empty field, so callers may look at
    // the first without a check.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

bool ParseFlag(std::string_view text, bool& flag)
{
    if (text != "0" && text != "1") {
        return false;
    }
    flag = text == "1";
    return true;
}

bool ParseIndex(std::string_view text, int& index)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, index);
    // The whole field has to be the number: "12x" stops before the end, an empty field or one too
    // large for int gives an error, and "-1" parses but is refused as negative.
    return error == std::errc{} && at == end && index >= 0;
}

// "match", family, bold, italic, face index, synthesised bold, synthesised italic, file.
std::optional<TStoredMatch> ParseMatch(const std::vector<std::string_view>& f)
{
    TStoredMatch m;
    // The count is tested first because the later tests index up to f[7]. Fields of 0, 1, 0, 0, 1
    // between family and path mean an italic match from face 0 of the file, upright there and
    // slanted by the program.
    if (f.size() != 8 || !StorableName(f[1]) || !StorableFile(f[7]) || !ParseFlag(f[2], m.bold)
        || !ParseFlag(f[3], m.italic) || !ParseIndex(f[4], m.file.index) || !ParseFlag(f[5], m.file.synthesizeBold)
        || !ParseFlag(f[6], m.file.synthesizeItalic)) {
        return std::nullopt;
    }
    m.family = f[1];
    m.file.path = f[7];
    // The file has no field for this, since WriteStoredMatches refuses a match whose file was not
    // found.
    m.file.found = true;
    return m;
}

bool MakeFolders(const std::string& folder)
{
    // Makes the parents first, as mkdir adds one level only. The search starts at 1 to pass over
    // the leading slash: "/home/u/.cache" gives "/home", "/home/u", then the whole path, when no
    // slash is left and substr takes everything.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

} // namespace

std::string FontEnvironment(int fontconfigVersion, const TEnvLookup& lookup)
{
    std::string environment = "fontconfig " + std::to_string(fontconfigVersion);
    for (const char* name : kFontEnvironment) {
        const char* value = lookup(name);
        // An unset variable adds its bare name and an empty one its name with "=", so going from
        // one to the other changes the line. Tabs in a value do no harm, because the reader
        // compares this line whole and never splits it.
        environment += std::string("\t") + name + (value != nullptr ? std::string("=") + value : std::string());
    }
    return environment.find_first_of("\n\r") == std::string::npos ? environment : std::string();
}

std::string StoredMatchesPath(const TEnvLookup& lookup)
{
    std::string cache = ValueOf(lookup("XDG_CACHE_HOME"));
    // A relative value is passed over as if unset, so the store never depends on the current
    // folder.
    if (cache.empty() || cache.front() != '/') {
        const std::string home = ValueOf(lookup("HOME"));
        if (home.empty() || home.front() != '/') {
            return {};
        }
        cache = home + "/.cache";
    }
    return cache + "/lorvanta/fontmatches";
}

std::vector<std::string> UserFontConfigPlaces(const TEnvLookup& lookup)
{
    const std::string home = ValueOf(lookup("HOME"));
    std::string config = ValueOf(lookup("XDG_CONFIG_HOME"));
    if (config.empty() && !home.empty()) {
        config = home + "/.config";
    }
    std::vector<std::string> places;
    if (!config.empty()) {
        places.insert(places.end(), {config, config + "/fontconfig", config + "/fontconfig/conf.d",
                                     config + "/fontconfig/fonts.conf"});
    }
    if (!home.empty()) {
        places.insert(places.end(), {home + "/.fonts.conf", home + "/.fonts.conf.d", home + "/.fonts"});
    }
    return places;
}

std::optional<std::vector<TStoredMatch>> ReadStoredMatches(const std::string& path, const std::string& environment)
{
    if (path.empty() || environment.empty()) {
        return std::nullopt;
    }
    const TFileContent file = ReadFileCapped(path, kLargestFile);
    if (file.state != TFileState::Read) {
        return std::nullopt;
    }
    // These views point into file.bytes, so file has to stay alive until the matches have been
    // copied out.
    std::vector<std::string_view> lines;
    std::string_view rest = file.bytes;
    for (std::size_t newline = rest.find('\n'); newline != std::string_view::npos; newline = rest.find('\n')) {
        lines.push_back(rest.substr(0, newline));
        rest.remove_prefix(newline + 1);
    }
    // A file cut short lacks its last line, or has something after it.
    if (!rest.empty() || lines.size() < 4 || lines[0] != kHeader || lines[1] != "environment\t" + environment
        || lines.back() != kEnd) {
        return std::nullopt;
    }
    std::vector<TStoredMatch> matches;
    // Starts after the header and environment lines and stops before the end line. Watch and match
    // lines are accepted in any order.
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Fields(lines[i]);
        if (fields[0] == "watch" && fields.size() == 3) {
            if (StampOf(std::string(fields[2])) != fields[1]) {
                return std::nullopt;
            }
        } else if (const std::optional<TStoredMatch> match = fields[0] == "match" ? ParseMatch(fields) : std::nullopt) {
            matches.push_back(*match);
        } else {
            return std::nullopt;
        }
    }
    if (matches.empty()) {
        return std::nullopt;
    }
    return matches;
}

bool WriteStoredMatches(const std::string& path, const std::string& environment,
                        const std::vector<std::string>& watched, const std::vector<TStoredMatch>& matches)
{
    const std::size_t slash = path.rfind('/');
    // MakeFolders stands last so that no folder is made when there is nothing to store. A path
    // without a folder, or directly under the root, is refused.
    if (environment.empty() || matches.empty() || slash == std::string::npos || slash == 0
        || !MakeFolders(path.substr(0, slash))) {
        return false;
    }
    // Each flag brings its own tab, which is why the fields after the flags below have none before
    // them.
    const auto flag = [](bool b) { return b ? "1\t" : "0\t"; };
    std::string text = std::string(kHeader) + "\nenvironment\t" + environment + "\n";
    for (const std::string& place : watched) {
        // Nothing is on disk until the text is complete, so a value refused here or below leaves
        // an earlier file as it was.
        if (!Storable(place)) {
            return false;
        }
        text += "watch\t" + StampOf(place) + "\t" + place + "\n";
    }
    for (const TStoredMatch& m : matches) {
        if (!StorableName(m.family) || !StorableFile(m.file.path) || !m.file.found) {
            return false;
        }
        text += "match\t" + m.family + "\t" + flag(m.bold) + flag(m.italic) + std::to_string(m.file.index) + "\t"
                + flag(m.file.synthesizeBold) + flag(m.file.synthesizeItalic) + m.file.path + "\n";
    }
    text += std::string(kEnd) + "\n";
    // A reader sees the old file or the new, whole.
    return static_cast<bool>(ReplaceFile(path, text));
}
