// What may name a single-instance lock: a plain file name (letters, digits, '-', '_', '.',
// not starting with '.', at most 64 characters). It can neither leave the runtime folder
// nor, on Windows, the session's namespace of named objects.
#pragma once

#include <string>

bool IsPlainInstanceName(const std::string& name);
