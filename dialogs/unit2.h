// TForm2: the quit question.
#pragma once

#include <cstdint>

#include "platform/controls/forms.h"

class TLabel;

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* owner);

    TLabel* Label2 = nullptr; // the second line: the question

    bool nein = true;      // the last answer: true = no (also after Escape)
    std::uint8_t wx = 1;   // 1 = about the running game, 2 = about the program
};

inline TForm2* Form2 = nullptr;
