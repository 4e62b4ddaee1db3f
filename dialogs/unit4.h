// TForm4: the information dialog. A changed screen resolution ends the program: the main
// window hides and this dialog offers the one way out, "OK".
#pragma once

#include "platform/controls/forms.h"

class TImage;
class TXButton;

class TForm4 : public TForm {
public:
    explicit TForm4(TComponent* owner);

    TImage* Image1 = nullptr;     // the whole message as a picture
    TXButton* XButton2 = nullptr; // "OK"

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void XButton2Click(TObject* Sender);
    // Centres the dialog on the screen as it is now.
    void mitte();
};

inline TForm4* Form4 = nullptr;
