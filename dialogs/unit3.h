// TForm3: the game-end dialog, shown when the 96th card has reached the foundations. It
// offers a new game ("Neu") or the end of the program ("Ende"); nothing waits for it.
#pragma once

#include "platform/controls/forms.h"

class TImage;
class TLabel;
class TXButton;

class TForm3 : public TForm {
public:
    explicit TForm3(TComponent* owner);

    TImage* Image1 = nullptr;     // the background, painted once, when first shown
    TImage* Image2 = nullptr;     // the laughing face, also loaded when first shown
    TLabel* Label1 = nullptr;     // "Alles klar!" in black
    TLabel* Label2 = nullptr;     // its light copy, two pixels right and below
    TXButton* XButton1 = nullptr; // "Neu"
    TXButton* XButton2 = nullptr; // "Ende"

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void MakePictures();
    void XButton1Click(TObject* Sender);
    void XButton2Click(TObject* Sender);
};

inline TForm3* Form3 = nullptr;
