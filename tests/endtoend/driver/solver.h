// A small solver for the deal of a seed: a search over the game's moves (a card or a run onto a
// column or a foundation, a row from the stock) that finds a move list that wins, so that a
// case can play a whole game to its end on the real program. It answers within milliseconds
// for most deals.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct TSolverMove {
    enum class TKind { Deal, ToColumn, ToFoundation };
    TKind Kind = TKind::Deal;
    int From = 0;  // the column the cards leave
    int Index = 0; // the pressed card's place in it: it and every card below it move
    int To = 0;    // the column or foundation that takes them
    int Cards = 0; // how many cards move
};

// The deck in the order it is dealt (card codes, as the game's deck holds them); several: the
// option to lay a run onto a foundation at once. Nothing when no win is found within nodes
// tables looked at.
std::optional<std::vector<TSolverMove>> SolveDeal(const std::array<std::string, 96>& deck, bool several,
                                                  std::size_t nodes = 200000);
