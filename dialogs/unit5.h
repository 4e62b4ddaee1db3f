// TForm5: the splash window.
#pragma once

#include "platform/controls/forms.h"

class TForm5 : public TForm {
public:
    explicit TForm5(TComponent* owner);
};

inline TForm5* Form5 = nullptr;
