// The program's version record, read back from the program file by GetVersion.
#include "platform/os/versionrecord.h"
#include "programversion.h"

// `used` keeps the record although nothing refers to it.
[[gnu::used, gnu::section(".lvversion")]] extern const TVersionRecord lvVersionRecord = {
    kVersionSignature, kVersionRecordLayout,
    VersionWord(LV_VERSION_MAJOR, LV_VERSION_MINOR), VersionWord(LV_VERSION_PATCH, 0), // file version
    VersionWord(1, 0), VersionWord(0, 0),                                              // product version 1.0.0.0
};
