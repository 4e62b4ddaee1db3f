#include "tests/endtoend/driver/solver.h"

#include <algorithm>
#include <cstdint>
#include <queue>
#include <unordered_set>

#include "game/unit1.h"

namespace {

struct TCard {
    int suit = 0;
    int value = 0;
};

TCard CardOfCode(const std::string& code)
{
    return {code[0] - '0', code[1] <= '9' ? code[1] - '0' : code[1] - 'A' + 10};
}

bool Fit(const TCard& a, const TCard& b) { return !TForm1::nicht(a.suit, b.suit, a.value, b.value); }

// The game between moves: the columns (element 0 the topmost card), the foundations' top
// values, the cards dealt so far.
struct TTable {
    std::array<std::vector<TCard>, 8> columns;
    std::array<int, 8> tops{14, 14, 14, 14, 2, 2, 2, 2};
    int dealt = 0;

    // The cards laid follow from the cards dealt and those still in the columns.
    std::string Key() const
    {
        std::string key(1, static_cast<char>(dealt));
        for (const auto& column : columns) {
            for (const TCard& c : column)
                key += static_cast<char>(c.suit * 16 + c.value);
            key += '\xFF';
        }
        return key;
    }
};

// The first index of the longest run at the column's end that may be lifted together.
std::size_t RunStart(const std::vector<TCard>& column)
{
    std::size_t j = column.size() - 1;
    while (j > 0 && Fit(column[j - 1], column[j]))
        --j;
    return j;
}

// Whether the run from j on is one suit, each card step below the one above it.
bool Steps(const std::vector<TCard>& column, std::size_t j, int step)
{
    for (; j + 1 < column.size(); ++j)
        if (column[j].suit != column[j + 1].suit || column[j].value - column[j + 1].value != step)
            return false;
    return true;
}

// The foundation that takes the cards from j on, or -1. The ace foundations (0 to 3) are
// built down to the two, the twos' (4 to 7) up to the ace.
int FoundationFor(const TTable& t, const std::vector<TCard>& column, std::size_t j, bool several)
{
    const bool run = j + 1 < column.size();
    if (run && !several)
        return -1;
    const TCard& card = column[j];
    for (int i = 0; i < 8; ++i) {
        const bool down = i < 4;
        const int suit = down ? i + 1 : i - 3;
        const int top = t.tops[static_cast<std::size_t>(i)];
        if (card.suit != suit || card.value != (down ? top - 1 : top + 1) || top == (down ? 2 : 14))
            continue;
        if (!run || Steps(column, j, down ? 1 : -1))
            return i;
    }
    return -1;
}

// How near a table is to a win: the cards laid first, then how few cards cover the next card of
// each foundation, how few neighbours in the columns break the rules, how many columns are empty.
int Worth(const TTable& t)
{
    int worth = 0;
    for (int i = 0; i < 8; ++i) {
        const int top = t.tops[static_cast<std::size_t>(i)];
        const bool down = i < 4;
        worth += 1000 * (down ? 14 - top : top - 2);
        if (top == (down ? 2 : 14))
            continue;
        const TCard next{down ? i + 1 : i - 3, down ? top - 1 : top + 1};
        int cover = 8; // in the stock: no better than deep in a column
        for (const auto& column : t.columns)
            for (std::size_t j = 0; j < column.size(); ++j)
                if (column[j].suit == next.suit && column[j].value == next.value)
                    cover = std::min(cover, static_cast<int>(column.size() - 1 - j));
        worth -= 10 * cover;
    }
    for (const auto& column : t.columns) {
        if (column.empty())
            worth += 20;
        for (std::size_t j = 0; j + 1 < column.size(); ++j)
            if (!Fit(column[j], column[j + 1]))
                worth -= 5;
    }
    return worth;
}

bool Won(const TTable& t)
{
    return t.dealt == 96 && std::all_of(t.columns.begin(), t.columns.end(), [](const auto& c) { return c.empty(); });
}

// Between two rows from the stock, a best-first search over the moves on the table finds the
// best tables it can reach; the next row is dealt onto each of the best few in turn, and the
// search goes on from there (back to the next of them when it fails).
class TSearch {
public:
    TSearch(const std::array<std::string, 96>& deck, bool several, std::size_t nodes)
        : several_(several), nodesLeft_(nodes)
    {
        for (std::size_t k = 0; k < deck.size(); ++k)
            deck_[k] = CardOfCode(deck[k]);
    }

    std::optional<std::vector<TSolverMove>> Solve()
    {
        std::vector<TSolverMove> path;
        if (!FromRow(FirstRows(), path))
            return std::nullopt;
        return path;
    }

private:
    static constexpr std::size_t kTablesPerRow = 2;
    static constexpr std::size_t kNodesPerRow = 3000;
    static constexpr int kMoveCost = 100;

    TTable FirstRows() const
    {
        TTable start;
        Apply(start, {TSolverMove::TKind::Deal, 0, 0, 0, 24});
        return start;
    }

    struct TNode {
        TTable table;
        int worth = 0;
        int depth = 0; // moves from the row's start
        std::size_t parent = 0;
        TSolverMove move;
    };

    void Apply(TTable& t, const TSolverMove& m) const
    {
        switch (m.Kind) {
        case TSolverMove::TKind::Deal:
            for (int k = 0; k < m.Cards; ++k, ++t.dealt)
                t.columns[static_cast<std::size_t>(t.dealt % 8)].push_back(deck_[static_cast<std::size_t>(t.dealt)]);
            break;
        case TSolverMove::TKind::ToFoundation: {
            auto& from = t.columns[static_cast<std::size_t>(m.From)];
            t.tops[static_cast<std::size_t>(m.To)] = from.back().value;
            from.resize(static_cast<std::size_t>(m.Index));
            break;
        }
        case TSolverMove::TKind::ToColumn: {
            auto& from = t.columns[static_cast<std::size_t>(m.From)];
            auto& to = t.columns[static_cast<std::size_t>(m.To)];
            to.insert(to.end(), from.begin() + m.Index, from.end());
            from.resize(static_cast<std::size_t>(m.Index));
            break;
        }
        }
    }

    // A foundation move where there is one: such a move is taken without trying others.
    std::optional<TSolverMove> FoundationMove(const TTable& t) const
    {
        for (int c = 0; c < 8; ++c) {
            const auto& column = t.columns[static_cast<std::size_t>(c)];
            if (column.empty())
                continue;
            for (std::size_t j = RunStart(column); j < column.size(); ++j)
                if (const int i = FoundationFor(t, column, j, several_); i >= 0)
                    return TSolverMove{TSolverMove::TKind::ToFoundation, c, static_cast<int>(j), i,
                                       static_cast<int>(column.size() - j)};
        }
        return std::nullopt;
    }

    // Every move on the table; a whole column is never moved into an empty one.
    std::vector<TSolverMove> Moves(const TTable& t) const
    {
        if (const auto laid = FoundationMove(t))
            return {*laid};
        std::vector<TSolverMove> moves;
        for (int c = 0; c < 8; ++c) {
            const auto& column = t.columns[static_cast<std::size_t>(c)];
            if (column.empty())
                continue;
            for (std::size_t j = RunStart(column); j < column.size(); ++j) {
                for (int to = 0; to < 8; ++to) {
                    const auto& target = t.columns[static_cast<std::size_t>(to)];
                    if (to == c || (target.empty() && j == 0) || (!target.empty() && !Fit(column[j], target.back())))
                        continue;
                    moves.push_back({TSolverMove::TKind::ToColumn, c, static_cast<int>(j), to,
                                     static_cast<int>(column.size() - j)});
                }
            }
        }
        return moves;
    }

    // The tables reachable without the stock, best first, the path to each in nodes.
    std::vector<std::size_t> BestTables(std::vector<TNode>& nodes)
    {
        std::unordered_set<std::string> seen{nodes[0].table.Key()};
        // Every move costs a little, so that the search does not wander.
        auto worse = [&nodes](std::size_t a, std::size_t b) {
            return nodes[a].worth - kMoveCost * nodes[a].depth < nodes[b].worth - kMoveCost * nodes[b].depth;
        };
        std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(worse)> open(worse);
        open.push(0);
        while (!open.empty() && nodes.size() < kNodesPerRow && nodesLeft_ > 0) {
            const std::size_t at = open.top();
            open.pop();
            --nodesLeft_;
            if (Won(nodes[at].table))
                return {at};
            for (const TSolverMove& m : Moves(nodes[at].table)) {
                TTable next = nodes[at].table;
                Apply(next, m);
                if (!seen.insert(next.Key()).second)
                    continue;
                const int worth = Worth(next);
                nodes.push_back({std::move(next), worth, nodes[at].depth + 1, at, m});
                open.push(nodes.size() - 1);
            }
        }
        std::vector<std::size_t> order(nodes.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return worse(b, a); });
        order.resize(std::min(order.size(), kTablesPerRow));
        return order;
    }

    static void AppendPath(const std::vector<TNode>& nodes, std::size_t at, std::vector<TSolverMove>& path)
    {
        std::vector<TSolverMove> back;
        for (; at != 0; at = nodes[at].parent)
            back.push_back(nodes[at].move);
        path.insert(path.end(), back.rbegin(), back.rend());
    }

    bool FromRow(const TTable& t, std::vector<TSolverMove>& path)
    {
        std::vector<TNode> nodes{{t, Worth(t), 0, 0, {}}};
        for (const std::size_t best : BestTables(nodes)) {
            const std::size_t mark = path.size();
            AppendPath(nodes, best, path);
            if (Won(nodes[best].table))
                return true;
            if (nodes[best].table.dealt < 96) {
                TTable next = nodes[best].table;
                const TSolverMove deal{TSolverMove::TKind::Deal, 0, 0, 0, 8};
                Apply(next, deal);
                path.push_back(deal);
                if (FromRow(next, path))
                    return true;
            }
            path.resize(mark);
        }
        return false;
    }

    std::array<TCard, 96> deck_;
    bool several_;
    std::size_t nodesLeft_;
};

} // namespace

std::optional<std::vector<TSolverMove>> SolveDeal(const std::array<std::string, 96>& deck, bool several,
                                                  std::size_t nodes)
{
    return TSearch(deck, several, nodes).Solve();
}
