// The system takes and gives text as UTF-16; the program keeps it as UTF-8.
#pragma once

#include <string>

// Empty when the text is empty or not valid UTF-8 (so a broken path names no file).
std::wstring Utf16FromUtf8(const std::string& utf8);
// Empty when the text is empty or holds an unpaired surrogate.
std::string Utf8FromUtf16(const std::wstring& wide);

// The path with a backslash at its end, unless it is empty.
std::wstring WithBackslash(std::wstring folder);
