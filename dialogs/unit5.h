// TForm5: the splash window, a roller blind with the product name that lies over the main
// window at its first activation, rolls up and then hands its timer to the title bar clock.
#pragma once

#include <string>

#include "platform/controls/forms.h"

class TCanvas;
class TImage;
class TLabel;
class TTimer;

// Draws Txt at x, y in Flaeche with a one-pixel outline in Rand, without a text background.
void OutlineTextOut(TCanvas& Cnv, int x, int y, const std::string& Txt, TColor Rand, TColor Flaeche);

class TForm5 : public TForm {
public:
    explicit TForm5(TComponent* owner);

    int m = 25;      // height of one slat; one less at every step of the roll-up
    bool rll = true; // the first timer event (sound and first pause) is still to come

    TImage* Image2 = nullptr; // the slats
    TImage* Image1 = nullptr; // the product name, stretched and transparent
    TLabel* Label1 = nullptr; // "Vru-Software"
    TTimer* Timer1 = nullptr; // the roll-up's steps, afterwards the title bar clock

    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);

private:
    // The slats for the current m, over the given width.
    void lamellen(int width);
    // The gap between the name and the label: the larger card sets have less room.
    int abstand() const;
    // The last event: the timer becomes the clock, the splash goes.
    void ende();
    void schritt();
};

inline TForm5* Form5 = nullptr;
