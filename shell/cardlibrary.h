// The program's side of the card-image libraries: the files that must lie beside the
// program, loading the one of the chosen card set, and turning its pictures into bitmaps.
#pragma once

#include <array>
#include <string>

#include "cardsets/holkarte.h"
#include "platform/graphics/bitmap.h"
#include "platform/os/module.h"

// The library of card set 0, 1, 2, named the way this platform names loadable modules.
inline const std::array<std::string, 3> DS = {ModuleFileName("Vort1"), ModuleFileName("Vort2"),
                                              ModuleFileName("Vort3")};

// The card size of set 0, 1, 2: every face and back of its library has it.
inline constexpr std::array<std::array<int, 2>, 3> kKartenmasse{{{54, 72}, {71, 96}, {62, 83}}};

// The first i whose library pfd + DS[i] is missing, cannot be loaded, lacks holkarte, or
// does not answer every code the game asks with a picture that can be read (the faces and
// backs at the set's card size), within a time limit; -1 when all three are usable. A file
// that is there but useless counts as missing. Where the system can (POSIX), the libraries
// are tried in children of the program, so one that crashes or hangs takes only its child with
// it; on Windows a try runs none of a library's code and holkarte is first asked in the program.
int sindda(const std::string& pfd);
// Begins the tries of sindda(pfd) now, for the next sindda of the same folder to answer
// from: at the program's start the libraries load while the window system starts.
void sinddaVorab(const std::string& pfd);

// The message boxes for library i missing at start and at a card-set switch.
std::string startfehler(int i);
std::string umschaltfehler(int i);

class TCardLibrary {
public:
    explicit TCardLibrary(std::string programFolder) : pfd(std::move(programFolder)) {}
    ~TCardLibrary(); // releases what is still loaded
    TCardLibrary(const TCardLibrary&) = delete;
    TCardLibrary& operator=(const TCardLibrary&) = delete;

    std::string pfd;                   // the program's folder, ending with '/'
    std::array<TModuleHandle, 3> DH{}; // nullptr = not loaded
    void* Zeiger = nullptr;            // the export looked up last
    THolkarte holkarte = nullptr;      // the picture function in use
    bool dllfehlt = false;             // a library was found missing (no settings saved)

    int sindda() const { return ::sindda(pfd); }

    // Loads pfd + w into HLIB unless HLIB already holds it, and makes its holkarte the one in
    // use. False (holkarte unchanged, HLIB empty) when it cannot be loaded or lacks holkarte.
    bool laden(TModuleHandle& HLIB, const std::string& w);
    // Releases HLIB and empties it; true on success. Releasing the library in use also
    // forgets its holkarte, which would otherwise point into unmapped code.
    bool entladen(TModuleHandle& HLIB);
    bool Get(int w) { return laden(DH.at(static_cast<std::size_t>(w)), DS.at(static_cast<std::size_t>(w))); }

    // The picture of a card code from holkarte, as a bitmap of its own; empty when no
    // library is in use or the library answers nothing.
    TBitmap holbild(const std::string& code) const;

    // True when the library in use answers every code the game asks for: the 52 faces and
    // the three backs as pictures of width x height, and the stock edge.
    bool bilderda(int width, int height) const;

private:
    // holkarte's answer for a code; nullptr when no library is in use.
    HolkarteBitmap* frage(const std::string& code) const;
    // The size of the code's picture, 0 x 0 when there is none that makes sense; the
    // picture goes back to the library unread.
    TSize bildmass(const std::string& code) const;

    TModuleHandle inUse_ = nullptr; // the module holkarte came from
};

// Copies a library's picture into a bitmap and gives the picture back to the library.
// Empty for nullptr or a picture whose layout makes no sense.
TBitmap uebernehmen(HolkarteBitmap* picture);
