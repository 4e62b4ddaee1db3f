// TUpdateRegion: the parts of a surface that must be painted again, as a few rectangles.
//
// Rectangles that overlap or touch are merged when their bounding box costs no more pixels
// than the two apart (a card moved a few pixels becomes one rectangle over its old and new
// place); past a handful of rectangles everything becomes one bounding box, so the list
// stays short however many controls invalidate.
#pragma once

#include <vector>

#include "platform/graphics/types.h"

// Appends the parts of a that lie outside b: up to four bands.
void AddDifference(std::vector<TRect>& out, const TRect& a, const TRect& b);
// Takes b out of every rectangle of parts.
void SubtractRect(std::vector<TRect>& parts, const TRect& b);

class TUpdateRegion {
public:
    void Add(const TRect& r);
    void Clear() { rects_.clear(); }
    bool IsEmpty() const { return rects_.empty(); }
    const std::vector<TRect>& Rects() const { return rects_; }
    TRect BoundingBox() const;

private:
    std::vector<TRect> rects_; // disjoint or overlapping, never empty ones
};
