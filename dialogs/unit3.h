// TForm3: the game-end dialog.
#pragma once

#include "platform/controls/forms.h"

class TForm3 : public TForm {
public:
    explicit TForm3(TComponent* owner);
};

inline TForm3* Form3 = nullptr;
