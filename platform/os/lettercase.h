// Letter case by the Unicode tables, whatever locale the program runs under.
#pragma once

// The upper-case form of a letter ('ü' gives 'Ü'); any other character as it is.
char32_t UpperCaseLetter(char32_t c);
