// The folders of the browser build, as the program names them.
#pragma once

#include <string_view>

// Files here are the page's own, fetched from beside it: "/lorvanta/Vort1.vkd" is the
// address "Vort1.vkd" relative to the page.
constexpr const char* kWebProgramFolder = "/lorvanta/";
// Files here live in the browser's storage for the site and stay across reloads.
constexpr const char* kWebDocumentsFolder = "/documents/";

// The name of path inside folder ("" when it lies elsewhere or in a folder below).
inline std::string_view NameIn(std::string_view folder, std::string_view path)
{
    if (path.size() <= folder.size() || path.substr(0, folder.size()) != folder)
        return {};
    const std::string_view name = path.substr(folder.size());
    return name.find('/') == std::string_view::npos ? name : std::string_view{};
}
