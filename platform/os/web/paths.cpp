// The page's folders: the program and its card sets lie where the page was loaded from
// (files there are fetched on demand, see module.cpp); the documents folder is the
// browser's storage for this site (atomicfile.cpp).
#include "platform/os/paths.h"

#include "platform/os/web/webfolders.h"

std::string ProgramFile() { return std::string(kWebProgramFolder) + "lorvanta"; }

std::string ProgramFolder() { return kWebProgramFolder; }

std::string DocumentsFolder() { return kWebDocumentsFolder; }

std::string TemporaryFolder() { return "/tmp/"; }
