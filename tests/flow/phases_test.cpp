// The three phases the push button walks through, and what each shows, hides and enables.
#include "tests/flow/flowfixture.h"

namespace {

using PhasesTest = TFlowTest;

TEST_F(PhasesTest, TitleScreenOffersWeiter)
{
    // lauf holds the phase: 0 on the title screen, 1 on the set-up table, 2 in a running game.
    EXPECT_EQ(f().lauf, 0);
    EXPECT_EQ(f().XButton1->Caption(), "Weiter");
    EXPECT_EQ(f().Panel1->Caption(), "Lorvanta");
    EXPECT_TRUE(f().XButton1->Enabled());
    for (TPictBtn* button : {f().Kartum, f().Higk, f().farbe, f().ein, f().tonb})
        EXPECT_TRUE(button->Enabled());
}

TEST_F(PhasesTest, WeiterSetsUpTheTableWithoutShufflingOrDealing)
{
    // Kept to compare with bild after the push: an unchanged order shows that setting up the table
    // does not shuffle.
    const arr before = f().bild;
    const std::size_t mark = SoundMark();
    ToSetUpTable();

    EXPECT_EQ(f().lauf, 1);
    EXPECT_EQ(f().XButton1->Caption(), "Start");
    // tx holds the shading that belongs to the table's colour, which the push button takes over
    // when it leaves the title screen.
    EXPECT_EQ(f().XButton1->Shading(), f().tx);
    EXPECT_EQ(f().tx, xbtnBlue);
    EXPECT_EQ(f().Panel1->Caption(), "");
    EXPECT_TRUE(f().Label4->Visible());
    EXPECT_TRUE(f().Image3->Visible());
    EXPECT_FALSE(f().RichEdit1->Visible());
    EXPECT_FALSE(f().pfno->Visible());
    for (TLabel* legend : {f().Label7, f().Label8, f().Label9, f().Label10, f().Label11, f().Label12})
        EXPECT_FALSE(legend->Visible()) << legend->Caption();
    for (TPictBtn* button : {f().Kartum, f().Higk, f().farbe, f().ein, f().tonb}) {
        EXPECT_TRUE(button->ShowHint()) << button->Hint();
        EXPECT_TRUE(button->Enabled()) << button->Hint();
    }
    EXPECT_TRUE(f().XButton1->Enabled());

    EXPECT_EQ(f().bild, before);
    EXPECT_EQ(f().wieviel, 0);
    EXPECT_EQ(VisibleCards(), 0);
    EXPECT_TRUE(f().block->Visible());
    // The caption counts wieviel plus the 8 cards that start the foundations, so it reads 8 before
    // anything is dealt.
    EXPECT_EQ(f().Label3->Caption(), "Aufgedeckt: 8 / 104");
    EXPECT_EQ(f().Label5->Caption(), "Abgelegt: 0 / 96");
    // The mark also serves as an index into Sounds(). Without a sound after it, the two lines
    // below would read past the end.
    ASSERT_FALSE(SoundsFrom(mark).empty());
    EXPECT_EQ(backend().Sounds()[mark].Name, "taste");
    EXPECT_EQ(backend().Sounds()[mark].Mode, TSoundMode::Sync);
}

// The title screen's "Weiter" is yellow in every colour and card set; from the set-up table
// on the push button takes the table's colour, and switching there never shuffles.
TEST_F(PhasesTest, WeiterIsYellowInEveryColourAndSetAndStartTakesTheTablesColour)
{
    constexpr TColor kYellowBottom = 0x9CD9D9; // #D9D99C
    // Three clicks on farbe go once round the colours and bring higf back to 0, which the first
    // case after the set-up relies on.
    for (TPictBtn* button : {f().farbe, f().farbe, f().farbe, f().Kartum, f().Kartum, f().Kartum}) {
        SCOPED_TRACE(button->Hint());
        Click(*button);
        EXPECT_EQ(f().XButton1->Shading(), xbtnYellow);
        EXPECT_EQ(PushButtonBottom(), kYellowBottom);
    }

    struct TColourCase {
        int higf;
        TXShading shading;
        TColor bottom;
    };
    const arr deck = f().bild;
    ToSetUpTable();
    // The order of the cases matters: the click on farbe at the end of a round moves higf on to
    // the value that the next case asserts.
    for (const TColourCase& c : {TColourCase{0, xbtnBlue, 0xFFC7C7}, TColourCase{1, xbtnGreen, 0xA8E6A8},
                                 TColourCase{2, xbtnBrown, 0x84B3D2}}) {
        SCOPED_TRACE(c.higf);
        ASSERT_EQ(f().higf, c.higf);
        EXPECT_EQ(f().XButton1->Shading(), c.shading);
        EXPECT_EQ(PushButtonBottom(), c.bottom);
        Click(*f().farbe);
        Click(*f().Kartum);
    }
    EXPECT_EQ(f().lauf, 1);
    EXPECT_EQ(f().bild, deck) << "a switch on the set-up table shuffled the deck";
}

TEST_F(PhasesTest, StartDealsThreeRowsUnderADisabledRedStartThenOffersBeenden)
{
    ToSetUpTable();
    struct TSeen {
        std::string caption;
        bool enabled;
        TXShading shading;
        // EXPECT_EQ needs the comparison. It covers all three fields, so a wrong caption, state or
        // shading is enough to fail.
        bool operator==(const TSeen&) const = default;
    };
    std::vector<TSeen> during;
    auto* probe = new TTimer(&f());
    probe->SetInterval(1);
    // Runs while PushButton() is still dealing. The limits leave out the moment before the first
    // card and the finished deal at 24, when the button is enabled again.
    probe->OnTimer = [&](TObject*) {
        if (f().wieviel > 0 && f().wieviel < 24)
            during.push_back({f().XButton1->Caption(), f().XButton1->Enabled(), f().XButton1->Shading()});
    };
    PushButton();
    // The callback holds a reference to the local vector, so the timer must be gone before the
    // test returns.
    TComponent::Free(probe);

    // If the probe had never fired during the deal, the loop below would pass without checking
    // anything.
    ASSERT_FALSE(during.empty());
    for (const TSeen& seen : during)
        EXPECT_EQ(seen, (TSeen{"Start", false, xbtnRed}));

    EXPECT_EQ(f().lauf, 2);
    // Three rows over eight columns make 24. The caption below adds the 8 foundation cards and
    // reads 32.
    EXPECT_EQ(f().wieviel, 24);
    for (const RH07& column : f().kolonne)
        EXPECT_EQ(column.size(), 3u);
    EXPECT_EQ(f().XButton1->Caption(), "Beenden");
    EXPECT_TRUE(f().XButton1->Enabled());
    EXPECT_EQ(f().Panel1->Caption(), "Spiel l\u00E4uft");
    EXPECT_FALSE(f().Label4->Visible());
    EXPECT_FALSE(f().Image3->Visible());
    EXPECT_TRUE(f().pfeil->Visible());
    EXPECT_TRUE(f().klick->Visible());
    EXPECT_TRUE(f().Label6->Visible());
    EXPECT_EQ(f().zusatz->Cursor, kYellowPointer);
    EXPECT_EQ(f().block->Cursor, kYellowPointer);
    EXPECT_EQ(f().Label3->Caption(), "Aufgedeckt: 32 / 104");
    // During a game only the card back and the sound can be switched.
    EXPECT_TRUE(f().Higk->Enabled());
    EXPECT_TRUE(f().tonb->Enabled());
    EXPECT_FALSE(f().Kartum->Enabled());
    EXPECT_FALSE(f().farbe->Enabled());
    EXPECT_FALSE(f().ein->Enabled());
}

TEST_F(PhasesTest, EnterOnTheSetUpTableStartsTheGame)
{
    ToSetUpTable();
    // PushButton() is left out on purpose: the key alone has to lead to the same dealt table.
    Key(VK_RETURN);
    EXPECT_EQ(f().lauf, 2);
    EXPECT_EQ(f().wieviel, 24);
    EXPECT_EQ(f().XButton1->Caption(), "Beenden");
}

} // namespace
