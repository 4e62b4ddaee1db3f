// Pointer moves read from the X connection past SDL.
//
// For each event SDL 2.26's pump reads the socket three times (twice to find it empty), copies
// the event into two of its own (the window-system one the display watch asks for) through its
// locked queue and the filter, and the backend then takes them out again: during a drag most of
// the processor time of a pointer move that is not the game's own. A move at the head of
// Xlib's queue is read here instead, once, and Xlib's queue is read no further.
//
// SDL then no longer knows where the pointer is, and it needs to: its button events take their
// place from the last move it saw, and it drops a move to the place it believes the pointer to
// be at. So the last move taken is put back at the head of the queue before SDL reads it again,
// and SDL reads it first.
#pragma once

#include <vector>

struct TX11Move {
    unsigned long Window = 0;
    int X = 0; // window pixels
    int Y = 0;
    unsigned State = 0; // X's button and modifier mask
    bool operator==(const TX11Move&) const = default;
    // The buttons held, as the platform's flags (ssLeft, ssRight, ssMiddle).
    unsigned Buttons() const;
};

class TX11Moves {
public:
    void Attach(void* display) { display_ = display; }

    // Reads the connection once where nothing is queued, then takes the pointer moves at the
    // head of the queue for which take is true, up to the first event that is not one. Whether
    // other events remain queued.
    template <typename TTake> bool TakeHead(TTake take, std::vector<TX11Move>& moves)
    {
        ReadIfEmpty();
        TX11Move move;
        while (PeekMove(move) && take(move)) {
            if (TakeHeadUnfiltered()) {
                moves.push_back(move);
            }
        }
        return Queued();
    }
    // Puts move at the head of the queue, where the next reader finds it first.
    void PutBack(const TX11Move& move);

private:
    void ReadIfEmpty();
    // Whether the head of the queue is a pointer move; reads nothing.
    bool PeekMove(TX11Move& move) const;
    // Takes the head event off the queue; whether an input method left it to the program, as
    // SDL asks of each event.
    bool TakeHeadUnfiltered();
    bool Queued() const;

    void* display_ = nullptr; // Xlib's Display of SDL's connection
};
