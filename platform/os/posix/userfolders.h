// Folders of the POSIX system layer: the user's home and the private folders in which the
// single-instance lock and socket live.
#pragma once

#include <functional>
#include <string>

// $XDG_RUNTIME_DIR when it is a folder of ours with mode 0700, else empty.
std::string RuntimeFolder();

// Whether a private folder that is missing is made, or only one that is there taken.
enum class TMissingFolder { Make, Skip };

// The runtime folder's stand-in under the user's own home, where no other user can plant
// anything: lorvanta in $XDG_STATE_HOME or ~/.local/state (made when missing, if asked). Empty
// unless it is a real folder of this user with mode 0700.
std::string HomeRuntimeFolder(TMissingFolder missing = TMissingFolder::Make);

// Creates `path` with mode 0700 when it is missing. Answers it (with '/') only when it is
// a real folder (not a link) owned by this user with mode 0700 exactly.
std::string EnsurePrivateFolder(const std::string& path);

// The home folder: $HOME, else the password database's entry of this user.
std::string HomeFolder();

// Offers the file of the instance `name` (e.g. ForEachInstanceFile(n, ".lock", ...)) in
// the runtime folder, then in its stand-in under the home, which is made (when `missing`
// says so) only when it comes to it, until `use` answers true; answers whether it did.
// Nothing is offered when the name is not a plain file name (letters, digits, '-', '_', '.',
// not starting with '.'), nor a folder that is not private.
bool ForEachInstanceFile(const std::string& name, const char* suffix,
                         const std::function<bool(const std::string&)>& use,
                         TMissingFolder missing = TMissingFolder::Make);
