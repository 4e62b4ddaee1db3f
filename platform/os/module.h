// Loadable modules (shared libraries), loaded from an absolute path only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using TModuleHandle = void*; // nullptr = not loaded

// Called first at start: on Windows the system then loads libraries it needs by name from
// its own folder only; elsewhere nothing to do.
void RestrictModuleSearch();

// The file name of the module `base` as the system names such files ("Vort1.so", "Vort1.dll").
std::string ModuleFileName(const std::string& base);

// nullptr when the path is not absolute, is no regular file (a FIFO would block the
// load), or the file cannot be loaded.
TModuleHandle LoadModule(const std::string& absolutePath);
// True when the module loads and has the export, tried where its code cannot harm the
// caller (a crashing or hanging constructor): false for such a module, for one that takes
// longer than timeoutMs, and for anything LoadModule refuses.
bool ProbeModule(const std::string& absolutePath, const char* exportName, int timeoutMs);
// What a probe asks of a module's export once it has found it: whether the export, called
// there, answers as the caller needs (index: the module's among the paths probed). It runs
// where the module's code cannot harm the caller, within the probe's time.
using TExportCheck = std::function<bool(std::size_t index, void* exportAddress)>;

// ProbeModule for several modules, tried at the same time: one answer per path, each
// within timeoutMs; with a check, a module whose export fails it counts as useless too.
std::vector<bool> ProbeModules(const std::vector<std::string>& absolutePaths, const char* exportName, int timeoutMs,
                               const TExportCheck& check = {});

// ProbeModules begun now and answered later, so that the modules are tried while the caller
// goes on; timeoutMs counts from the start. Where a probe runs nothing of the module (on
// Windows), the probes are made at once, and a check is not made.
class TModuleProbes {
public:
    TModuleProbes(std::vector<std::string> absolutePaths, const char* exportName, int timeoutMs,
                  const TExportCheck& check = {});
    ~TModuleProbes(); // ends the tries whose answers were never asked for
    TModuleProbes(const TModuleProbes&) = delete;
    TModuleProbes& operator=(const TModuleProbes&) = delete;

    const std::vector<std::string>& Paths() const { return paths_; }
    // One answer per path, as ProbeModules gives them; waits for them at the first call.
    const std::vector<bool>& Answers();

private:
    struct TTries; // the system's own
    std::vector<std::string> paths_;
    std::unique_ptr<TTries> tries_;
    std::vector<bool> answers_;
};
// nullptr when the module has no such export.
void* GetModuleExport(TModuleHandle module, const char* name);
// True on success; a null handle answers false.
bool FreeModule(TModuleHandle module);
