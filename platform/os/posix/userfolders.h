// Folders of the POSIX system layer: the user's home and the private runtime folder in
// which the single-instance lock and socket live.
#pragma once

#include <string>

// A folder only this user can reach: $XDG_RUNTIME_DIR when it is a folder of ours with
// mode 0700, else /tmp/lorvanta-<uid> (created when missing).
std::string RuntimeFolder();

// Creates `path` with mode 0700 when it is missing. Answers it (with '/') only when it is
// a real folder (not a link) owned by this user with mode 0700 exactly.
std::string EnsurePrivateFolder(const std::string& path);

// The home folder: $HOME, else the password database's entry of this user.
std::string HomeFolder();

// The file of the instance `name` in the runtime folder, e.g. InstanceFilePath(n, ".lock").
// Empty when the name is not a plain file name (letters, digits, '-', '_', '.', not
// starting with '.') or no private runtime folder exists.
std::string InstanceFilePath(const std::string& name, const char* suffix);
