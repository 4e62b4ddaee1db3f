// The folders the program works with. Every answer ends with the path separator ('/', or
// a backslash on Windows), or is empty when the folder cannot be determined.
#pragma once

#include <string>

// The running program's own file, and its folder.
std::string ProgramFile();
std::string ProgramFolder();

// The user's documents folder: the system's known folder on Windows; XDG_DOCUMENTS_DIR of
// the XDG user directories when that folder exists, else the home folder, elsewhere.
std::string DocumentsFolder();

// The system's folder for temporary files ($TMPDIR, else /tmp, on POSIX systems).
std::string TemporaryFolder();
