// The rules text of the title screen, in Windows-1252 with CR LF line ends.
#pragma once

#include "bytewriter.h"

TBytes RulesText();
