#include "platform/controls/measure.h"

#include "platform/graphics/bitmap.h"

TCanvas& MeasureCanvas()
{
    // Never freed: it must outlive every static that measures at exit.
    static TBitmap* scratch = new TBitmap(1, 1);
    return scratch->Canvas();
}
