#include "platform/os/module.h"

#include <dlfcn.h>

void RestrictModuleSearch()
{
    // The dynamic loader takes no library from the current folder by itself.
}

std::string ModuleFileName(const std::string& base) { return base + ".so"; }

TModuleHandle LoadModule(const std::string& absolutePath)
{
    // A relative name would let dlopen search LD_LIBRARY_PATH and the system folders,
    // so a stray library of the same name could be picked up instead of ours.
    if (absolutePath.empty() || absolutePath.front() != '/')
        return nullptr;
    return dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* GetModuleExport(TModuleHandle module, const char* name)
{
    if (module == nullptr || name == nullptr)
        return nullptr;
    return dlsym(module, name);
}

bool FreeModule(TModuleHandle module)
{
    if (module == nullptr)
        return false;
    return dlclose(module) == 0;
}
