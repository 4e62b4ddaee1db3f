// The folders the program works with. Every answer ends with '/', or is empty when
// the folder cannot be determined.
#pragma once

#include <string>

// The folder of the running program's own file.
std::string ProgramFolder();

// The user's documents folder (XDG_DOCUMENTS_DIR of the XDG user directories when that
// folder exists), else the home folder.
std::string DocumentsFolder();

// $TMPDIR, else /tmp.
std::string TemporaryFolder();

// A folder only this user can reach: $XDG_RUNTIME_DIR when it is a folder of ours with
// mode 0700, else /tmp/lorvanta-<uid> (created when missing).
std::string RuntimeFolder();

// Creates `path` with mode 0700 when it is missing. Answers it (with '/') only when it is
// a real folder (not a link) owned by this user with mode 0700 exactly.
std::string EnsurePrivateFolder(const std::string& path);

// The home folder: $HOME, else the password database's entry of this user.
std::string HomeFolder();
