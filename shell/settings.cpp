#include "shell/settings.h"

#include "platform/os/atomicfile.h"
#include "platform/os/inifile.h"
#include "platform/os/inisyntax.h"
#include "platform/os/paths.h"

namespace {

constexpr const char* kSection = "setup";
constexpr int kDocumentsFolder = 5;

int InRangeOr(int value, int lowest, int highest, int fallback)
{
    return value >= lowest && value <= highest ? value : fallback;
}

int IntegerOf(std::string_view text, const char* key, int def)
{
    std::optional<std::string_view> value = FindIniValue(text, kSection, key);
    return value ? ParseIniInteger(*value).value_or(def) : def;
}

bool BoolOf(std::string_view text, const char* key, bool def) { return IntegerOf(text, key, def ? 1 : 0) != 0; }

} // namespace

std::string SpezialOrdner(int welcher)
{
    if (welcher != kDocumentsFolder)
        return {};
    // The system layer's folders end with the system's separator already (a backslash on Windows).
    return DocumentsFolder();
}

TSettings ParseSettings(std::string_view text)
{
    const TSettings defaults;
    TSettings s;
    s.kahi = IntegerOf(text, "kahi", defaults.kahi);
    // Only the low 8 bits count, as in the byte it is kept in.
    s.higf = static_cast<std::uint8_t>(IntegerOf(text, "higf", defaults.higf));
    s.welche = IntegerOf(text, "weka", defaults.welche);
    s.ton = BoolOf(text, "ton", defaults.ton);
    s.doch = BoolOf(text, "ein", defaults.doch);

    // Out of range would name a card back, colour or card set that does not exist.
    s.kahi = InRangeOr(s.kahi, 1, 3, defaults.kahi);
    s.higf = static_cast<std::uint8_t>(InRangeOr(s.higf, 0, 2, defaults.higf));
    s.welche = InRangeOr(s.welche, 0, 2, defaults.welche);
    return s;
}

TIniValues SettingsValues(const TSettings& settings)
{
    return {
        {"kahi", std::to_string(settings.kahi)},   {"higf", std::to_string(settings.higf)},
        {"weka", std::to_string(settings.welche)}, {"ton", settings.ton ? "1" : "0"},
        {"ein", settings.doch ? "1" : "0"},
    };
}

TSettings ReadSettings(const std::string& path)
{
    TFileContent file = ReadFileCapped(path, TIniFile::kLargestFile);
    return ParseSettings(file.state == TFileState::Read ? std::string_view(file.bytes) : std::string_view());
}

TWriteResult WriteSettings(const std::string& path, const TSettings& settings)
{
    return TIniFile(path).WriteStrings(kSection, SettingsValues(settings));
}
