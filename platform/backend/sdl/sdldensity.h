// The screen's pixel density as the desktop states it.
#pragma once

#include <string_view>

// Dots per inch: the desktop's Xft.dpi where it sets one (desktops scale with it), otherwise
// the monitor's physical size as SDL reads it; 0 where neither tells (Xvfb, for one).
int ScreenDensity();

// The value of Xft.dpi in the text of an X resource database; 0 when it has none or an
// unusable one.
int XftDpiOf(std::string_view resources);
