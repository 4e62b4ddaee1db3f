// The page's program is no file to read: its version is the record linked into it.
#include "platform/os/versionrecord.h"

#include "platform/os/paths.h"

extern const TVersionRecord lvVersionRecord;

std::string GetVersion(const std::string& FileName)
{
    if (FileName != ProgramFile() || lvVersionRecord.signature != kVersionSignature)
        return {};
    return std::to_string(lvVersionRecord.fileVersionMS >> 16) + "." + std::to_string(lvVersionRecord.fileVersionMS & 0xFFFF);
}
