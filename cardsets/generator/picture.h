// A card picture while it is drawn (a cairo surface) and when it is done (B, G, R rows whose
// corners outside the rounded outline hold the key colour).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "cardsets/generator/layout.h"

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Drawn transparently by the program (the bottom-left pixel's colour); nothing inside a card
// may have it.
constexpr Rgb keyColour{255, 0, 255};
constexpr Rgb borderColour{72, 72, 72};
constexpr Rgb faceColour{255, 255, 255};

void setColour(cairo_t* cr, Rgb colour);
void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r);

// The card's edge: the outline filled in the border colour and the face in white, one pixel in.
void drawCardBase(cairo_t* cr, const CardLayout& layout, double width, double height);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr; // rows of width * 3 bytes, top row first

    Rgb at(int x, int y) const;
};

class CardCanvas {
public:
    explicit CardCanvas(const CardLayout& layout);
    ~CardCanvas();
    CardCanvas(const CardCanvas&) = delete;
    CardCanvas& operator=(const CardCanvas&) = delete;

    cairo_t* context() { return cr_; }

    // Every pixel whose centre lies outside the outline becomes the key colour exactly,
    // which gives the crisp edge; a key-coloured pixel inside is moved off the key.
    Picture finish() const;

private:
    bool insideOutline(int x, int y) const;
    bool onOutline(int x, int y) const; // inside, next to the outside or the picture's edge

    const CardLayout& layout_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
