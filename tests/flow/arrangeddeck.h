// A deal deck arranged so that the whole game can be played onto the foundations, and the
// generator scripted so that the shuffle leaves exactly that deck.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/unit1.h"

// Step t of foundation i: the ace foundations (0..3, suits 1..4) take king down to two, the
// two foundations (4..7) take three up to ace. Every row holds one step of all eight, so its
// cards can go up in any order; the first deal's three rows are laid the other way round,
// its last row (the columns' end cards) holding the first step.
inline arr WinnableDeck()
{
    auto code = [](int i, int t) {
        const int suit = i < 4 ? i + 1 : i - 3;
        const int value = i < 4 ? 13 - t : 3 + t;
        return std::string{static_cast<char>('0' + suit), "0123456789ABCDE"[value]};
    };
    arr deck;
    for (int row = 0; row < 12; ++row) {
        const int t = row < 3 ? 2 - row : row;
        for (int i = 0; i < 8; ++i)
            deck[static_cast<std::size_t>(8 * row + i)] = code(i, t);
    }
    return deck;
}

// Scripts f's generator so that its next shuffle turns the deck as it is now into `wanted`
// (wanted has no two equal neighbours, so the shuffle's second pass leaves it alone).
inline void ArrangeNextShuffle(TForm1& f, const arr& wanted)
{
    arr now = f.bild;
    auto draws = std::make_shared<std::vector<std::uint32_t>>();
    for (std::size_t i = 0; i < now.size(); ++i) {
        const auto at = std::find(now.begin() + static_cast<std::ptrdiff_t>(i), now.end(), wanted[i]);
        draws->push_back(static_cast<std::uint32_t>(at - now.begin()) - static_cast<std::uint32_t>(i));
        std::iter_swap(now.begin() + static_cast<std::ptrdiff_t>(i), at);
    }
    auto next = std::make_shared<std::size_t>(0);
    f.generator.Script([draws, next](std::uint32_t) { return *next < draws->size() ? (*draws)[(*next)++] : 0u; });
}
