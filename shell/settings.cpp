#include "shell/settings.h"

#include "platform/os/inifile.h"
#include "platform/os/paths.h"

namespace {

constexpr const char* kSection = "setup";
constexpr int kDocumentsFolder = 5;

int InRangeOr(int value, int lowest, int highest, int fallback)
{
    return value >= lowest && value <= highest ? value : fallback;
}

} // namespace

std::string SpezialOrdner(int welcher)
{
    if (welcher != kDocumentsFolder)
        return {};
    std::string folder = DocumentsFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

TSettings ReadSettings(const std::string& path)
{
    const TIniFile ini(path);
    const TSettings defaults;
    TSettings s;
    s.kahi = ini.ReadInteger(kSection, "kahi", defaults.kahi);
    // Only the low 8 bits count, as in the byte it is kept in.
    s.higf = static_cast<std::uint8_t>(ini.ReadInteger(kSection, "higf", defaults.higf));
    s.welche = ini.ReadInteger(kSection, "weka", defaults.welche);
    s.ton = ini.ReadBool(kSection, "ton", defaults.ton);
    s.doch = ini.ReadBool(kSection, "ein", defaults.doch);

    // Out of range would name a card back, colour or card set that does not exist.
    s.kahi = InRangeOr(s.kahi, 1, 3, defaults.kahi);
    s.higf = static_cast<std::uint8_t>(InRangeOr(s.higf, 0, 2, defaults.higf));
    s.welche = InRangeOr(s.welche, 0, 2, defaults.welche);
    return s;
}

bool WriteSettings(const std::string& path, const TSettings& settings)
{
    TIniFile ini(path);
    // Every key is written even after a failure, so as much as possible is kept.
    bool ok = ini.WriteInteger(kSection, "kahi", settings.kahi);
    ok = ini.WriteInteger(kSection, "higf", settings.higf) && ok;
    ok = ini.WriteInteger(kSection, "weka", settings.welche) && ok;
    ok = ini.WriteBool(kSection, "ton", settings.ton) && ok;
    ok = ini.WriteBool(kSection, "ein", settings.doch) && ok;
    return ok;
}
