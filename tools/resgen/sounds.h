// The game's sounds, synthesised to the catalogue's rates and lengths.
#pragma once

#include <string>
#include <vector>

#include "bytewriter.h"

struct TSoundFile {
    std::string Name;
    int SampleRate = 0;
    int SampleCount = 0;
    TBytes Wave;
};

std::vector<TSoundFile> MakeSounds();
