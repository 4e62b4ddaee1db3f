// Modules as data files of the page (datamodule.h), fetched through Asyncify when first
// asked for. The page starts fetching the card sets' files while the program itself
// downloads (see the page's start), so a load mostly takes what has arrived already.
#include "platform/os/module.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "platform/os/web/datamodule.h"
#include "platform/os/web/webfolders.h"

extern "C" {
// The file at the page's address url (malloc'd, *size bytes); nullptr when it cannot be had.
std::uint8_t* lv_module_fetch(const char* url, std::size_t* size);
}

namespace {

struct TDataModule {
    std::unique_ptr<std::uint8_t, decltype(&std::free)> Bytes{nullptr, &std::free};
    std::size_t Size = 0;
    int Slot = 0;
    std::string Name; // its file's
};

struct TModules {
    std::map<std::string, TDataExportBinder> Binders;
    std::array<TDataModule*, kDataModuleSlots> Slots{};
};

TModules& Modules()
{
    static TModules modules;
    return modules;
}

// The module's bytes, fetched; false when there are none.
bool Fetch(const std::string& absolutePath, TDataModule& module)
{
    const std::string_view name = NameIn(kWebProgramFolder, absolutePath);
    if (name.empty())
        return false;
    std::size_t size = 0;
    module.Name = name;
    module.Bytes.reset(lv_module_fetch(module.Name.c_str(), &size));
    module.Size = size;
    return module.Bytes != nullptr;
}

void* Bind(const TDataModule& module, const char* exportName)
{
    const auto binder = Modules().Binders.find(exportName);
    if (binder == Modules().Binders.end())
        return nullptr;
    void* made = binder->second(module.Bytes.get(), module.Size, module.Slot);
    if (made == nullptr)
        std::fprintf(stderr, "lorvanta: %s holds no %s\n", module.Name.c_str(), exportName);
    return made;
}

} // namespace

void RegisterDataModuleExport(const char* name, TDataExportBinder binder) { Modules().Binders[name] = binder; }

void RestrictModuleSearch() {}

std::string ModuleFileName(const std::string& base) { return base + ".vkd"; }

TModuleHandle LoadModule(const std::string& absolutePath)
{
    std::array<TDataModule*, kDataModuleSlots>& slots = Modules().Slots;
    int free = 0;
    while (free < kDataModuleSlots && slots[static_cast<std::size_t>(free)] != nullptr)
        ++free;
    if (free == kDataModuleSlots)
        return nullptr;
    auto module = std::make_unique<TDataModule>();
    module->Slot = free;
    if (!Fetch(absolutePath, *module))
        return nullptr;
    slots[static_cast<std::size_t>(free)] = module.get();
    return module.release();
}

void* GetModuleExport(TModuleHandle module, const char* name)
{
    return module != nullptr ? Bind(*static_cast<TDataModule*>(module), name) : nullptr;
}

bool FreeModule(TModuleHandle module)
{
    if (module == nullptr)
        return false;
    std::unique_ptr<TDataModule> owned(static_cast<TDataModule*>(module));
    Modules().Slots[static_cast<std::size_t>(owned->Slot)] = nullptr;
    return true;
}

// Nothing of a data module runs: a try loads it and binds the export in place.
bool ProbeModule(const std::string& absolutePath, const char* exportName, int /*timeoutMs*/)
{
    TModuleHandle module = LoadModule(absolutePath);
    const bool usable = GetModuleExport(module, exportName) != nullptr;
    FreeModule(module);
    return usable;
}

// The export of a data module only reads its own data: the check would learn nothing the
// load has not, so it is not made (as on Windows).
std::vector<bool> ProbeModules(const std::vector<std::string>& absolutePaths, const char* exportName, int timeoutMs,
                               const TExportCheck& /*check*/)
{
    std::vector<bool> answers;
    for (const std::string& path : absolutePaths)
        answers.push_back(ProbeModule(path, exportName, timeoutMs));
    return answers;
}

struct TModuleProbes::TTries {
    std::string ExportName;
    int TimeoutMs = 0;
};

TModuleProbes::TModuleProbes(std::vector<std::string> absolutePaths, const char* exportName, int timeoutMs,
                             const TExportCheck& /*check*/)
    : paths_(std::move(absolutePaths)), tries_(std::make_unique<TTries>(TTries{exportName, timeoutMs}))
{
}

TModuleProbes::~TModuleProbes() = default;

const std::vector<bool>& TModuleProbes::Answers()
{
    if (answers_.empty())
        answers_ = ProbeModules(paths_, tries_->ExportName.c_str(), tries_->TimeoutMs);
    return answers_;
}
