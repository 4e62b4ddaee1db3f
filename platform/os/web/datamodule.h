// Loadable modules in the browser are data files fetched from beside the page: what a
// module exports is made from its bytes by the binder registered for that export's name.
#pragma once

#include <cstddef>
#include <cstdint>

// At most this many modules are loaded at once: a bound export is a plain function, one
// per slot, that finds its module's bytes by its slot.
constexpr int kDataModuleSlots = 4;

// The export of the module in slot for data[0 .. size); nullptr when the bytes are no such
// module. The bytes stay in place while the module is loaded.
using TDataExportBinder = void* (*)(const std::uint8_t* data, std::size_t size, int slot);

void RegisterDataModuleExport(const char* name, TDataExportBinder binder);
