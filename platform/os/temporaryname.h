// The names of the temporaries that a file replacement makes beside its file: the file's
// name, ".", and six letters or digits, not all of them lower-case letters (names a
// person would give, such as "lvt.ini.backup", are thus never taken for ours).
#pragma once

#include <cstddef>
#include <string_view>

constexpr std::size_t kTemporarySuffixLength = 6;

bool IsTemporarySuffix(std::string_view suffix);
