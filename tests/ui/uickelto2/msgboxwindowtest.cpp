// The product's message box on the headless kit: the card each box type shows, the buttons'
// results (on press or on release), the digit pad and the text keyboards typing into the box's
// text model, and what a confirmed box stores in its parameter.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "display/displayevent.h"
#include "fsai/iabstractfactory.h"
#include "framework/omthread.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pla/czipfilehandler.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/uikit.h"
#include "uickelto2/cmsgboxkeyboard.h"
#include "uickelto2/cuiwinmsgbox.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuiflist.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifpanel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiftextprovider.h"
#include "uimsg/cmsguicmessageboxclose.h"

namespace uickelto2_tests {

using display::DisplayEvent;
using PARI::CParameter;
using PARI::CVariant;
using UICKelto2::CMsgBoxKeyboard;
using UICKelto2::CUIWinMsgBox;
using UICUtil::IUIWinMsgBox;
using Ptr = IUIWinMsgBox::ParameterPtr;

namespace {

// Returns the lowest existing parameter id whose type is the given one, passing over the ids 44
// and 234, or 0xFFFF when there is none. The callers build a CParameter from the result without
// checking it, so each type asked for must have at least one other id.
uint16_t firstIdOfType(uint32_t type) {
    for (uint16_t id = 0; id < PARI::CParamInfo::PARAM_ID_LIMIT; ++id)
        if (PARI::CParamInfo::exists(id) && PARI::CParamInfo::getType(id) == type && id != 44 && id != 234) return id;
    return 0xFFFF;
}

// Keeps the shown box's address while the factory shows it.
class Factory : public CUIWinMsgBox::CFactory {
public:
    // The caller's box argument is ignored and the address of current goes to the base class in
    // its place. The base call shows the box and waits, so the steps can use current while that
    // call is still running.
    int32_t requestBox(int32_t type, const char* text, const Ptr& parameter, IUIWinMsgBox** /*box*/) override {
        return CFactory::requestBox(type, text, parameter, &current);
    }
    IUIWinMsgBox* current = nullptr;
};

// Runs a modal message box from a list of steps. requestBox blocks the UI thread, so a test can't
// act after the call; the queue's idle hook runs one step each time the box has nothing left to
// handle. A step list therefore has to end the box itself, by a button or by closeAll.
class MsgBoxWindow : public ::testing::Test {
protected:
    MsgBoxWindow() {
        MSGI::IMsgChannel::startDelivery();
        // The fixture keeps this pointer just to reach current; the installed factory is disposed
        // of by deleteFactory in the destructor, so it must not be deleted here as well.
        factory_ = new Factory();
        IUIWinMsgBox::setFactory(factory_);
        // Pending drawing is flushed before the step, so a step sees the box in its updated state.
        // With all steps used the hook returns false, and a box that is still open then gets no
        // further input from the test.
        kit_.queue().idleHook = [this] {
            UIF::CUIFWidget::flushInvalidArea();
            if (step_ >= steps_.size()) return false;
            // The index moves on before the step is called, so a step that makes the queue idle
            // again gets the next step and not itself. It also makes step_ the number of steps
            // started, which one test checks after a box has ended early.
            steps_[step_++]();
            return true;
        };
    }
    ~MsgBoxWindow() override {
        IUIWinMsgBox::deleteFactory();
        // The hook captures this and uses steps_ and step_. Those are declared after kit_ and so
        // are destroyed before it; a hook left in the queue could reach them once they are gone.
        kit_.queue().idleHook = nullptr;
    }
    // Shows a box on the UI thread; the steps run one by one while it waits, each after the
    // kit has handled what the one before injected.
    int32_t request(int32_t type, const Ptr& parameter, std::vector<std::function<void()>> steps,
                    const char* text = "Message") {
        // The steps and the index have to be set before runOn, because the hook starts to use them
        // as soon as the box waits. The result starts at -1, a value no test expects, so a request
        // that didn't run can't pass for a confirm (0) or a cancel (1).
        steps_ = std::move(steps);
        step_ = 0;
        int32_t result = -1;
        threads_.runOn(ui_, [&] { result = IUIWinMsgBox::requestBox(type, text, parameter); });
        return result;
    }
    void press(int32_t x, int32_t y) { kit_.display().inject(DisplayEvent::of(DisplayEvent::Kind::ButtonDown, x, y)); }
    void release(int32_t x, int32_t y) { kit_.display().inject(DisplayEvent::of(DisplayEvent::Kind::ButtonUp, x, y)); }
    // Both events are injected in one step, so no later step can see the button held down. A test
    // of the held state needs press and release in steps of their own. The coordinates are copied,
    // because the returned function runs long after click has returned.
    std::function<void()> click(int32_t x, int32_t y) {
        return [=, this] {
            press(x, y);
            release(x, y);
        };
    }
    // Ends the box from outside, without a button. The tests use it as the last step where a card
    // has no button to press or where its result doesn't matter; for the types without buttons the
    // request then returns 1.
    std::function<void()> closeAll() {
        return [] { UICI::CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseSender().send(0); };
    }
    // Use this inside a step: before the first request current is null, and after a request its
    // box is no longer on show.
    IUIWinMsgBox& box() { return *factory_->current; }
    std::string text() { return box().textModel()->text(); }
    // The top deck's shown card, or none.
    UIF::CUIFWidget* shownCard() {
        // The root's first child is the top deck, and a deck's first child is the card it shows.
        // Types 3 and 4 have no card, so the result is null for them and callers that accept these
        // types must check it.
        peg::PegThing* deck = box().rootWidget()->firstChild();
        return static_cast<UIF::CUIFWidget*>(deck ? deck->firstChild() : nullptr);
    }

    // The order of these members matters: ui_ is made from threads_ in its initializer, so
    // threads_ has to be declared first.
    msgitest::Threads threads_;
    OMThread* ui_ = threads_.thread("UI", 21);
    testsupport::UiKit kit_;
    Factory* factory_;
    std::vector<std::function<void()>> steps_;
    size_t step_ = 0;
};

TEST_F(MsgBoxWindow, EachTypeShowsTheCardOfItsValue) {
    for (int32_t type = 0; type <= 12; ++type) {
        // The -1 stays when no card is shown, which is what types 3 and 4 are expected to give.
        // For the others the card's own value must equal the type, so a card placed under a wrong
        // value is found.
        int32_t shown = -1;
        size_t children = 0;
        float maximum = 0;
        request(type, Ptr(),
                {[&] {
                     children = 0;
                     for (peg::PegThing* c = box().rootWidget()->firstChild(); c; c = c->nextSibling()) ++children;
                     if (UIF::CUIFWidget* card = shownCard()) shown = static_cast<int32_t>(card->value());
                     // The maximum is expected to be 10 for each type, although 11 and 12 show
                     // cards too. It can't be taken for the highest type in use.
                     maximum = box().typeModel()->maximum();
                 },
                 closeAll()});
        EXPECT_EQ(children, 1u) << type;  // the top card deck alone
        EXPECT_EQ(shown, type == 3 || type == 4 ? -1 : type) << type;
        EXPECT_EQ(maximum, 10.0f);
    }
}

TEST_F(MsgBoxWindow, PopupButtonsEndTheBoxWithTheirResults) {
    struct Case {
        int32_t type;
        int32_t x;
        int32_t y;
        int32_t result;
        const char* what;
    };
    // A confirm gives 0 and a cancel 1, but a close button follows its card: the notice's close
    // gives 0 like its confirm, while the closes of the keyboards and of the selection give 1. The
    // lone button of type 1 gives 1. On type 9 a touch near the screen's lower left corner is
    // enough to end the box.
    const std::vector<Case> cases{
        {0, 630, 420, 0, "notice confirm"},
        {0, 692, 34, 0, "notice close"},
        {2, 630, 420, 0, "question confirm"},
        {2, 495, 420, 1, "question cancel"},
        {1, 630, 420, 1, "cancellable notice cancel"},
        {7, 635, 370, 0, "entry confirm"},
        {7, 505, 370, 1, "entry cancel"},
        {11, 635, 370, 0, "second entry confirm"},
        {6, 329, 364, 1, "digit pad cancel"},
        {9, 10, 470, 0, "full screen"},
        {5, 560, 405, 1, "Latin keyboard cancel"},
        {5, 735, 34, 1, "Latin keyboard close"},
        {12, 560, 405, 1, "Cyrillic keyboard cancel"},
        {12, 735, 34, 1, "Cyrillic keyboard close"},
        {10, 766, 34, 1, "selection close"},
    };
    // The click is the single step, with no closeAll behind it, so the result can come from
    // nothing but the button.
    for (const Case& c : cases) EXPECT_EQ(request(c.type, Ptr(), {click(c.x, c.y)}), c.result) << c.what;
}

// A box that asks has one way to cancel, the cancel beside its confirm: where a close button
// stood beside it, a touch ends nothing.
TEST_F(MsgBoxWindow, ABoxThatAsksHasOneCancel) {
    // The point 692, 34 is where type 0 has its close button in the table above. If a touch did
    // end the box, the second step would not run and stillShown would keep its false. closeAll
    // then ends the box, and its result is of no interest here.
    for (const auto& [type, x, y] : {std::tuple{2, 692, 34}, {1, 692, 34}, {7, 696, 84}, {11, 696, 84}, {6, 526, 70}}) {
        bool stillShown = false;
        request(type, Ptr(), {click(x, y), [&] { stillShown = box().isShown(); }, closeAll()});
        EXPECT_TRUE(stillShown) << type;
    }
}

// An entry box asks in words what is done to the entry: with the entry's picture in its panel,
// the question stands above both panels; without one, the panel shows the question itself.
TEST_F(MsgBoxWindow, TheEntryBoxesAskInWordsAboveTheEntrysPicture) {
    // Gives the text a widget shows through its presentation model. A missing model, provider or
    // text becomes an empty string, so the caller can pass plain panels and skip them by one test.
    const auto caption = [](peg::PegThing* thing) -> std::string {
        auto* widget = static_cast<UIF::CUIFWidget*>(thing);
        UIF::IUIFTextProvider* provider =
            widget->presentationModel() ? widget->presentationModel()->textProvider() : nullptr;
        return provider && provider->text() ? provider->text() : "";
    };
    for (int32_t type : {7, 11}) {
        for (bool picture : {true, false}) {
            // Without a picture the box gets a null parameter, which is the case where the panel
            // itself has to show the question.
            Ptr thumbnail;
            if (picture) {
                thumbnail = Ptr(new CParameter(IUIWinMsgBox::kThumbnailId));
                thumbnail->setTempValue(new CVariant(std::string("ENTRYPICTURE")));
            }
            std::vector<std::string> shown;  // the captions of the card's panels above the buttons
            bool pictured = false;
            request(type, thumbnail,
                    {[&] {
                         for (peg::PegThing* c = shownCard()->firstChild(); c; c = c->nextSibling()) {
                             // The confirm and cancel buttons lie around y 370, so the limit of
                             // 340 leaves their captions out of the list.
                             if (c->realRect().top >= 340) continue;
                             if (!caption(c).empty()) shown.push_back(caption(c));
                             // The message panel, 274 wide at the left, shows the entry's picture.
                             auto* model = static_cast<UIF::CUIFWidget*>(c)->presentationModel();
                             if (c->realRect().left < 120 && c->realRect().width() == 274 && model)
                                 pictured = model->bitmap() != nullptr;
                         }
                     },
                     closeAll()},
                    "Delete Pattern 12?");
            // The list must hold the question exactly once in both cases: with a picture it stands
            // above the panels, without one in the message panel. A question shown in both places
            // would give two entries and fail.
            EXPECT_EQ(shown, std::vector<std::string>{"Delete Pattern 12?"}) << type << " " << picture;
            EXPECT_EQ(pictured, picture) << type;
        }
    }
}

TEST_F(MsgBoxWindow, SomeButtonsActAtThePressOthersOnlyOnRelease) {
    for (int32_t type : {7, 11}) {
        bool shownAfterPress = false;
        bool shownWhileHeld = false;
        // The entry cancel button ends the box at once: the step after the press never comes.
        EXPECT_EQ(request(type, Ptr(), {[&] { press(505, 370); }, [&] { shownAfterPress = true; }}), 1);
        EXPECT_FALSE(shownAfterPress) << type;
        // One step started means that the box was gone before the hook ran again, so the result 1
        // came from the press alone.
        EXPECT_EQ(step_, 1u);
        // Completes the press of the box that has just ended, so that the next request doesn't
        // begin with the button still down.
        release(505, 370);
        // The confirm button only when released.
        EXPECT_EQ(
            request(type, Ptr(),
                    {[&] { press(635, 370); }, [&] { shownWhileHeld = box().isShown(); }, [&] { release(635, 370); }}),
            0);
        EXPECT_TRUE(shownWhileHeld) << type;
    }
}

TEST_F(MsgBoxWindow, BoxesWithoutButtonsEndOnlyByACloseMessage) {
    // Type 8 has a card without buttons, types 3 and 4 have no card. The clicks try the middle of
    // the screen and the place of the notice's close button; neither may end the box, and the
    // close message then gives 1.
    for (int32_t type : {8, 3, 4}) {
        bool stillShown = false;
        EXPECT_EQ(
            request(type, Ptr(), {click(400, 240), click(692, 34), [&] { stillShown = box().isShown(); }, closeAll()}),
            1);
        EXPECT_TRUE(stillShown) << type;
    }
}

// Places on the digit pad.
constexpr int32_t kPadX = 294, kPadY = 93;
// Gives the centre of a digit's key on the screen. The digits 1 to 9 fill rows of three, 70 apart
// across and 60 down, and 0 stands in the middle of a fourth row. For 5 the index is 4, so x is 70
// and y is 61 + 60 = 121, and the point is 294 + 70 + 35 = 399, 93 + 121 + 30 = 244. For 0 it is
// 399, 364.
std::pair<int32_t, int32_t> digit(int32_t d) {
    const int32_t i = d == 0 ? 9 : d - 1;
    const int32_t x = d == 0 ? 70 : 70 * (i % 3);
    const int32_t y = d == 0 ? 241 : 61 + 60 * (i / 3);
    return {kPadX + x + 35, kPadY + y + 30};
}

TEST_F(MsgBoxWindow, TheDigitPadReplacesTheFirstTextAndStoresTheConfirmedNumber) {
    const uint16_t longId = firstIdOfType(CVariant::TYPE_LONG);
    // Makes a number parameter with the range 0 to 100 and the given value as its temporary one.
    // The upper limit is what the clamping case below runs into.
    auto longParam = [&](int32_t value) {
        Ptr p(new CParameter(longId, nullptr, new CVariant(int32_t{0}), new CVariant(int32_t{100})));
        p->setTempValue(new CVariant(value));
        return p;
    };
    struct Case {
        const char* name;
        std::vector<const char*> keys;  // digits, "del", "field"
        const char* shown;
        bool confirm;
        int32_t stored;
    };
    // The box opens with 25 and the first digit replaces it, later ones are appended. Deleting
    // doesn't count as that first digit: del leaves 2, and the 7 still replaces it, giving 7 and
    // not 27. The text itself isn't limited to the range: 999 stays on show, and the confirm
    // stores 100.
    const std::vector<Case> cases{
        {"replace then extend", {"7", "3"}, "73", true, 73},
        {"delete keeps replacing", {"del", "7"}, "7", true, 7},
        {"the field clears", {"field", "7", "3"}, "73", true, 73},
        {"clamped to the maximum", {"9", "9", "9"}, "999", true, 100},
        {"cancel keeps the value", {"7"}, "7", false, 25},
    };
    for (const Case& c : cases) {
        Ptr parameter = longParam(25);
        std::string first;
        std::string last;
        std::vector<std::function<void()>> steps{[&] { first = text(); }};
        for (const char* key : c.keys) {
            const std::string k = key;
            if (k == "del")
                steps.push_back(click(kPadX + 175, kPadY + 30));
            else if (k == "field")
                steps.push_back(click(kPadX + 70, kPadY + 30));
            else
                steps.push_back(click(digit(k[0] - '0').first, digit(k[0] - '0').second));
        }
        // The text has to be read in a step before the last click, since that click ends the box.
        steps.push_back([&] { last = text(); });
        // Confirm is at 469, 364 and cancel at 329, 364, the same place the table of popup buttons
        // uses. Both lie in the row of the 0 key.
        steps.push_back(c.confirm ? click(kPadX + 175, kPadY + 271) : click(kPadX + 35, kPadY + 271));
        EXPECT_EQ(request(6, parameter, steps, "#"), c.confirm ? 0 : 1) << c.name;
        EXPECT_EQ(first, "25") << c.name;
        EXPECT_EQ(last, c.shown) << c.name;
        // The temporary value is where a confirmed box stores its number, so after a cancel it
        // must still be the 25 it started with.
        EXPECT_EQ(parameter->getValue(CParameter::TEMP, true)->asLong(), c.stored) << c.name;
    }
}

TEST_F(MsgBoxWindow, TheDigitPadShowsRealsAndCapsTheText) {
    const uint16_t floatId = firstIdOfType(CVariant::TYPE_FLOAT);
    Ptr real(new CParameter(floatId));
    real->setTempValue(new CVariant(1.5f));
    std::string shown;
    request(6, real, {[&] { shown = text(); }, closeAll()}, "#");
    EXPECT_EQ(shown, "1.50");

    // One less than the 350 characters the text may hold. The click on 1 comes before setText to
    // use up the replacing first digit; otherwise the 2 would replace the long text. The 2 then
    // brings the length to 350 and the 3 is refused, so both noted lengths are 350.
    const std::string full(349, '1');
    std::vector<size_t> lengths;
    auto length = [&] { lengths.push_back(text().size()); };
    request(
        6, Ptr(),
        {click(digit(1).first, digit(1).second), [&] { box().textModel()->setText(full.c_str()); },
         click(digit(2).first, digit(2).second), length, click(digit(3).first, digit(3).second), length, closeAll()},
        "#");
    EXPECT_EQ(lengths, (std::vector<size_t>{350, 350}));
}

// Shows the timing by the text before and after each limit. The press deletes one character at
// once, 8 ticks change nothing and the 9th deletes the next; after that 6 ticks change nothing and
// the 7th deletes again. So 123456 becomes 12345, 1234 and 123.
TEST_F(MsgBoxWindow, HoldingDeleteRepeatsAfterNineTicksThenEverySeven) {
    std::vector<std::string> texts;
    auto note = [&] { texts.push_back(text()); };
    auto ticks = [&](int32_t n) {
        // The count is captured by value because the step runs after ticks has returned, when its
        // parameter no longer exists.
        return [&, n] {
            for (int32_t i = 0; i < n; ++i) kit_.display().injectTick();
        };
    };
    std::vector<std::function<void()>> steps{[&] { box().textModel()->setText("123456"); },
                                             [&] { press(kPadX + 175, kPadY + 30); },
                                             note,
                                             ticks(8),
                                             note,
                                             ticks(1),
                                             note,
                                             ticks(6),
                                             note,
                                             ticks(1),
                                             note,
                                             [&] { release(kPadX + 175, kPadY + 30); },
                                             closeAll()};
    request(6, Ptr(), steps, "#");
    EXPECT_EQ(texts, (std::vector<std::string>{"12345", "12345", "1234", "1234", "123"}));
}

// Places on a keyboard card.
std::pair<int32_t, int32_t> key(int32_t column, int32_t row) { return {85 + 70 * column + 35, 85 + 70 * row + 35}; }
constexpr int32_t kTabY = 405;
// The centre of a layout tab. The tabs are 105 wide and start at x 85, so tab 2 has its centre at
// 85 + 210 + 52 = 347.
int32_t tabX(int32_t tab) { return 85 + 105 * tab + 52; }
// The paging keys lie in the key grid: 540 and 680 are the centres of columns 6 and 8, and 335
// falls in row 3, which runs from 295 to 365.
constexpr int32_t kForwardX = 680, kBackX = 540, kPagingY = 335;

// Looks through the direct children, not deeper ones, and returns the first of type T. A null
// parent gives null, so a call can take the result of shownCard or firstChild as it is.
template <class T>
T* childOf(peg::PegThing* parent) {
    for (peg::PegThing* c = parent ? parent->firstChild() : nullptr; c; c = c->nextSibling())
        if (auto* found = dynamic_cast<T*>(c)) return found;
    return nullptr;
}

// The page text of the page a page deck shows.
std::string pageTextOf(UIF::CUIFCardDeck* pages) {
    // The first child of the deck is the page on show, and its children are searched for a text
    // with " / " in it. The spaces matter: a key lettered with a bare slash isn't taken for the
    // page text. Without a match the result is empty.
    for (peg::PegThing* c = pages->firstChild() ? pages->firstChild()->firstChild() : nullptr; c;
         c = c->nextSibling()) {
        UIF::CUIFVisualAspect* aspect = static_cast<UIF::CUIFWidget*>(c)->findVisualAspect(0);
        UIF::CUIFTextDescriptor* text = aspect ? aspect->textIfAny() : nullptr;
        const char* shown = text && text->textProvider() ? text->textProvider()->text() : nullptr;
        if (shown && std::string(shown).find(" / ") != std::string::npos) return shown;
    }
    return "";
}

TEST_F(MsgBoxWindow, KeyboardTabsChooseTheLayoutAndPagesTurnPerLayout) {
    struct Seen {
        float layout;
        float page;
        std::string pageText;
    };
    std::vector<Seen> seen;
    UIF::CUIFCardDeck* layouts = nullptr;
    // Notes the layout deck's value together with the page and the page text of the layout on
    // show. The decks are looked up afresh each time, because a tab changes which layout is the
    // first child.
    auto note = [&] {
        layouts = childOf<UIF::CUIFCardDeck>(shownCard());
        const auto layout = static_cast<int32_t>(layouts->model()->value());
        auto* pages = childOf<UIF::CUIFCardDeck>(layouts->firstChild());
        seen.push_back({static_cast<float>(layout), pages->model()->value(), pageTextOf(pages)});
    };
    std::string typed;
    request(
        5, Ptr(),
        {note, click(kForwardX, kPagingY), note, click(kForwardX, kPagingY), note,  // stops at page 2
         click(tabX(2), kTabY), note, click(kForwardX, kPagingY), note,             // one page only
         click(key(2, 1).first, key(2, 1).second),                                  // the euro key
         click(tabX(0), kTabY), note, click(tabX(0), kTabY), note,                  // page 2 kept
         click(kBackX, kPagingY), note, click(key(0, 0).first, key(0, 0).second), [&] { typed = text(); }, closeAll()});
    // Stops the test here when a note is missing, since the loop below uses the same index for
    // both lists.
    ASSERT_EQ(seen.size(), 8u);
    // Layout 0 stops at its second page, and layout 2 has one page, so forward changes nothing
    // there. Back on layout 0 the second page is still on show, so each layout keeps its own page;
    // choosing the tab that is already current doesn't reset it either.
    const std::vector<std::tuple<float, float, std::string>> expected{{0, 0, "1 / 2"}, {0, 1, "2 / 2"}, {0, 1, "2 / 2"},
                                                                      {2, 0, "1 / 1"}, {2, 0, "1 / 1"}, {0, 1, "2 / 2"},
                                                                      {0, 1, "2 / 2"}, {0, 0, "1 / 2"}};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].layout, std::get<0>(expected[i])) << i;
        EXPECT_EQ(seen[i].page, std::get<1>(expected[i])) << i;
        EXPECT_EQ(seen[i].pageText, std::get<2>(expected[i])) << i;
    }
    // The euro key types a seven character reference and the A key a plain letter. Both land in
    // the same text, so changing the layout doesn't clear what was typed.
    EXPECT_EQ(typed, "&#8364;A");
}

TEST_F(MsgBoxWindow, CyrillicKeysTypeReferencesThatBackSpaceRemovesWhole) {
    std::vector<std::string> texts;
    auto note = [&] { texts.push_back(text()); };
    // With 347 characters there is room for 3 more before the limit of 350, so the seven
    // characters of &#1040; are cut to &#1. The substr from 345 shows the last two x and what
    // follows them.
    const std::string long347(347, 'x');
    const std::pair<int32_t, int32_t> a = key(0, 0);  // the first Cyrillic capital
    request(12, Ptr(),
            {[&] { box().textModel()->setText("ab"); }, click(a.first, a.second), note, click(650, 55), note,
             [&] { box().textModel()->setText(long347.c_str()); }, click(a.first, a.second),
             [&] { texts.push_back(text().substr(345)); }, click(650, 55), [&] { texts.push_back(text().substr(345)); },
             click(300, 55), note, closeAll()});
    // Back space removes a complete reference in one go, from ab&#1040; to ab. The cut one has no
    // closing semicolon, so it loses a single character, from &#1 to &#. The touch on the text
    // field at the end clears everything.
    EXPECT_EQ(texts, (std::vector<std::string>{"ab&#1040;", "ab", "xx&#1", "xx&#", ""}));
}

TEST_F(MsgBoxWindow, AConfirmedKeyboardStoresTheTextAndACancelledOneNothing) {
    const uint16_t id = firstIdOfType(CVariant::TYPE_STRING);
    for (const bool confirm : {true, false}) {
        Ptr parameter(new CParameter(id));
        parameter->setTempValue(new CVariant(std::string("Old")));
        // The second key of the first row, which types B. It is appended to the stored Old; unlike
        // the digit pad, the keyboard doesn't replace the text it opens with.
        const std::pair<int32_t, int32_t> b = key(1, 0);
        EXPECT_EQ(request(5, parameter, {click(b.first, b.second), confirm ? click(662, 405) : click(557, 405)}),
                  confirm ? 0 : 1);
        EXPECT_EQ(parameter->getValue(CParameter::TEMP, true)->asString(), confirm ? "OldB" : "Old");
    }
    Ptr none;
    EXPECT_EQ(request(5, none, {click(662, 405)}), 0);  // no parameter: nothing to store
}

TEST_F(MsgBoxWindow, KeyTablesKeepTheirRowsOnTheGridAndEachPageItsFourPageWidgets) {
    for (const bool cyrillic : {false, true}) {
        for (int32_t layout = 0; layout < 4; ++layout) {
            for (const CMsgBoxKeyboard::CPage& page : CMsgBoxKeyboard::pages(cyrillic, layout)) {
                int32_t pageWidgets = 0;
                for (size_t i = 0; i < page.count; ++i) {
                    const CMsgBoxKeyboard::CKeyRow& row = page.rows[i];
                    // Rows of another kind than a key belong to the page itself. They are counted
                    // and skip the grid checks; each page must have four of them.
                    if (row.kind != CMsgBoxKeyboard::kKey) {
                        ++pageWidgets;
                        continue;
                    }
                    // Key columns start at x 85 and are 70 apart, while y is checked as a plain
                    // multiple of 70. A key off this grid would no longer lie where key() clicks.
                    EXPECT_EQ((row.x - 85) % 70, 0) << row.text;
                    EXPECT_EQ(row.y % 70, 0) << row.text;
                    EXPECT_EQ(row.w, 70);
                    // On the first two Cyrillic layouts each key types a numeric reference
                    // beginning with 1, as in &#1040;. On the first two Latin ones it types a
                    // single byte. The texts of layouts 2 and 3 are left unchecked.
                    if (cyrillic && layout < 2) {
                        EXPECT_EQ(std::string(row.text).substr(0, 3), "&#1") << row.text;
                    }
                    if (!cyrillic && layout < 2) {
                        EXPECT_EQ(std::string(row.text).size(), 1u) << row.text;
                    }
                }
                EXPECT_EQ(pageWidgets, 4) << cyrillic << layout;
            }
        }
    }
}

// The selection card over the real resource lookup with a number of language archives.
class SelectionCard : public MsgBoxWindow {
protected:
    // Records what the selection card asks for. Changes and saves go into one log, so the tests
    // can check their order as well as their content.
    class Requests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                     public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
    public:
        Requests() {
            CMsgPARChangeParameterReceiver::setSynchronous(true);
            CMsgPARSaveParameterSettingsReceiver::setSynchronous(true);
            subscribe(PARI::CParamInfo::getId("TQX_CURRENT_LANGUAGE"));
            subscribe(styleId());
        }
        // A language by its name, a style as "style" and its number.
        void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
            const CVariant* value = message.getParameter()->getValue(CParameter::TEMP, true);
            // The two subscribed parameters have different value types: a style is read as a
            // number, and whatever isn't the style is taken for the language and read as a string.
            // Another subscription would need a branch of its own here.
            if (message.getParameter()->getId() == styleId())
                log.push_back("style " + std::to_string(value->asLong()));
            else
                log.push_back(value->asString());
        }
        void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override {
            log.push_back("save");
        }
        std::vector<std::string> log;
    };

    void SetUp() override {
        std::filesystem::create_directories(dir_.file("AppData"));
        // The file access factory is installed before the zip handler is made, and TearDown
        // removes them in the opposite order.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
    }
    void TearDown() override {
        // The lookup and the receiver were made on the UI thread by archives, so they are also
        // released there, while the zip handler and the file access still exist.
        threads_.runOn(ui_, [&] {
            lookup_.reset();
            requests_.reset();
        });
        zip_.reset();
        FSAI::IAbstractFactory::deleteInstance();
    }
    // Writes the language archives first and creates the lookup afterwards, so that the lookup
    // finds them in place. A test that needs skins must call skin before this for the same reason.
    void archives(int32_t count) {
        for (int32_t i = 1; i <= count; ++i) {
            char name[40];
            std::snprintf(name, sizeof name, "AppData/ui_language_l%02d.zip", i);
            // The member's content is just the byte x, so the tests can rely on names and counts
            // but not on a picture.
            dir_.write(name, testsupport::storedZip({{"languagenormal.png", "x"}}));
        }
        threads_.runOn(ui_, [&] {
            lookup_ = std::make_unique<UICUtil::CUIBitmapStreamFactory>();
            requests_ = std::make_unique<Requests>();
        });
    }
    static uint16_t styleId() { return static_cast<uint16_t>(PARI::CParamInfo::getId("TQX_GUI_STYLE")); }
    // A skin archive with the small pictures of its textures.
    void skin(int32_t number, const std::vector<int32_t>& textures) {
        std::vector<std::pair<std::string, std::string>> members;
        for (int32_t texture : textures) {
            char member[40];
            std::snprintf(member, sizeof member, "wallpapertexturesmall%02d.png", texture);
            members.emplace_back(member, "x");
        }
        dir_.write("AppData/ui_skin_" + std::to_string(number) + ".zip", testsupport::storedZip(members));
    }
    // The style as its owner announces it. Inside the box's modal run the UI thread's queue is
    // dispatched here, as the product's kit queue does between its messages.
    void announceStyle(int32_t style) {
        // Call this on the UI thread, either through runOn or from a step, as the dispatch below
        // works on that thread's queue.
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            MMU::CRcPtrConst<CParameter>(new CParameter(styleId(), new CVariant(style))));
        ui_->dispatchPending();
    }
    UIF::CUIFCardDeck* selectionPages() { return static_cast<UIF::CUIFCardDeck*>(shownCard()->firstChild()); }
    // Finds the language list while the first page is on show. On the wallpaper page the same
    // lookup would give one of the other lists.
    UIF::CUIFList* languages() { return childOf<UIF::CUIFList>(selectionPages()->firstChild()); }
    // The lists of the shown page in the order they were added (the kit adds a child in front of
    // its siblings).
    std::vector<UIF::CUIFList*> lists() {
        std::vector<UIF::CUIFList*> found;
        for (peg::PegThing* c = selectionPages()->firstChild()->firstChild(); c; c = c->nextSibling())
            if (auto* list = dynamic_cast<UIF::CUIFList*>(c)) found.insert(found.begin(), list);
        return found;
    }
    // Per shown entry of a list, in item order: 1 where its check deck shows the check mark, else 0.
    static std::string marks(UIF::CUIFList* list) {
        // Hidden entries are left out, so the length of the string is the number of entries in
        // use. Adding at the front turns the child order back into item order: 010 means that the
        // second of three is marked.
        std::string shown;
        for (peg::PegThing* c = list->firstChild(); c; c = c->nextSibling()) {
            if (!static_cast<UIF::CUIFWidget*>(c)->isVisible()) continue;
            auto* check = childOf<UIF::CUIFCardDeck>(c);
            shown.insert(shown.begin(), check && check->model()->value() == 1 ? '1' : '0');
        }
        return shown;
    }
    // The page text and how many entries show a language.
    std::string page() {
        // Joins the page text and the number of visible entries: 16 languages on the first of two
        // pages give "1 / 2 16".
        UIF::CUIFList* list = languages();
        int32_t shown = 0;
        for (peg::PegThing* c = list->firstChild(); c; c = c->nextSibling())
            if (static_cast<UIF::CUIFWidget*>(c)->isVisible()) ++shown;
        return std::string(list->pageTextModel()->textProvider()->text()) + " " + std::to_string(shown);
    }

    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    std::unique_ptr<UICUtil::CUIBitmapStreamFactory> lookup_;
    std::unique_ptr<Requests> requests_;
};

TEST_F(SelectionCard, LanguagesShowSixteenAPageAndPagingTurnsThem) {
    archives(17);
    std::vector<std::string> pages;
    auto note = [&] { pages.push_back(page()); };
    EXPECT_EQ(
        request(10, Ptr(), {note, click(690, 410), note, click(690, 410), note, click(110, 410), note, click(766, 34)},
                "Initial User Setup"),
        1);
    // Of 17 languages the second page shows the one left over. The second forward changes nothing,
    // and back returns to the full first page.
    EXPECT_EQ(pages, (std::vector<std::string>{"1 / 2 16", "2 / 2 1", "2 / 2 1", "1 / 2 16"}));
    EXPECT_EQ(requests_->log, (std::vector<std::string>{"save"}));  // closed: no language, but saved
}

TEST_F(SelectionCard, ChoosingALanguageEndsTheBoxAndSavesTheSettings) {
    archives(3);
    std::string shown;
    // The click lands on a language entry and ends the box with 0 by itself, so no confirm step
    // follows.
    EXPECT_EQ(request(10, Ptr(), {[&] { shown = page(); }, click(160, 142)}, "Initial User Setup"), 0);
    EXPECT_EQ(shown, "1 / 1 3");
    // The size is asserted first because the next lines index the log. The language has to come
    // before the save.
    ASSERT_EQ(requests_->log.size(), 2u);
    EXPECT_EQ(requests_->log[0].size(), 3u);  // a language's name
    EXPECT_EQ(requests_->log[1], "save");
}

TEST_F(SelectionCard, TheWallpaperPageMarksTheStyleAndChangesItByThemeOrTexture) {
    skin(1, {1, 5});
    skin(2, {1, 3, 5});
    archives(1);
    // The style is announced before the box opens, so the card has to take its first marks from
    // the value already known. A style is theme times 100 plus texture: 203 is theme 2 with
    // texture 3.
    threads_.runOn(ui_, [&] { announceStyle(203); });
    std::vector<std::string> shown;
    // An assertion that fails in here leaves this function and not the test; the missing entry
    // then shows up when the whole list is compared.
    auto note = [&] {
        const std::vector<UIF::CUIFList*> themesAndTextures = lists();
        ASSERT_EQ(themesAndTextures.size(), 2u);
        shown.push_back(marks(themesAndTextures[0]) + " " + marks(themesAndTextures[1]));
    };
    // No widget of the card turns to the wallpaper page: the test sets the page index.
    auto wallpaperPage = [&] { selectionPages()->model()->setValue(1); };
    // Theme 1 at the left of the first row of themes; texture 5, the third of skin 2.
    const int32_t themeX = 49 - 10 + 125, themeY = 150 + 35;
    // The textures stand in one column with rows 70 apart, so the third has its centre at 150 +
    // 140 + 35 = 325.
    const int32_t textureX = 525 - 10 + 125, thirdTextureY = 150 + 140 + 35;
    EXPECT_EQ(request(10, Ptr(),
                      {wallpaperPage, note, click(textureX, thirdTextureY), note, [&] { announceStyle(205); }, note,
                       click(themeX, themeY), [&] { announceStyle(105); }, note, click(766, 34)},
                      "Initial User Setup"),
              1);
    // Theme 2 of 1, 2 and texture 3 of 1, 3, 5; a choice waits for the owner's answer; skin 1
    // lists its own textures 1 and 5.
    EXPECT_EQ(shown, (std::vector<std::string>{"01 010", "01 010", "01 001", "10 01"}));
    // Each choice changes one half of the style and keeps the other: texture 5 turns 203 into 205,
    // then theme 1 turns 205 into 105. The save comes from closing the box.
    EXPECT_EQ(requests_->log, (std::vector<std::string>{"style 205", "style 105", "save"}));
}

}  // namespace
}  // namespace uickelto2_tests
