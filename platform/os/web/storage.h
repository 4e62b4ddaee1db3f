// The browser's storage for the site (local storage), as storage.js offers it.
#pragma once

#include <cstddef>

extern "C" {
// The stored text of key as bytes (malloc'd, *size of them); nullptr when nothing is stored
// or the browser refuses its storage.
char* lv_storage_read(const char* key, std::size_t* size);
// False when the browser refuses it (a private window, a full quota).
bool lv_storage_write(const char* key, const char* bytes, std::size_t size);
}
