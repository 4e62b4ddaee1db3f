// The program's version record, read back from the program file by GetVersion.
#include "platform/os/versionrecord.h"

// `used` keeps the record although nothing refers to it.
[[gnu::used, gnu::section(".lvversion")]] extern const TVersionRecord lvVersionRecord = {
    kVersionSignature, kVersionRecordLayout, VersionWord(1, 3), VersionWord(0, 0), // file version 1.3.0.0
    VersionWord(1, 0), VersionWord(0, 0),                                          // product version 1.0.0.0
};
