// TForm4: the information dialog about a changed screen resolution.
#pragma once

#include "platform/controls/forms.h"

class TForm4 : public TForm {
public:
    explicit TForm4(TComponent* owner);
};

inline TForm4* Form4 = nullptr;
