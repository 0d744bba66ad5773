// The machine-state and mode screens, the bobbin winder speed window and the maintenance window:
// their trees on the headless display, the buttons' messages and the cards that follow the models.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "display/displayevent.h"
#include "kici/cmsgkickeystatechanged.h"
#include "kitonui.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pictures.h"
#include "shownnames.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/uikit.h"
#include "support/uiparameters.h"
#include "uickelto2/cuiwinbobbinwinderspeed.h"
#include "uickelto2/cuiwinexceptions.h"
#include "uickelto2/cuiwinmaintenance.h"
#include "uickelto2/cuiwinmsgbox.h"
#include "uickelto2/cuiwinsystemmode.h"
#include "uicutil/cuimodelbobbinwinderspeed.h"
#include "uicutil/cuimodelexceptions.h"
#include "uicutil/cuimodelmaintenance.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuimodelparams.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuiflist.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifpanel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/iuiftextprovider.h"

namespace uickelto2_tests {

namespace {
using UICKelto2::CUIWinSystemMode;
using UIF::CUIFCardDeck;

// TQX_SOURCE_DIR has to be a string literal macro, because it is joined to the path by literal
// concatenation. Each test below passes this directory and a picture name to matchesReference.
const std::string kStateReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";
constexpr peg::PegRectangle kScreen{0, 0, 799, 479};

// Looks at direct children only and takes the first deck in sibling order; a deck nested deeper is
// reached by calling this again on a shown card. The argument is dereferenced at once, so it must
// not be null.
CUIFCardDeck* deckIn(peg::PegThing* thing) {
    for (peg::PegThing* child = thing->firstChild(); child != nullptr; child = child->nextSibling())
        if (auto* deck = dynamic_cast<CUIFCardDeck*>(child)) return deck;
    return nullptr;
}

// The fixed texts the children of a card write in their normal state.
std::vector<std::string> textsOn(peg::PegThing* card) {
    // The texts come out in sibling order, so a test that compares the whole vector also checks
    // the stacking order of the card's children.
    std::vector<std::string> texts;
    for (peg::PegThing* child = card->firstChild(); child != nullptr; child = child->nextSibling()) {
        auto* widget = dynamic_cast<UIF::CUIFWidget*>(child);
        // A child that is no widget, or has no aspect for state 0, turns into null here. The nulls
        // pass down the chain and the child is skipped instead of ending the walk.
        UIF::CUIFVisualAspect* aspect = widget != nullptr ? widget->findVisualAspect(0) : nullptr;
        UIF::CUIFTextDescriptor* text = aspect != nullptr ? aspect->textIfAny() : nullptr;
        if (text != nullptr && text->textProvider() != nullptr && text->textProvider()->text() != nullptr)
            texts.emplace_back(text->textProvider()->text());
    }
    return texts;
}

// Accepts a null deck and gives null when no card is shown, so a deckIn result can be passed
// straight in. A null result must not go back into deckIn.
UIF::CUIFWidget* shownCard(CUIFCardDeck* deck) {
    return deck != nullptr && deck->currentCard() != nullptr ? deck->currentCard()->widget() : nullptr;
}

// Change requests and saves as the parameter owner sees them.
struct ChangesAndSaves : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                         PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
    // Pairs of parameter id and requested value in order of arrival. They pile up over a whole
    // test, so expectations list everything asked so far.
    std::vector<std::pair<int32_t, float>> changes;
    int saves = 0;
    explicit ChangesAndSaves(std::initializer_list<int32_t> ids) {
        // Change requests are subscribed id by id, so the list must name every parameter a test
        // expects to see changed. Saves have no id and are counted as they come.
        for (int32_t id : ids) CMsgPARChangeParameterReceiver::subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        // Reads the TEMP value, the same one speedParameter sets, and as a float, so a
        // whole-number parameter asked to become 42 is recorded as 42.0f.
        changes.emplace_back(m.getParameter()->getId(),
                             m.getParameter()->getValue(PARI::CParameter::TEMP, true)->asFloat());
    }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { ++saves; }
};

struct SystemModeRequests : MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver {
    std::vector<std::pair<int32_t, int32_t>> modes;
    void onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode& m) override {
        modes.emplace_back(m.getRunMode(), m.getSubMode());
    }
};

// The speed with default 60, lower limit 20 and upper limit 100. The value passed in becomes the
// temporary value, so speedParameter(95) stands at 95 while its default stays 60.
MMU::CRcPtrConst<PARI::CParameter> speedParameter(int32_t value) {
    auto* parameter =
        new PARI::CParameter(258, new PARI::CVariant(60), new PARI::CVariant(20), new PARI::CVariant(100));
    // Set while the plain pointer is still at hand; from the next line on the parameter belongs to
    // the counted pointer.
    parameter->setTempValue(new PARI::CVariant(value));
    return MMU::CRcPtrConst<PARI::CParameter>(parameter);
}

MMU::CRcPtrConst<PARI::CParameter> boolParameter(uint16_t id, bool value) {
    return MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(value)));
}
}  // namespace

// Windows, models and receivers are created and deleted inside onUi, on the UI thread. The test
// body stays outside that thread and calls settled() before it looks at the result.
class StateWindows : public testsupport::UiThreadTest {
protected:
    StateWindows() {
        // Paints whatever has become invalid once the queue runs dry, so the frame buffer holds
        // the finished picture when a test compares it. False reports that the hook did no work;
        // the hooks below that do act return true.
        kit_.queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
    }
    void SetUp() override {
        // Bitmaps another test loaded stay with their shared providers: drop them for this test's pictures.
        UIF::freeAllStreamedBitmaps();
        // Delivery is started before the UI thread is asked for and before any test sends a
        // message.
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
    }
    // The derived fixtures call this last, after their own objects are gone.
    void TearDown() override { UIF::freeAllStreamedBitmaps(); }
    // The order matters: draining the threads first lets messages reach the UI, and settling the
    // kit then handles what those messages caused there.
    void settled() {
        threads_.drain();
        onKit_.settle();
    }
    // Senders and the widgets' messages belong to a thread: the UI's.
    void key600() {
        // Only the press is sent, no release. Each call acts as one full key stroke, so two calls
        // in a row open and close the machine state view.
        onUi([] { KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(600, true); });
        settled();
    }
    void modeChanged(int32_t runMode, int32_t subMode) {
        onUi([=] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(runMode, subMode); });
        settled();
    }
    // Plays the parameter's owner: a change the UI asks for is only recorded by the receivers
    // above, and a new value reaches the windows when a test announces it here.
    void announce(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
        testsupport::publishAndSettle(threads_, ui_, kit_, parameter);
    }
    void click(int32_t x, int32_t y) {
        onKit_.click(x, y);
        settled();
    }
    // The caller owns the window and must delete it inside onUi. The two sub modes are flagged
    // here so that modeChanged with either of them brings the window up.
    CUIWinSystemMode* systemMode() {
        CUIWinSystemMode* window = nullptr;
        // The lambda writes to a local variable by reference, so this relies on onUi returning
        // only after the lambda has run.
        onUi([&] {
            window = new CUIWinSystemMode();
            window->setSubModeShown(CUIWinSystemMode::kLockedSubMode, true);
            window->setSubModeShown(CUIWinSystemMode::kWaitSubMode, true);
        });
        return window;
    }
    // The card of the window's mode deck that is shown.
    static UIF::CUIFWidget* modeCard(CUIWinSystemMode* window) {
        // Null has two meanings here: the window has no tree, or its deck shows no card. Tests
        // tell them apart with isShown().
        return window->rootWidget() != nullptr ? shownCard(deckIn(window->rootWidget())) : nullptr;
    }
    // The second level of decks: the one inside the shown mode card. It needs a shown mode card,
    // since deckIn dereferences its argument.
    static CUIFCardDeck* pageDeck(CUIWinSystemMode* window) { return deckIn(modeCard(window)); }

    testsupport::UiKit kit_;
    // Declared after kit_ because its initializer uses kit_, and members are constructed in the
    // order of their declaration.
    KitOnUi onKit_{threads_, ui_, kit_};
    PictureFactory pictures_;
};

TEST_F(StateWindows, Key600OpensTheMachineStateViewWhoseButtonsPageAndEscapeClosesIt) {
    CUIWinSystemMode* window = systemMode();
    key600();
    ASSERT_TRUE(window->isShown());
    ASSERT_NE(modeCard(window), nullptr);
    EXPECT_EQ(modeCard(window)->value(), CUIWinSystemMode::kNoSubMode);
    CUIFCardDeck* pages = pageDeck(window);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->model()->value(), 0);
    // One click on the button row and the page expected after it; the height is the same for all
    // steps.
    struct Step {
        int32_t x;
        float page;
    };
    // Parameters as a running machine publishes them: their rows read; a row whose parameter has
    // no value yet stays greyed.
    for (uint16_t id : {101, 641, 668, 666})
        announce(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(int32_t{2}))));
    // This row gets a float and the next one a bool, beside the whole numbers above, so rows of
    // three value types appear in the reference picture.
    announce(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(247, new PARI::CVariant(1.0f))));
    announce(boolParameter(292, true));
    // Next on page 0, previous and next on page 1, previous on page 2.
    for (const Step& s : {Step{418, 1}, Step{310, 0}, Step{418, 1}, Step{418, 2}, Step{310, 1}}) {
        click(s.x, 444);
        // The pages run 0, 1, 0, 1, 2, 1. The loop thus ends on page 1, the one the next picture
        // shows, and one more click leads to page 2.
        EXPECT_EQ(pages->model()->value(), s.page) << s.x;
    }
    EXPECT_TRUE(testsupport::matchesReference(kStateReferences, "window-machine-state-params", kit_.screen(), kScreen));
    click(418, 444);
    EXPECT_TRUE(testsupport::matchesReference(kStateReferences, "window-machine-state-tracks", kit_.screen(), kScreen));
    // The empty graph says so in its middle until a track is switched on, and again once the
    // last one is switched off.
    const auto saysEmpty = [&] {
        // Looks for one pixel of the notice's colour in a band 30 rows high. The mask drops the
        // top byte, and rows are stepped by the stride, which need not equal the visible width.
        // The check holds only while nothing else in that band is drawn in exactly this colour.
        const uint32_t* pixels = kit_.screen().frameBuffer();
        for (int32_t y = 130; y < 160; ++y)
            for (int32_t x = 8; x < 792; ++x)
                if ((pixels[y * kit_.screen().stride() + x] & 0xFFFFFFu) == 0x404040u) return true;
        return false;
    };
    EXPECT_TRUE(saysEmpty());
    click(138, 317);  // the first track on
    EXPECT_FALSE(saysEmpty());
    click(138, 317);  // and off
    EXPECT_TRUE(saysEmpty());

    click(742, 444);  // escape
    settled();
    EXPECT_FALSE(window->isShown());
    key600();
    EXPECT_TRUE(window->isShown());
    // The deck is looked up afresh, because the pointer in pages belongs to the tree that went
    // with the escape.
    EXPECT_EQ(pageDeck(window)->model()->value(), 0);  // a new tree starts on page 0
    key600();
    EXPECT_FALSE(window->isShown());
    onUi([&] { delete window; });
}

TEST_F(StateWindows, TheLockedCardYieldsToTheMachineStateViewAndEscapeReturnsToIt) {
    CUIWinSystemMode* window = systemMode();
    modeChanged(1, CUIWinSystemMode::kLockedSubMode);
    ASSERT_TRUE(window->isShown());
    EXPECT_EQ(modeCard(window)->value(), CUIWinSystemMode::kLockedSubMode);
    EXPECT_TRUE(testsupport::matchesReference(kStateReferences, "window-locked", kit_.screen(), kScreen));
    // Front to back: the line under the name, then the name.
    EXPECT_EQ(textsOn(modeCard(window)),
              (std::vector<std::string>{"A host tool changes the mode and so ends the lock",
                                        "The lock ends at the machine's next change of mode", "Machine locked"}));
    // The unlock button sits on the small deck's unshown card.
    CUIFCardDeck* unlock = deckIn(modeCard(window));
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->model()->value(), 0);
    // Either form of an empty place will do: no card shown at all, or a card without children.
    EXPECT_TRUE(shownCard(unlock) == nullptr || shownCard(unlock)->firstChild() == nullptr);

    // The view is reached after two presses from the locked card. What is shown between them is
    // not checked.
    key600();
    key600();
    ASSERT_TRUE(window->isShown());
    EXPECT_EQ(modeCard(window)->value(), CUIWinSystemMode::kNoSubMode);
    click(742, 444);  // escape
    settled();
    EXPECT_TRUE(window->isShown());
    // Escape does not close the window here as it does when only the key opened it, because the
    // locked mode still holds; the change to mode 0 below closes it.
    EXPECT_EQ(modeCard(window)->value(), CUIWinSystemMode::kLockedSubMode);
    modeChanged(0, 0);
    EXPECT_FALSE(window->isShown());
    onUi([&] { delete window; });
}

TEST_F(StateWindows, TheWaitCardsDotJumpsEvery16Ticks) {
    CUIWinSystemMode* window = systemMode();
    modeChanged(1, CUIWinSystemMode::kWaitSubMode);
    ASSERT_TRUE(window->isShown());
    EXPECT_TRUE(testsupport::matchesReference(kStateReferences, "window-wait", kit_.screen(), kScreen));
    EXPECT_EQ(textsOn(modeCard(window)),
              (std::vector<std::string>{"Wait: when the update ends, the machine returns to its previous mode",
                                        "New firmware for the DQP foot", "DQP Firmware Update"}));
    CUIFCardDeck* dots = deckIn(modeCard(window));
    ASSERT_NE(dots, nullptr);
    // Measured from the deck's own left edge, so moving the deck on the screen does not change the
    // expected numbers.
    auto dotX = [&] {
        peg::PegThing* dot = shownCard(dots)->firstChild();
        return dot->realRect().left - dots->realRect().left;
    };
    // The dot starts on the left and slides to the right card's place while its step comes.
    EXPECT_EQ(dotX(), 0);
    // Checks both sides of the limit: after 15 ticks the deck still shows card 0, and the 16th
    // switches it. The same 16 ticks bring it back, so a full round takes 32.
    onKit_.ticks(15);
    EXPECT_EQ(dots->model()->value(), 0);
    onKit_.ticks(1);
    EXPECT_EQ(dots->model()->value(), 1);
    EXPECT_EQ(dotX(), 79);
    onKit_.ticks(15);
    EXPECT_EQ(dots->model()->value(), 1);
    onKit_.ticks(1);
    EXPECT_EQ(dots->model()->value(), 0);
    // A flagged mode without a card of its value: the background alone.
    onUi([&] { window->setSubModeShown(7, true); });
    modeChanged(1, 7);
    EXPECT_TRUE(window->isShown());
    // The window counts as shown although its deck has no current card, so helpers that go through
    // pageDeck cannot be used in this state.
    EXPECT_EQ(modeCard(window), nullptr);
    onUi([&] { delete window; });
}

TEST_F(StateWindows, TheSewingAndServiceButtonsAskForTheirModes) {
    SystemModeRequests* requests = nullptr;
    // Created on the UI thread before the window, so it is already listening when the first button
    // is clicked.
    onUi([&] { requests = new SystemModeRequests(); });
    CUIWinSystemMode* window = systemMode();
    key600();
    click(40, 444);
    click(112, 444);
    // No mode change is announced in answer to the first two requests, so the view stays up and
    // these clicks land on the same two buttons, lower down.
    click(40, 466);  // on the run modes' names under the labels
    click(112, 466);
    // Lets every request arrive before the test reads the receiver's list from its own thread.
    threads_.drain();
    EXPECT_EQ(requests->modes, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {2, 0}, {0, 0}, {2, 0}}));
    onUi([&] {
        delete window;
        delete requests;
    });
}

TEST_F(StateWindows, TheSavedParametersActionAndTheTrackerAreMadeOnceAndTheObservablesAnew) {
    CUIWinSystemMode* window = systemMode();
    onUi([&] {
        // The same pointer twice shows that the window keeps the object; the test therefore does
        // not delete it.
        EXPECT_EQ(window->saveRestoreParamsAction(), window->saveRestoreParamsAction());
        EXPECT_EQ(window->paramTrackerModel(), window->paramTrackerModel());
        // Each call hands out a new model that the caller owns, which is why both are deleted
        // here.
        UIF::CUIFValueModel* first = window->createObservablesModel();
        UIF::CUIFValueModel* second = window->createObservablesModel();
        EXPECT_NE(first, second);
        delete first;
        delete second;
        delete window;
    });
}

class BobbinWinder : public StateWindows {
protected:
    void SetUp() override {
        StateWindows::SetUp();
        // Needed before the window is used, because closing it sends the save message that these
        // tests count.
        PARI::CMsgPARSaveParameterSettings::registerCreator();
        onUi([&] {
            requests_ = new ChangesAndSaves({258});
            model_ = new UICUtil::CUIModelBobbinWinderSpeed(ui_);
            // A failed ASSERT returns from this lambda only, not from SetUp or the test, so the
            // lines after onUi would still run.
            ASSERT_TRUE(model_->create());
            model_->setEnabled(true);
            window_ = new UICKelto2::CUIWinBobbinWinderSpeed(model_);
        });
        // The speed comes before the winder's switch: 181 opens the window, which then already has
        // 95 to show.
        announce(speedParameter(95));
        announce(boolParameter(181, true));
    }
    // The window goes first because it was built on the model, and the receiver last so that it
    // outlives both.
    void TearDown() override {
        onUi([&] {
            delete window_;
            // Called on the kit directly, since this code already runs on the UI thread; settled()
            // is meant for callers outside it.
            kit_.settle();
            // The model is given up through release() of its value model base and not with delete.
            static_cast<UIF::CUIFValueModel*>(model_)->release();
            delete requests_;
        });
        StateWindows::TearDown();
    }

    ChangesAndSaves* requests_ = nullptr;
    UICUtil::CUIModelBobbinWinderSpeed* model_ = nullptr;
    UICKelto2::CUIWinBobbinWinderSpeed* window_ = nullptr;
};

TEST_F(BobbinWinder, OpensWithTheWinderAndClosingSavesTheSettings) {
    ASSERT_TRUE(window_->isShown());
    EXPECT_TRUE(testsupport::matchesReference(kStateReferences, "window-bobbin-winder", kit_.screen(), kScreen));
    announce(boolParameter(181, false));
    EXPECT_FALSE(window_->isShown());
    // The count grows by one for each way of closing: the winder stopping, the close button and
    // the confirm button.
    EXPECT_EQ(requests_->saves, 1);
    announce(boolParameter(181, true));
    ASSERT_TRUE(window_->isShown());
    click(696, 84);  // close
    settled();
    EXPECT_FALSE(window_->isShown());
    EXPECT_EQ(requests_->saves, 2);
    // The parameter was already true and is announced as true again; that is enough to reopen a
    // window the user has closed.
    announce(boolParameter(181, true));
    click(635, 370);  // confirm
    settled();
    EXPECT_FALSE(window_->isShown());
    EXPECT_EQ(requests_->saves, 3);
    // Closing asks for the settings to be saved but never for a new speed.
    EXPECT_TRUE(requests_->changes.empty());
}

TEST_F(BobbinWinder, PlusAndMinusStepBy5InsideTheRangeAndTheValueButtonResetsToTheDefault) {
    UIF::CUIFWidget* root = window_->rootWidget();
    // The plus button: the rightmost of the value buttons.
    UIF::CUIFValueButton* plus = nullptr;
    // The plus button is found by position, comparing left edges, so the order of the children
    // does not matter.
    for (peg::PegThing* child = root->firstChild(); child != nullptr; child = child->nextSibling()) {
        auto* button = dynamic_cast<UIF::CUIFValueButton*>(child);
        if (button != nullptr && (plus == nullptr || button->realRect().left > plus->realRect().left)) plus = button;
    }
    ASSERT_NE(plus, nullptr);
    click(295, 245);  // plus: 95 -> 100
    // Answers the request just made. Without this announcement the window would still stand at 95
    // and the button would not reach its limit.
    announce(speedParameter(100));
    EXPECT_FALSE(plus->isEnabled());
    click(295, 245);  // stays at the maximum
    // Counts down from the announced 100 and asks for 95. That is not announced back, so the speed
    // still stands at 100 when the default of 60 is asked for.
    click(225, 245);  // minus
    click(210, 175);  // the value button: the default
    threads_.drain();
    // Four clicks but three requests: the second click on plus, at the maximum, leaves no entry.
    EXPECT_EQ(requests_->changes, (std::vector<std::pair<int32_t, float>>{{258, 100.0f}, {258, 95.0f}, {258, 60.0f}}));
    // The default marker sits at the default's place on the bar, the handle at the value's.
    peg::PegThing* marker = root->find(UICKelto2::CUIWinBobbinWinderSpeed::kDefaultMarkerId);
    peg::PegThing* handle = root->find(UICKelto2::CUIWinBobbinWinderSpeed::kHandleId);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(handle, nullptr);
    // The default is 60 and the last announced speed 100, so the marker must lie to the left of
    // the handle.
    EXPECT_LT(marker->realRect().left, handle->realRect().left);
}

// Two reports in red on their dark face under the error banner, the log and scroll buttons and OK.
TEST_F(StateWindows, TheExceptionsWindowListsItsReportsUnderTheBanner) {
    UICUtil::CUIModelExceptions* model = nullptr;
    UICKelto2::CUIWinExceptions* window = nullptr;
    onUi([&] {
        model = new UICUtil::CUIModelExceptions(nullptr);
        ASSERT_TRUE(model->create());
        window = new UICKelto2::CUIWinExceptions(model);
        model->report(2, -1, "FATAL ERROR! PLEASE RESTART MACHINE!");
        model->report(5, -1, "Stepper motor X did not reach its reference position");
    });
    settled();
    ASSERT_TRUE(window->isShown());
    EXPECT_TRUE(testsupport::matchesReference(kStateReferences, "window-exceptions", kit_.screen(), kScreen));
    onUi([&] {
        // The window goes before the model it was built on.
        delete window;
        static_cast<UIF::CUIFValueModel*>(model)->release();
    });
}

// The maintenance tree alone: the window's opening is the base's (modal) and is kept out here.
class MaintenanceTree : public UICKelto2::CUIWinMaintenance {
public:
    using CUIWinMaintenance::CUIWinMaintenance;
    // Doing nothing here keeps an announced counter from opening the modal dialog, so the test can
    // build the tree itself and put it on the screen.
    void modelChanged() override {}
};

TEST_F(StateWindows, TheMaintenanceCardsFollowTheCountersAndConfirmResetsLubrication) {
    ChangesAndSaves* requests = nullptr;
    onUi([&] { requests = new ChangesAndSaves({254, 252}); });
    UICUtil::CUIModelMaintenance* model = nullptr;
    MaintenanceTree* window = nullptr;
    onUi([&] {
        model = new UICUtil::CUIModelMaintenance();
        ASSERT_TRUE(model->create());
        window = new MaintenanceTree(model);
    });
    auto counter = [&](uint16_t id, int32_t value) {
        onUi([&] {
            // Handed straight to the model rather than sent as a message, so only the model and
            // the cards are under test.
            model->onParameterAnnounced(
                MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(value))));
        });
        settled();
    };
    // Comes before the tree is built, so the tree must pick up the state the model already has.
    counter(254, 3);
    UIF::CUIFPanel* root = nullptr;
    onUi([&] {
        root = window->createRootWidget();
        kit_.manager().add(root);
    });
    settled();
    CUIFCardDeck* tasks = deckIn(root);
    ASSERT_NE(shownCard(tasks), nullptr);
    EXPECT_EQ(shownCard(tasks)->value(), 1);
    auto page = [&] {
        // Finds the child whose first child is an HTML panel. A child without children is passed
        // over, because dynamic_cast of null gives null. Without such a frame the result is an
        // empty string, which fails the comparison instead of crashing.
        peg::PegThing* frame = shownCard(tasks)->firstChild();
        while (frame != nullptr && dynamic_cast<UIF::CUIFHTMLPanel*>(frame->firstChild()) == nullptr)
            frame = frame->nextSibling();
        return frame != nullptr ? static_cast<UIF::CUIFHTMLPanel*>(frame->firstChild())->page() : std::string();
    };
    EXPECT_EQ(page(), "t058.htm");
    EXPECT_TRUE(testsupport::matchesReference(kStateReferences, "window-lubrication", kit_.screen(), kScreen));
    // The two buttons below the page are named on their row, left of them: the tick confirms the
    // lubrication, the cross only cancels.
    for (const auto& [name, top] : {std::pair<std::string, int16_t>{"Lubrication done", 400}, {"Cancel", 334}}) {
        const UIF::CUIFWidget* named = nullptr;
        for (peg::PegThing* c = shownCard(tasks)->firstChild(); c != nullptr; c = c->nextSibling()) {
            std::vector<std::string> texts;
            collectShownTexts(c, texts);
            // The whole list of texts must match, so a container that holds the name together with
            // other texts is not taken for the label.
            if (texts == std::vector<std::string>{name}) named = dynamic_cast<UIF::CUIFWidget*>(c);
        }
        ASSERT_NE(named, nullptr) << name;
        // The rows tie in with the clicks at the end of the test: top 400 and height 60 put the
        // middle at 430, where confirm is clicked, and 334 gives 364 for cancel.
        EXPECT_EQ(named->realRect().top, top) << name;
        EXPECT_EQ(named->realRect().height(), 60) << name;
        EXPECT_LT(named->realRect().right, 715) << name;
    }
    counter(252, 0);  // only a due maintenance is cleared by it
    EXPECT_EQ(shownCard(tasks)->value(), 1);
    // A due maintenance takes the place of the lubrication card, although the lubrication counter
    // was never set back.
    counter(252, 4);
    EXPECT_EQ(shownCard(tasks)->value(), 2);
    EXPECT_EQ(page(), "m23.htm");
    counter(252, 0);
    EXPECT_EQ(shownCard(tasks), nullptr);
    // Brings the lubrication card back for the two clicks. It is still there after cancel, since
    // no dialog run is open that could end.
    counter(254, 3);
    click(750, 364);  // cancel: nothing asked
    click(750, 430);  // confirm
    threads_.drain();
    EXPECT_EQ(requests->changes, (std::vector<std::pair<int32_t, float>>{{254, 0.0f}}));
    onUi([&] {
        // The test made this tree and added it to the manager, so it destroys it itself, before
        // the window that built it.
        peg::PegThing::destroy(root);
        delete window;
        model->terminate();
        delete requests;
    });
}

// A reminder shown modally whose run is ended from outside (the program's end tears every run
// down) leaves the window nothing to close: its tree went with the dialog.
TEST_F(StateWindows, AMaintenanceReminderWhoseRunIsEndedFromOutsideLeavesNothingToClose) {
    UICUtil::CUIModelMaintenance* model = nullptr;
    UICKelto2::CUIWinMaintenance* window = nullptr;
    onUi([&] {
        model = new UICUtil::CUIModelMaintenance();
        ASSERT_TRUE(model->create());
        window = new UICKelto2::CUIWinMaintenance(model);
    });
    bool ended = false;
    // Replaces the fixture's hook, so the painting has to be repeated here. It waits until a modal
    // run is open and then ends all runs once; the flag stops it from acting again, and true tells
    // the queue that something was done.
    kit_.queue().idleHook = [&] {
        UIF::CUIFWidget::flushInvalidArea();
        if (ended || !kit_.manager().inModalRun()) return false;
        ended = true;
        kit_.manager().endAllRuns(0);
        return true;
    };
    onUi([&] {
        model->onParameterAnnounced(
            MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(254, new PARI::CVariant(int32_t{3}))));
    });
    settled();
    // Shows that a modal run really was open. Without this check the two expectations below would
    // also hold if the reminder had never appeared.
    EXPECT_TRUE(ended);
    onUi([&] {
        EXPECT_FALSE(window->isShown());
        EXPECT_EQ(window->rootWidget(), nullptr);
        delete window;
        model->terminate();
    });
}

// The parameter page over the product's message box: a row opens the keyboard box on its
// parameter's value; a confirmed edit asks for the change and the saving, a cancelled one nothing.
class ParameterPage : public StateWindows {
protected:
    // Keeps the shown box's address while the factory shows it.
    class Factory : public UICKelto2::CUIWinMsgBox::CFactory {
    public:
        // The caller's own out pointer is ignored and the address of current passed on instead, so
        // the test's steps can reach the box while it is up.
        int32_t requestBox(int32_t type, const char* text, const UICUtil::IUIWinMsgBox::ParameterPtr& parameter,
                           UICUtil::IUIWinMsgBox**) override {
            return CFactory::requestBox(type, text, parameter, &current);
        }
        // Meant to be read only by steps that run while a box is shown; nothing here sets it back
        // afterwards.
        UICUtil::IUIWinMsgBox* current = nullptr;
    };

    void SetUp() override {
        StateWindows::SetUp();
        PARI::CMsgPARSaveParameterSettings::registerCreator();
        factory_ = new Factory();
        UICUtil::IUIWinMsgBox::setFactory(factory_);
        // The steps run one by one while a box waits.
        kit_.queue().idleHook = [this] {
            UIF::CUIFWidget::flushInvalidArea();
            // One step per idle moment: true makes the queue go on, so the events a tap injects
            // are handled before the next step. The index moves on before the step is called, so
            // an idle moment within a step would not repeat it.
            if (step_ >= steps_.size()) return false;
            steps_[step_++]();
            return true;
        };
    }
    void TearDown() override {
        // Ends the factory that SetUp installed, so factory_ must not be deleted separately.
        UICUtil::IUIWinMsgBox::deleteFactory();
        StateWindows::TearDown();
    }
    // Call this right before the click that opens the box. The steps start at the next idle
    // moment, and the first one already uses the factory's current box.
    void during(std::vector<std::function<void()>> steps) {
        steps_ = std::move(steps);
        step_ = 0;
    }
    std::function<void()> tap(int32_t x, int32_t y) {
        // Coordinates and this are copied, since the step runs long after tap has returned. The
        // events go straight to the display because the click that opened the box is still being
        // handled at that time.
        return [=, this] {
            kit_.display().inject(display::DisplayEvent::of(display::DisplayEvent::Kind::ButtonDown, x, y));
            kit_.display().inject(display::DisplayEvent::of(display::DisplayEvent::Kind::ButtonUp, x, y));
        };
    }
    // The item button of the row on the parameter page, by its place in the list.
    static UIF::CUIFWidget* row(CUIWinSystemMode* window, int32_t index) {
        UIF::CUIFWidget* page = shownCard(pageDeck(window));
        for (peg::PegThing* child = page->firstChild(); child != nullptr; child = child->nextSibling()) {
            if (dynamic_cast<UIF::CUIFList*>(child) == nullptr) continue;
            // Rows are 32 high and counted from the top of the list, so index 3 must start exactly
            // 96 below it. An index without an item at that height gives null.
            const int64_t top = child->realRect().top + 32 * index;
            for (peg::PegThing* item = child->firstChild(); item != nullptr; item = item->nextSibling())
                if (item->realRect().top == top) return static_cast<UIF::CUIFWidget*>(item);
        }
        return nullptr;
    }
    // A null item, model, provider or text all give "(none)", so a failed comparison prints
    // something readable instead of crashing.
    static std::string valueText(UIF::CUIFWidget* item) {
        UIF::CUIFPresentationModel* model = item != nullptr ? item->presentationModel() : nullptr;
        const char* text =
            model != nullptr && model->textProvider() != nullptr ? model->textProvider()->text() : nullptr;
        return text != nullptr ? text : "(none)";
    }

    Factory* factory_ = nullptr;
    std::vector<std::function<void()>> steps_;
    size_t step_ = 0;
};

TEST_F(ParameterPage, ARowOpensTheKeyboardOnItsValueAndAConfirmedEditIsRequestedAndSaved) {
    // The first whole-number parameter of the first page of rows.
    int32_t index = 0;
    int32_t id = -1;
    // index is kept after the loop because it also gives the row's place on the screen. Reaching
    // 12 means that none of the rows fits, which the assertion below catches.
    for (; index < 12; ++index) {
        id = UICUtil::CUIModelParams::idOfIndex(static_cast<float>(index));
        if (id >= 0 && PARI::CParamInfo::getType(static_cast<uint16_t>(id)) == PARI::CVariant::TYPE_LONG) break;
    }
    ASSERT_LT(index, 12);
    auto published = [&](int32_t value) {
        // The range of 0 to 100 leaves room for both 5 and the 42 typed later.
        auto* parameter = new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(0), new PARI::CVariant(0),
                                               new PARI::CVariant(100));
        parameter->setTempValue(new PARI::CVariant(value));
        return MMU::CRcPtrConst<PARI::CParameter>(parameter);
    };
    ChangesAndSaves* requests = nullptr;
    onUi([&] { requests = new ChangesAndSaves({id}); });
    announce(published(5));
    CUIWinSystemMode* window = systemMode();
    key600();
    click(418, 444);  // the parameters page
    ASSERT_EQ(pageDeck(window)->model()->value(), 1);
    EXPECT_EQ(valueText(row(window, index)), "5");

    // Places on the keyboard card: backspace, the digits tab, the keys 4 and 2, confirm and cancel.
    const int32_t rowY = 4 + 32 * index + 16;
    struct Case {
        bool confirm;
        std::vector<std::pair<int32_t, float>> changes;
        int saves;
    };
    // The cancelled case has to come first. The receiver is never cleared, so its expected totals
    // of no change and no save hold only before the confirmed edit.
    for (const Case& c : {Case{false, {}, 0}, Case{true, {{id, 42.0f}}, 1}}) {
        int32_t type = -1;
        std::string before;
        std::string typed;
        // The backspace removes the 5, so 4 and 2 make 42 and not 542. The text is read before the
        // last tap, while the box is still there.
        during({[&] {
                    type = static_cast<int32_t>(factory_->current->typeModel()->value());
                    before = factory_->current->textModel()->text();
                },
                tap(650, 55), tap(347, 405), tap(330, 120), tap(190, 120),
                [&] { typed = factory_->current->textModel()->text(); }, c.confirm ? tap(662, 405) : tap(557, 405)});
        // The steps work the box while this click is being handled, so by the next line the box
        // has been confirmed or cancelled.
        click(400, rowY);
        threads_.drain();
        EXPECT_EQ(type, 5) << c.confirm;
        // Holds in the second case too: the cancelled edit left the parameter at its announced 5.
        EXPECT_EQ(before, "5") << c.confirm;
        EXPECT_EQ(typed, "42") << c.confirm;
        EXPECT_EQ(requests->changes, c.changes) << c.confirm;
        EXPECT_EQ(requests->saves, c.saves) << c.confirm;
        EXPECT_TRUE(window->isShown());
    }
    // The owner's announcement of the changed value reaches the row.
    announce(published(42));
    // The confirmed edit was only a request; the test itself has just announced 42 in the owner's
    // place.
    EXPECT_EQ(valueText(row(window, index)), "42");
    EXPECT_TRUE(
        testsupport::matchesReference(kStateReferences, "window-machine-state-param-value", kit_.screen(), kScreen));
    onUi([&] {
        delete window;
        delete requests;
    });
}

}  // namespace uickelto2_tests
