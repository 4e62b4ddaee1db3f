/*
 * Reads the version resource of a file and gives the first two parts of its file version as text.
 * The block's size is asked first, then the block is loaded and its fixed part located; a failure
 * at any step gives an empty string.
 */
#include "platform/os/windows/systemapi.h"

#include <vector>

#include "platform/os/versionrecord.h"
#include "platform/os/windows/widestring.h"

std::string GetVersion(const std::string& FileName)
{
    const std::wstring path = Utf16FromUtf8(FileName);
    if (path.empty())
        return {};
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return {};
    std::vector<std::uint8_t> block(size);
    // Will point into block, so it is valid only as long as block is.
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())
        || !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize)
        || infoSize < sizeof(VS_FIXEDFILEINFO) || info->dwSignature != kVersionSignature)
        return {};
    // The high word is the first part, the low word the second: 0x00020005 gives "2.5".
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS));
}
