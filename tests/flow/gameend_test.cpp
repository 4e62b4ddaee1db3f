// A whole game played from an arranged deck: the 96th card opens the game-end dialog, whose
// "Neu" and "Ende" need no question.
#include "tests/flow/arrangeddeck.h"
#include "tests/flow/flowfixture.h"
#include "resources/pictures.h"
#include "tests/support/pixels.h"

namespace {

// Starts each test in a running game whose deck can be played out completely, and watches
// throughout whether the quit question appears. PlayToTheEnd uses real drags and clicks, so the
// game end is reached as a player would reach it.
class GameEndTest : public TFlowTest {
protected:
    void SetUp() override
    {
        TFlowTest::SetUp();
        ToSetUpTable();
        // Must come between the set-up table and the deal: the script is worked out from the deck
        // as it stands now, and the next shuffle uses it up.
        ArrangeNextShuffle(f(), WinnableDeck());
        PushButton();
        ASSERT_EQ(f().bild, WinnableDeck());
        watch_ = new TTimer(&f());
        watch_->SetInterval(1);
        // The flag stays set once the question has been visible at a tick, so a question that
        // opens and closes again before a test looks is still noticed.
        watch_->OnTimer = [this](TObject*) { questionSeen_ = questionSeen_ || Form2->Visible(); };
    }

    // The foundation that takes a card now, or -1.
    int FoundationFor(const TImage& card)
    {
        const auto [suit, value] = CardOf(card);
        for (int i = 0; i < 8; ++i) {
            const GRSS& a = f().ass2[static_cast<std::size_t>(i)];
            // Foundations 0 to 3 run downwards and 4 to 7 upwards. With 9 on foundation 0 and 7 on
            // foundation 4, an 8 of that suit fits both and goes to foundation 0; the second 8
            // then finds 8 there, fails 8 == 9, and goes to foundation 4.
            if (a[0] == suit && a[1] == (i < 4 ? value + 1 : value - 1))
                return i;
        }
        return -1;
    }

    // Lays every end card that fits onto its foundation, dealing a row when none fits.
    void PlayToTheEnd()
    {
        // An ASSERT in a called function returns from that function alone, so the loop has to ask
        // for fatal failures itself. With the arranged deck, three sweeps lay the first 24 cards,
        // and nine further rows of 8 make up the 96.
        while (f().gelegt < 96 && !HasFatalFailure()) {
            bool moved = false;
            for (int c = 0; c < 8; ++c) {
                const RH07& column = f().kolonne[static_cast<std::size_t>(c)];
                if (column.empty())
                    continue;
                const int i = FoundationFor(*column.back());
                if (i < 0)
                    continue;
                const int before = f().gelegt;
                ToFoundation(c, i);
                // A refused card would slide back and be tried again on every sweep; stopping here
                // keeps the loop from running forever.
                ASSERT_EQ(f().gelegt, before + 1) << "column " << c << " to foundation " << i;
                moved = true;
            }
            if (!moved) {
                // If no card fits and no row can be dealt, the game can no longer progress, so the
                // test fails instead of looping.
                ASSERT_TRUE(f().zusatz->Visible()) << "stuck with " << f().gelegt << " cards laid";
                Click(*f().zusatz);
            }
        }
    }

    bool questionSeen_ = false;

private:
    TTimer* watch_ = nullptr;
};

TEST_F(GameEndTest, TheNinetySixthCardOpensTheDialogOverTheLockedTable)
{
    // Taken before the first card is laid, so the count of "ende" below covers the whole play:
    // once, and as the last sound.
    const std::size_t mark = SoundMark();
    PlayToTheEnd();

    EXPECT_EQ(f().gelegt, 96);
    EXPECT_EQ(f().Label5->Caption(), "Abgelegt: 96 / 96");
    EXPECT_EQ(CardsInColumns(), 0);
    const std::vector<std::string> sounds = SoundsFrom(mark);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ende"), 1);
    EXPECT_EQ(sounds.back(), "ende");
    ASSERT_TRUE(Form3->Visible());
    EXPECT_FALSE(questionSeen_);

    EXPECT_FALSE(f().XButton1->Visible());
    EXPECT_FALSE(f().XButton1->Enabled());
    EXPECT_FALSE(f().Higk->Enabled());
    EXPECT_FALSE(f().Label14->Visible());
    EXPECT_EQ(f().zusatz->Cursor, kTablePointer);
    EXPECT_EQ(f().block->Cursor, kTablePointer);
    EXPECT_EQ(f().Panel1->Caption(), "Spiel-Ende");

    EXPECT_EQ(Form3->ClientWidth(), 290);
    EXPECT_EQ(Form3->ClientHeight(), 350);
    // Centred over the main window, and 5 pixels below the centre vertically.
    EXPECT_EQ(Form3->Left(), f().Left() + (f().Width() - 290) / 2);
    EXPECT_EQ(Form3->Top(), f().Top() + (f().Height() - 350) / 2 + 5);
    EXPECT_EQ(Form3->Color(), 0x669FD9u);
    EXPECT_EQ(Form3->XButton1->BoundsRect(), Bounds(46, 292, 75, 25));
    EXPECT_EQ(Form3->XButton2->BoundsRect(), Bounds(167, 292, 75, 25));
    EXPECT_EQ(Form3->XButton1->Caption(), "Neu");
    EXPECT_EQ(Form3->XButton2->Caption(), "Ende");
    EXPECT_EQ(Form3->XButton1->Shading(), xbtnBrown);
    EXPECT_EQ(Form3->XButton1->Color(), 0x669FD9u);
    EXPECT_EQ(Form3->Label1->Caption(), "Alles klar!");
    EXPECT_EQ(Form3->Label1->Top(), 19);
    EXPECT_EQ(Form3->Label1->Left(), (290 - Form3->Label1->Width()) / 2);
    EXPECT_EQ(Form3->Label1->Font().Color, clBlack);
    EXPECT_EQ(Form3->Label2->Caption(), "Alles klar!");
    EXPECT_EQ(Form3->Label2->Top(), 21);
    // The second label repeats the caption 2 pixels further right and 2 lower (21 against 19), in
    // another colour.
    EXPECT_EQ(Form3->Label2->Left(), Form3->Label1->Left() + 2);
    EXPECT_EQ(Form3->Label2->Font().Color, 0xA9EAFAu);
    EXPECT_EQ(Form3->Image2->BoundsRect(), Bounds(70, 85, 150, 150));
    EXPECT_TRUE(Form3->Image2->Transparent());

    // It opens in front with the keyboard, and no click on the main window hides it.
    EXPECT_EQ(backend().FocusedWindow(), Form3->WindowId());
    for (const TControl* c : std::initializer_list<const TControl*>{f().Panel1, f().Leiste}) {
        Click(*c);
        EXPECT_EQ(backend().ZOrder().back(), Form3->WindowId());
    }
}

TEST_F(GameEndTest, TheDialogsBackgroundIsMadeAtItsFirstShowingAndLeavesTheQuestionsColour)
{
    // Neither picture holds any bytes before play, so what is compared further down was made in
    // the meantime.
    EXPECT_EQ(Form3->Image1->Picture().HeldBytes(), 0u);
    EXPECT_EQ(Form3->Image2->Picture().HeldBytes(), 0u);
    const TColor question = Form2->Color();
    PlayToTheEnd();
    ASSERT_TRUE(Form3->Visible());

    TBitmap expected(290, 350);
    f().fuellen(expected.Canvas(), grGameEnd);
    Form2->SetColor(question);
    EXPECT_TRUE(SameBitmaps(Form3->Image1->Picture(), expected));
    EXPECT_TRUE(SameBitmaps(Form3->Image2->Picture(), ResourceBitmap("LACHEN")));
    EXPECT_EQ(Form3->Image2->BoundsRect(), Bounds(70, 85, 150, 150));
    EXPECT_EQ(Form2->Color(), question);
    const TBitmap& shown = backend().Window(Form3->WindowId())->Frame;
    // Sampled where no control covers the background: (150, 270), for instance, lies below the
    // picture, which ends at 235, and above the buttons, which start at 292.
    for (const TPoint p : {TPoint{1, 1}, TPoint{4, 200}, TPoint{150, 270}, TPoint{286, 346}})
        EXPECT_EQ(shown.Pixel(p.X, p.Y), expected.Pixel(p.X, p.Y)) << p.X << ", " << p.Y;
}

TEST_F(GameEndTest, NeuReturnsToTheSetUpTableWithoutTheQuestion)
{
    PlayToTheEnd();
    ASSERT_TRUE(Form3->Visible());
    Click(*Form3->XButton1);

    EXPECT_FALSE(Form3->Visible());
    EXPECT_FALSE(questionSeen_);
    // lauf is 1 on the set-up table and 2 once the game has been dealt, as the end of this test
    // checks.
    EXPECT_EQ(f().lauf, 1);
    EXPECT_EQ(f().gelegt, 0);
    EXPECT_EQ(f().wieviel, 0);
    EXPECT_EQ(f().XButton1->Caption(), "Start");
    EXPECT_TRUE(f().XButton1->Visible());
    EXPECT_TRUE(f().XButton1->Enabled());
    EXPECT_EQ(f().Panel1->Caption(), "");
    EXPECT_EQ(f().Label5->Caption(), "Abgelegt: 0 / 96");

    // The next game starts newly shuffled.
    f().generator.Seed(7);
    // One push is enough, because "Neu" has already led to the set-up table; SetUp needs two.
    PushButton();
    EXPECT_EQ(f().lauf, 2);
    EXPECT_EQ(f().wieviel, 24);
    EXPECT_NE(f().bild, WinnableDeck());
}

// Both the dialog's "Ende" and the main window's close button end the program at once.
class GameEndCloseTest : public GameEndTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameEndCloseTest, EndsTheProgramWithoutTheQuestion)
{
    PlayToTheEnd();
    ASSERT_TRUE(Form3->Visible());
    // Marked after the game is over, so its own sounds, "ende" among them, are left out.
    const std::size_t mark = SoundMark();
    // The casts give both branches of the conditional the common type TControl&.
    Click(GetParam() ? static_cast<TControl&>(*Form3->XButton2) : static_cast<TControl&>(*f().aus));

    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(questionSeen_);
    const std::vector<std::string> sounds = SoundsFrom(mark);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "raus");
    // The first sound is checked for the dialog's button only; for the close button just the last
    // one counts.
    if (GetParam()) {
        EXPECT_EQ(sounds.front(), "taste");
    }
}

INSTANTIATE_TEST_SUITE_P(EndeOrCloseButton, GameEndCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence "CloseButton" in one word.
                             return std::string(info.param ? "Ende" : "CloseButton");
                         });

} // namespace
