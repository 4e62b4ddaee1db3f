// TForm2: the quit question, about the running game (wxGame) or the whole program (wxProgram).
//
// Not modal: the caller sets Label2 and wx, shows the dialog and lets the program work until
// it is hidden again (abwarten does both), then reads nein.
#pragma once

#include <cstdint>

#include "game/codes.h"
#include "platform/controls/forms.h"

class TImage;
class TLabel;
class TXButton;

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* owner);

    bool nein = true; // the last answer: true = no (also after Escape)
    TWx wx = wxGame;

    TImage* Image1 = nullptr;     // the background, painted at every showing
    TLabel* Label1 = nullptr;     // "Wollen Sie das laufende"
    TLabel* Label2 = nullptr;     // the question's second line, set by the caller
    TXButton* XButton1 = nullptr; // "JA"
    TXButton* XButton2 = nullptr; // "NEIN"

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormKeyPress(TObject* Sender, char32_t& Key);
    void FormKeyUp(TObject* Sender, int& Key, TShiftState Shift);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void XButton1Click(TObject* Sender);
    void XButton2Click(TObject* Sender);
    // Centres the dialog over the main window.
    void mitte();

    // Shows the dialog and keeps the program working until it is hidden. Answers false when
    // the program began to end meanwhile (the caller must then leave the table alone).
    bool abwarten();

private:
    // Whether the main window's push button was enabled when the question came up: a
    // question asked in the middle of a deal must not hand the button back before the deal
    // has ended.
    bool knopfFrei_ = true;
};

inline TForm2* Form2 = nullptr;
