// A canvas for measuring text outside painting (label sizes, message boxes).
#pragma once

#include "platform/graphics/canvas.h"

TCanvas& MeasureCanvas();
