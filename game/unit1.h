// TForm1: the main window and, with it, the whole game's state.
//
// The window and the unit of the game are one object: every variable the table, the rules,
// the drag and the settings share lives here, so a fresh program has every start value.
// The methods are defined in the folder of their subsystem, a file per concern:
//   game/         cards, set-up and dealing, moves, game flow
//   table/        geometry, background painting, title screen, title bar, hints
//   interaction/  dragging, slides and waits
//   shell/        settings, card-image libraries, sound, life cycle, single instance
// What the German names mean, and which the game's design gave: docs/glossary.md.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/codes.h"
#include "game/random.h"
#include "shell/cardlibrary.h"
#include "shell/lorvanta.h"
#include "shell/settings.h"
#include "platform/controls/forms.h"

class TBitmap;
class TCanvas;
class TImage;
class TLabel;
class TPanel;
class TRichEdit;
class TPictBtn;
class TXButton;
struct THintInfo;
enum TXShading : int;

using GRSS = std::array<int, 2>;                // a pair: suit and value, column and index, width and height
using arr = std::array<std::string, 96>;        // the deal deck's card codes
using aoi = std::array<TImage*, 96>;            // the card images
using RH07 = std::vector<TImage*>;              // one column, element 0 the topmost card
using Unit1__4 = std::array<RH07, 8>;           // the eight columns
using AOGR = std::array<GRSS, 3>;               // card size of each card set
using ZAKH = std::array<int, 3>;                // default column step of each card set
using AROI = std::array<std::array<int, 3>, 8>; // column step of column i for card set s

// The card tag of a code: the suit digit read as decimal, times 16, plus the value digit
// read as hexadecimal; a character that is no digit counts 0.
int KartenTag(const std::string& code);

// The code of card back kahi (1..3): "01" .. "03".
std::string RueckenCode(int kahi);

// A dealt card's suit (1..4) and value (2..14), read by werte from its image's card tag.
struct TCard {
    int suit = 0;
    int value = 0;
};
TCard CardOf(const TImage& image);

// The five choices of the title bar (welche, kahi, higf, ton, doch) are the settings record
// itself, so reading and writing them takes it whole.
class TForm1 : public TForm, public TSettings {
public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    // Layout constants.
    static constexpr int abst = 10;  // gap between neighbouring foundations and columns
    static constexpr int links = 30; // Left of foundation 0 and column 0
    static constexpr int oben = 80;  // Top of the foundation row
    static constexpr int rand = 6;
    static constexpr int diff = 30;

    // ---- Phase, deck and table ------------------------------------------------------
    TLauf lauf = lfTitleScreen;
    arr bild;
    aoi img{};
    Unit1__4 kolonne;
    std::array<GRSS, 8> ass2{}; // foundation i: suit and top value
    int wieviel = 0;            // cards dealt from the stock in this game
    int gelegt = 0;             // cards laid onto the foundations in this game

    // ---- Drag and move state --------------------------------------------------------
    GRSS reihe{};  // column and index of the pressed card
    TPoint merk;   // the pressed card's place at the press
    int diffw = 0; // grip: pointer minus the card's Left and Top at the press
    int diffs = 0;
    bool isdown = false;
    bool ok = false;
    int mehrere = 0;       // cards lifted below the pressed one
    TSerie serie = srNone; // what the lifted cards form
    bool akt = false;      // a slide or a foundation move runs
    bool sc = true;        // the system pointer is shown

    // ---- Geometry -------------------------------------------------------------------
    AOGR Mass{}; // filled at start-up
    static constexpr ZAKH ka{24, 28, 27};
    AROI kabst{};
    // The chosen card set (welche) as an index of the tables above and its entries.
    std::size_t Satz() const { return static_cast<std::size_t>(welche); }
    const GRSS& Kartenmass() const { return Mass[Satz()]; } // width and height of a card
    int& Schritt(int column) { return kabst[static_cast<std::size_t>(column)][Satz()]; }
    int Schritt(int column) const { return kabst[static_cast<std::size_t>(column)][Satz()]; }
    std::array<int, 8> klinks{};
    int grenze = 0;
    int unten = 0;
    int owidth = -1;
    int oheight = -1;

    // ---- Life cycle -----------------------------------------------------------------
    bool nochnicht = true; // not activated yet
    bool schon = false;    // the unexpected-error handler has run

    // ---- Work pictures --------------------------------------------------------------
    std::unique_ptr<TBitmap> bm;
    std::unique_ptr<TBitmap> bm3;

    TRandom generator; // seeded once per run, right after belegen

    // ---- Controls of the window (created by the form's design, owned by the form) ----
    TImage* Image1 = nullptr; // the table picture: background and foundations
    TImage* hig = nullptr;    // picture sources of the background painting
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr; // the logo
    TImage* Image4 = nullptr; // the heart
    TImage* block = nullptr;  // the stock
    TImage* zusatz = nullptr;
    TImage* Kante = nullptr;
    TImage* pfeil = nullptr;
    TImage* pfno = nullptr;
    TImage* stern = nullptr;
    TImage* grau = nullptr;
    TImage* stopp = nullptr;
    TImage* tono = nullptr; // face sources of the sound and mode buttons
    TImage* tonu = nullptr;
    TImage* tonol = nullptr;
    TImage* tonul = nullptr;
    TImage* m1o = nullptr;
    TImage* m1u = nullptr;
    TImage* mmo = nullptr;
    TImage* mmu = nullptr;
    TLabel* Label1 = nullptr; // "absteigend"
    TLabel* Label2 = nullptr; // "aufsteigend"
    TLabel* Label3 = nullptr; // "Aufgedeckt: "
    TLabel* Label4 = nullptr; // the version line
    TLabel* Label5 = nullptr; // "Abgelegt: "
    TLabel* Label6 = nullptr; // the tip
    TLabel* Label7 = nullptr; // the title screen's legend
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TLabel* Label11 = nullptr;
    TLabel* Label12 = nullptr;
    TLabel* Label13 = nullptr; // the clock, inside Panel1
    TLabel* Label14 = nullptr; // "Bitte zuerst auf \"Start\" klicken!"
    TLabel* klick = nullptr;
    TPanel* Panel1 = nullptr;   // the title bar
    TPictBtn* Kartum = nullptr; // title bar buttons
    TPictBtn* Higk = nullptr;
    TPictBtn* farbe = nullptr;
    TPictBtn* ein = nullptr;
    TPictBtn* tonb = nullptr;
    TPictBtn* mini = nullptr;
    TPictBtn* aus = nullptr;
    TXButton* XButton1 = nullptr;   // the push button
    TPanel* Leiste = nullptr;       // the bottom strip
    TRichEdit* RichEdit1 = nullptr; // the rules box
    TPanel* fc = nullptr;           // the focus sink

    // Creates the window's controls as designed (table/design.cpp).
    void CreateDesign();

    // ---- Cards, deck and shuffle (game/cards.cpp) -----------------------------------
    void belegen();
    void zufall(arr& bld);
    static void werte(int t, int& wf, int& ww);
    static bool nicht(int f, int f2, int w, int w2);

    // ---- Set-up and dealing (game/setup.cpp, game/deal.cpp) --------------------------
    void erzeugen();
    void bilder();
    void anfang();
    void klammer();
    void aufdecken(int X);
    void zusammen(int X, bool lr);

    // ---- Moves (game/moves.cpp) ------------------------------------------------------
    bool prf();
    TAblage ablegen(TImage* Sender);
    bool anlegen(TImage* Sender, int& kln);
    void falsch();
    void schluss();

    // ---- Game flow (game/flow.cpp) ---------------------------------------------------
    void XButton1Click(TObject* Sender);
    void zusatzMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void zusatzMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // ---- Geometry and background (table/geometry.cpp, table/background.cpp) ---------
    int Skalierung() const;
    static void frb(TBitmap& bmp, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void makehig(TCanvas& Cnv, TGrund f2);
    void fuellen(TCanvas& Cnv, TGrund f2);
    void rahmen();
    void makegrund();
    TXShading tx{}; // the push button's shading for the background colour

    // ---- Title screen (table/titlescreen.cpp) ----------------------------------------
    void maketxt();
    void vorn();
    void rerand();
    void RichEdit1Enter(TObject* Sender);

    // ---- Title bar (table/titlebar.cpp) ----------------------------------------------
    void Panel1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // Whether a press at p (client pixels) moves the window, as Panel1MouseDown would.
    bool MovesWindowAt(TPoint p);
    void Panel1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void KartumMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void HigkMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void farbeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void tonbMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void tonbMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void einMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void einMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void miniMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ausMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void anpassen();
    void tonbild(bool g);
    void einbild(bool g);

    // ---- Hints (table/hints.cpp) -----------------------------------------------------
    void DisplayHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo);
    void hintfarbe();

    // ---- Dragging (interaction/drag.cpp) ---------------------------------------------
    void myMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void myMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void myMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void festlegen(TControl* tco);
    void verschieben(TControl* tco);

    // ---- Slides and waits (interaction/slide.cpp) ------------------------------------
    void rutsch(TImage* Sender, TPoint wohin, std::uint32_t ps, int r, bool isok);
    void pause(std::uint32_t c);
    void myTimer(TObject* Sender);
    void gruppe(TImage* Sender, int r);
    void kursor();
    // The clock's text for a local time: "hh:nn:ss".
    static std::string uhrzeit(const struct tm& t);

    // ---- Settings (shell/settings.cpp) -----------------------------------------------
    void lesen();
    void schreiben();

    // ---- Card-image libraries (shell/cardlibrary.cpp) --------------------------------
    // DS, DH, holkarte, dllfehlt; karten.holbild(code) is the picture of a card code.
    TCardLibrary karten{pfd};

    // ---- Sound (shell/sound.cpp) -----------------------------------------------------
    // was == nullptr stops the playing sound.
    void sound(const char* was, TWie wie);

    // ---- Life cycle (shell/lifecycle.cpp) --------------------------------------------
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);
    // Writes the settings and gives the card libraries back: the part of the end that needs no
    // window, also where the session ends or the display went away and nothing else runs again.
    void aufraeumen();
    void FormKeyPress(TObject* Sender, char32_t& Key);
    void FormKeyUp(TObject* Sender, int& Key, TShiftState Shift);
    void abfang(TObject* Sender, const std::exception& Ex);
    void myrestore(TObject* Sender);
    // A press into the main window while it is active goes through its activation all the
    // same, so that an open quit question comes back to the front.
    void myMessage(const TEvent& Msg, bool& Handled);
    void WMDisplayChange();
    void LayOutTitleBar(); // the buttons' places in the title bar, at creation

    // ---- Single instance (shell/instance.cpp) ----------------------------------------
    void Empfang(int wParam, int lParam);
};

// ---- Program-wide objects of the main block ----------------------------------------
inline TForm1* Form1 = nullptr;
