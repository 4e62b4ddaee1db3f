/*
 * Converts text between UTF-8 and UTF-16 and completes folder paths. Each conversion calls the
 * system twice, first without a buffer to learn the length, then to fill a string of exactly that
 * size. The strict flags make malformed input fail the first call, so it yields an empty string
 * instead of replacement characters.
 */
#include "platform/os/windows/systemapi.h"

#include "platform/os/windows/widestring.h"

std::wstring Utf16FromUtf8(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    // With an explicit size no terminator is counted, so length covers the text alone.
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromUtf16(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring WithBackslash(std::wstring folder)
{
    // The empty test comes first because back() on an empty string is undefined.
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    return folder;
}
