// Reading the environment through a function, so that a reader can be given another
// environment than the process's.
#pragma once

#include <cstdlib>
#include <functional>

// One variable's value; nullptr when it is unset.
using TEnvLookup = std::function<const char*(const char*)>;

inline const char* ProcessEnvironment(const char* name) { return std::getenv(name); }
