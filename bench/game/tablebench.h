// The drag of a run of cards and its slide back, for every card set and several run
// lengths, on the arranged tables of bench_game_table (beside the program measured).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// Run lengths measured in every card set; the longest run a column can hold is among them.
inline constexpr int kRunLengths[] = {1, 2, 4, 7, 10, 13};
inline constexpr int kCardSets = 3;

// Processor times in ms by (card set, run length), one sample a run.
struct TTableSamples {
    std::map<std::pair<int, int>, std::vector<double>> Drag;
    std::map<std::pair<int, int>, std::vector<double>> SlideBack;
};

// The table program that goes with program: bench_game_table in the same folder.
std::string TableProgramFor(const std::string& program);

// One run of every card set and run length.
void MeasureTables(const std::string& tableProgram, int dragMoves, TTableSamples& samples);
