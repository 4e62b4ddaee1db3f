// Where things go on a card of one size. Each card size has its own hand-tuned entry:
// the small cards need larger indices relative to the card to stay legible.
#pragma once

struct CardLayout {
    int width;
    int height;
    double radius;                                       // corner radius of the outline
    double indexCentreX;                                 // centre of the index column (top left; mirrored bottom right)
    double indexTop;                                     // top of the value text
    double indexFontSize;                                // em size of the value text
    double indexSuitSize;                                // height of the suit sign under the value
    double indexGap;                                     // between the value text and its suit sign
    double pipSize;                                      // height of a pip on the cards 2 to 8
    double pipColumns[3];                                // centre x of the left, middle and right pip column
    double pipTop;                                       // centre y of the topmost pip row
    double pipBottom;                                    // centre y of the lowest pip row
    double aceSize;                                      // height of the ace's one suit sign
    double frameLeft, frameTop, frameRight, frameBottom; // court picture frame
    double backMargin;                                   // white margin around a back's pattern
};

// nullptr for a size that has no layout.
const CardLayout* layoutFor(int width, int height);
