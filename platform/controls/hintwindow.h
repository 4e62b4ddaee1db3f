// THintWindow: the small top-level window that shows a hint. The application creates one
// through its HintWindowClass factory, so a program can put a subclass of its own in place.
//
// The platform sizes the window for the text (CalcHintRect), places it and draws its
// 1-pixel border; Paint paints the inside, on Canvas, in client pixels (ClientRect).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/controls/forms.h"

class THintWindow : public TForm {
public:
    explicit THintWindow(TComponent* AOwner);

    // The inside of the window (client pixels; the border lies around it).
    TCanvas& Canvas() { return client_.Canvas(); }
    TRect ClientArea() const { return Rect(0, 0, client_.Width(), client_.Height()); }

    // The window's size (border included) for text broken at maxWidth pixels.
    virtual TRect CalcHintRect(int maxWidth, const std::string& hint);
    // Shows the hint: rect is the window's place in screen pixels.
    virtual void ActivateHint(const TRect& rect, const std::string& hint);
    void ReleaseHandle() { Hide(); }

    TColor BorderColor = clBlack;

    bool ActivatesOnShow() const override { return false; }

protected:
    // Default: fills with the hint colour and draws the text broken at word boundaries.
    virtual void Paint();
    void PaintWindow(TCanvas& canvas) override;

private:
    TBitmap client_;
};

using THintWindowClass = std::function<std::unique_ptr<THintWindow>(TComponent* AOwner)>;

// Makes a factory for a THintWindow subclass whose constructor takes the owner.
template <class T> THintWindowClass HintWindowClassOf()
{
    return [](TComponent* owner) { return std::make_unique<T>(owner); };
}

struct THintInfo {
    TControl* HintControl = nullptr;
    TPoint CursorPos; // in the hint control's client pixels
    TRect CursorRect; // the hint control's client rectangle
    TPoint HintPos;   // top-left of the hint window in screen pixels
    int HintMaxWidth = 300;
    TColor HintColor = clInfoBk;
    std::string HintStr;
    int HideTimeout = 0; // ms; 0 = the application's HintHidePause
};

using TShowHintEvent = std::function<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)>;
