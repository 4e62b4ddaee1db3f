/*
 * Runs forms through creation, showing, focus, keys, closing and teardown against the headless
 * backend. Handlers write what they see into a list or counter, and each test compares that with
 * the expected order or number. Keys and close requests enter through the backend and reach the
 * handlers once the program pumps its messages. Focus changes and Close act directly, so those
 * results are checked without a pump.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/panel.h"

namespace {

// CreateForm builds the form from its owner alone, so the handlers reach the test's log through
// this pointer. It must be set for as long as a TLoggedForm can raise an event, because they use
// it without a null check.
std::vector<std::string>* gLog = nullptr;

class TLoggedForm : public TForm {
public:
    explicit TLoggedForm(TComponent* owner) : TForm(owner)
    {
        // The inner lambda keeps only the pointer to the text, which is enough because the texts
        // passed here are string literals.
        auto note = [](const char* what) { return [what](TObject*) { gLog->push_back(what); }; };
        OnCreate = note("create");
        OnShow = note("show");
        OnActivate = note("activate");
        OnDeactivate = note("deactivate");
        OnDestroy = note("destroy");
        OnCloseQuery = [this](TObject*, bool& canClose) {
            gLog->push_back("closequery");
            canClose = allowClose;
        };
        OnClose = [](TObject*, TCloseAction&) { gLog->push_back("close"); };
        SetBounds(300, 300, 100, 80);
        SetVisible(true); // shown once OnCreate has run
    }
    // Starts as false, so the first Close is refused until a test sets it.
    bool allowClose = false;
};

class FormTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        gLog = &log;
    }
    void TearDown() override { gLog = nullptr; }
};

TEST_F(FormTest, LifeCycleInOrderWithARefusedAndAGrantedClose)
{
    TLoggedForm* dialog = nullptr;
    Application->CreateForm(dialog);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_TRUE(dialog->Active());
    // The refused close logs only "closequery". The second one logs "closequery", "close" and
    // "deactivate", and freeing the dialog adds "destroy".
    dialog->Close();
    EXPECT_TRUE(dialog->Visible());
    dialog->allowClose = true;
    dialog->Close();
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(form->Active()); // the form active before it takes over again
    // Freed inside the test because the destroy handler still writes through gLog, which TearDown
    // clears.
    TComponent::Free(dialog);
    const std::vector<std::string> expected = {"create",     "show",  "activate",   "closequery",
                                               "closequery", "close", "deactivate", "destroy"};
    EXPECT_EQ(log, expected);
}

class TCentredForm : public TForm {
public:
    explicit TCentredForm(TComponent* owner) : TForm(owner)
    {
        Position = TPosition::poScreenCenter;
        SetBounds(10, 10, 100, 80);
        SetVisible(true);
    }
};

TEST_F(FormTest, AScreenCentredFormIsMadeWhereItIsShown)
{
    // The work area is made 40 pixels shorter than the screen so that the two possible centres
    // differ.
    backend().SetScreenRect(Rect(0, 0, 800, 600));
    backend().SetWorkArea(Rect(0, 0, 800, 560));
    TCentredForm* centred = nullptr;
    Application->CreateForm(centred);
    const THeadlessWindow* window = backend().Window(centred->WindowId());
    ASSERT_NE(window, nullptr);
    // Centred on the whole screen: (800 - 100) / 2 = 350 and (600 - 80) / 2 = 260. The work area
    // would give a top of 240. CreatedBounds shows that the window was made there and not first at
    // (10, 10) and then moved.
    EXPECT_EQ(window->CreatedBounds, Bounds(350, 260, 100, 80));
    EXPECT_EQ(window->Spec.Bounds, window->CreatedBounds);
    TComponent::Free(centred);
}

// Uses no fixture, because the program has to be destroyed inside the test for its teardown to be
// observed.
TEST(FormTeardown, ClosingTheMainFormTerminatesAndTeardownRaisesOnDestroy)
{
    // Declared outside the block since the OnDestroy handler writes to it while the program is
    // being torn down.
    bool destroyed = false;
    {
        THeadlessProgram program;
        TForm* main = nullptr;
        Application->CreateForm(main);
        main->OnDestroy = [&](TObject*) { destroyed = true; };
        main->Show();
        program.Backend().RequestClose(main->WindowId());
        program.Pump();
        EXPECT_FALSE(main->Visible());
        EXPECT_TRUE(Application->Terminated());
        Application->Run(); // returns at once
        // Closing the main form only hides it and ends the program; the form itself lives until
        // the teardown.
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Application, nullptr);
}

TEST_F(FormTest, KeyPreviewSwallowsEnterAndSeesKeyUpFirst)
{
    auto* sink = new TPanel(form);
    sink->SetParent(form);
    sink->TabStop = true;
    sink->SetFocus();
    ASSERT_TRUE(sink->Focused());
    std::vector<std::string> keys;
    form->KeyPreview = true;
    form->OnKeyPress = [&](TObject*, char32_t& key) {
        keys.push_back("form press " + std::to_string(key));
        // Setting the key to 0 swallows the character, so "panel press 13" is missing from the
        // expected list. The key-up is a separate notice and still reaches both.
        if (key == 13) {
            key = 0;
        }
    };
    form->OnKeyUp = [&](TObject*, int& key, TShiftState) { keys.push_back("form up " + std::to_string(key)); };
    sink->OnKeyPress = [&](TObject*, char32_t& key) { keys.push_back("panel press " + std::to_string(key)); };
    sink->OnKeyUp = [&](TObject*, int& key, TShiftState) { keys.push_back("panel up " + std::to_string(key)); };
    backend().TypeKey(VK_RETURN);
    backend().TypeChar(U'a');
    backend().TypeKey(VK_ESCAPE);
    program.Pump();
    // Each notice comes to the form first and then to the panel. The typed character 97 brings no
    // key-up, and Escape shows up only through its key-up.
    const std::vector<std::string> expected = {
        "form press 13", "form up 13", "panel up 13", "form press 97", "panel press 97", "form up 27", "panel up 27",
    };
    EXPECT_EQ(keys, expected);
}

TEST_F(FormTest, FocusedButtonTakesEnterAndSpaceAndEnterNeverReachesKeyPress)
{
    auto* button = new TButtonControl(form);
    button->SetParent(form);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    bool sawEnter = false;
    form->KeyPreview = true;
    form->OnKeyPress = [&](TObject*, char32_t& key) { sawEnter = sawEnter || key == 13; };
    button->SetFocus();
    ASSERT_TRUE(button->Focused());
    EXPECT_TRUE(button->IsActiveDefault());
    backend().TypeKey(VK_RETURN);
    backend().TypeKey(VK_SPACE);
    program.Pump();
    // One click comes from Enter and one from Space.
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(sawEnter);
}

// The click handler runs a message loop while Enter is still being handled, so a character 13 left
// waiting would be delivered to the form in there.
TEST_F(FormTest, EnterNeverReachesKeyPressAlsoWhenTheClickProcessesMessages)
{
    auto* button = new TButtonControl(form);
    button->SetParent(form);
    int clicks = 0;
    // A click that waits in a message loop, as a dialog's answer does.
    button->OnClick = [&](TObject*) {
        ++clicks;
        Application->ProcessMessages();
    };
    int enters = 0;
    form->KeyPreview = true;
    form->OnKeyPress = [&](TObject*, char32_t& key) { enters += key == 13 ? 1 : 0; };
    button->SetFocus();
    backend().TypeKey(VK_RETURN);
    program.Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(enters, 0);
    // Without a button to take it, the character arrives as usual.
    button->SetEnabled(false);
    backend().TypeKey(VK_RETURN);
    program.Pump();
    EXPECT_EQ(enters, 1);
}

TEST_F(FormTest, EnterAndExitNoticesFollowTheFocus)
{
    auto* a = new TPanel(form);
    auto* b = new TPanel(form);
    for (TPanel* p : {a, b}) {
        p->SetParent(form);
        // p is captured by value because the loop variable is gone by the time the handlers run.
        p->OnEnter = [&, p](TObject*) { log.push_back(p == a ? "a enter" : "b enter"); };
        p->OnExit = [&, p](TObject*) { log.push_back(p == a ? "a exit" : "b exit"); };
    }
    // The rules box of the game hands its focus on at once.
    a->OnEnter = [&](TObject*) {
        log.push_back("a enter");
        b->SetFocus();
    };
    // a's handler logs "a enter" and moves the focus before SetFocus has returned, so "a exit" and
    // "b enter" follow inside the same call.
    a->SetFocus();
    EXPECT_EQ(form->ActiveControl(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a exit", "b enter"}));
    b->Hide();
    // Hiding the focused panel leaves no active control; the focus does not go back to a.
    EXPECT_EQ(form->ActiveControl(), nullptr);
}

TEST_F(FormTest, TopmostMinimiseAndRestoreReachTheBackend)
{
    int restored = 0;
    Application->OnRestore = [&](TObject*) { ++restored; };
    form->SetFormStyle(TFormStyle::fsStayOnTop);
    EXPECT_TRUE(backend().Window(form->WindowId())->Spec.Topmost);
    Application->Minimize();
    program.Pump();
    EXPECT_EQ(form->WindowState(), TWindowState::wsMinimized);
    Application->Restore();
    program.Pump();
    EXPECT_EQ(form->WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(restored, 1);
}

} // namespace
