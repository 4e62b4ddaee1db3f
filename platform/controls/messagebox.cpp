// The message box: a small modal form of our own, centred on the screen.
#include <algorithm>
#include <memory>

#include "platform/controls/application.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/measure.h"

namespace {

constexpr int kMargin = 16;
constexpr int kTitleHeight = 24;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// Lines end at CR LF, CR or LF.
std::vector<std::string> SplitLines(const std::string& text)
{
    // Starts with one empty line, so the result is never empty: "" gives one empty line, and "a\n"
    // gives "a" and an empty line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break: skipping the LF here keeps "a\r\nb" at two lines instead
            // of three.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

TFont BoxFont(TFontStyles style = 0)
{
    TFont font;
    font.Name = "Arial";
    font.Height = 15;
    font.Style = style;
    return font;
}

// The constructor measures the text with the same fonts that PaintWindow draws with, so a change
// of font or spacing in one must be made in the other as well.
class TMessageBoxForm : public TForm {
public:
    TMessageBoxForm(const std::string& title, const std::string& text)
        : TForm(nullptr), title_(title), lines_(SplitLines(text))
    {
        SetFont(BoxFont());
        SetColor(clBtnFace);
        SetFormStyle(TFormStyle::fsStayOnTop);
        Position = TPosition::poScreenCenter;
        KeyPreview = true;
        SetCaption(title);

        TCanvas& measure = MeasureCanvas();
        measure.Font = BoxFont();
        lineHeight_ = measure.TextHeight("Ag");
        int width = kButtonWidth;
        for (const std::string& line : lines_) {
            width = std::max(width, measure.TextWidth(line));
        }
        measure.Font = BoxFont(fsBold);
        width = std::max(width, measure.TextWidth(title_));
        // Short texts fall back to 220 pixels: a 60-pixel line is raised to the button's 75, and
        // 75 + 32 = 107 is still less than 220.
        const int clientWidth = std::max(width + 2 * kMargin, 220);
        const int textHeight = static_cast<int>(lines_.size()) * lineHeight_;
        const int clientHeight = kTitleHeight + kMargin + textHeight + kMargin + kButtonHeight + kMargin;
        SetBounds(0, 0, clientWidth, clientHeight);

        // The form owns the button, so nothing here deletes it.
        button_ = new TButtonControl(this);
        button_->SetParent(this);
        button_->SetCaption("OK");
        button_->SetDefault(true);
        button_->SetBounds((clientWidth - kButtonWidth) / 2, clientHeight - kMargin - kButtonHeight, kButtonWidth,
                           kButtonHeight);
        button_->OnClick = [this](TObject*) { ModalResult = mrOk; };
        OnKeyDown = [this](TObject*, int& key, TShiftState) {
            // Both keys give mrOk like the button, so the caller cannot tell how the box was
            // closed.
            if (key == VK_RETURN || key == VK_ESCAPE) {
                key = 0;
                ModalResult = mrOk;
            }
        };
    }

protected:
    void PaintWindow(TCanvas& canvas) override
    {
        const TRect all = ClientRect();
        canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
        canvas.FillRect(all);
        canvas.Brush.Color = clSilver;
        canvas.FillRect(Rect(0, 0, all.Right, kTitleHeight));
        // The frame comes after both fills, which would otherwise paint over its edges.
        canvas.Brush.Color = clGray;
        canvas.FrameRect(all);
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Font = BoxFont(fsBold);
        TRect title = Rect(kMargin / 2, 0, all.Right - kMargin / 2, kTitleHeight);
        canvas.DrawText(title_, title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        canvas.Font = BoxFont();
        int y = kTitleHeight + kMargin;
        for (const std::string& line : lines_) {
            canvas.TextOut(kMargin, y, line);
            y += lineHeight_;
        }
    }

private:
    std::string title_;
    std::vector<std::string> lines_;
    int lineHeight_ = 15;
    TButtonControl* button_ = nullptr;
};

} // namespace

// The box has no owner, so the unique_ptr alone holds it, and the modal result is taken before the
// form goes.
int TApplication::MessageBox(const std::string& text)
{
    auto box = std::make_unique<TMessageBoxForm>(Title, text);
    FormCreated(box.get());
    const int result = box->ShowModal();
    // Deleting through the unique_ptr runs only destructors, so this step is called by hand while
    // the form is still whole.
    box->BeforeDestruction();
    return result;
}
