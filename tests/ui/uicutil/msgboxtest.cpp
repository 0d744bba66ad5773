// Message boxes shown modally on the headless kit: the registered factory, the confirmation
// buttons and close messages, the text accepted into the edited parameter, the panel model,
// the parameter-change actions and the parameter list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/messagechannels.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "support/uikit.h"
#include "uicutil/cuimodelparams.h"
#include "uicutil/cuimsgbusmsgbox.h"
#include "uicutil/cuiactioneditparameter.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifdialog.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/iuiftextprovider.h"
#include "uimsg/cmsguicmessageboxclose.h"
#include "uimsg/cmsguicmessageboxresult.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace uicutil_tests {

using PARI::CParameter;
using PARI::CVariant;
using UICUtil::CUIModelParams;
using UICUtil::IUIWinMsgBox;
using Ptr = IUIWinMsgBox::ParameterPtr;

namespace {

// Gives the boxes a root widget without a presentation model, as the tests act on the box directly
// and not through drawn controls.
class Panel : public UIF::CUIFWidget {
public:
    Panel() : CUIFWidget(200, 100, 400, 280, 0, 0) {}
    UIF::CUIFPresentationModel* presentationModel() override { return nullptr; }
    int32_t widgetKind() override { return kPanel; }
};

// Adds just the root widget, so confirming, closing and text handling under test are those of the
// base class.
class PanelBox : public IUIWinMsgBox {
public:
    using IUIWinMsgBox::IUIWinMsgBox;
    UIF::CUIFWidget* createRootWidget() override { return new Panel(); }
};

// The counted pointer keeps the edited parameter alive after its box has gone, so a test can still
// look at it once the request has returned.
struct Request {
    int32_t type;
    std::string text;
    Ptr parameter;
};

// Shows a panel box for each request; the test acts on the shown box through `during`.
class KitFactory : public IUIWinMsgBox::IFactory {
public:
    // The counter is optional. When given, it must outlive the factory, because the destructor
    // writes to it.
    explicit KitFactory(int* deleted = nullptr) : deleted_(deleted) {}
    ~KitFactory() override {
        if (deleted_) ++*deleted_;
    }
    // The box lives on the stack for the length of show(), which runs the modal loop and returns
    // the box's result. Both pointers to it are therefore valid only during that call and are
    // cleared before the box is destroyed.
    int32_t requestBox(int32_t type, const char* text, const Ptr& parameter, IUIWinMsgBox** out) override {
        // Recorded before the box is shown, so a step running inside the modal loop already sees
        // its own request. A null text is stored as an empty one.
        requests.push_back({type, text ? text : "", parameter});
        PanelBox box(type, text, parameter);
        if (out) *out = &box;
        current = &box;
        const int32_t result = box.show();
        current = nullptr;
        if (out) *out = nullptr;
        return result;
    }
    std::vector<Request> requests;
    IUIWinMsgBox* current = nullptr;

private:
    int* deleted_;
};

// Searches from `after` itself, so a caller that wants a further id passes the previous one plus
// 1. Ids 44 and 234 are left out because the cases below use them in special roles: 44 as the
// thumbnail, 234 as the parameter that carries one element of a string vector. Without a match the
// answer is 0xFFFF.
uint16_t firstIdOfType(uint32_t type, uint16_t after = 0) {
    for (uint16_t id = after; id < PARI::CParamInfo::PARAM_ID_LIMIT; ++id)
        if (PARI::CParamInfo::exists(id) && PARI::CParamInfo::getType(id) == type && id != 44 && id != 234) return id;
    return 0xFFFF;
}

// Announces a new parameter with the value in its temporary layer, or with that layer untouched
// when the value is null. The counted pointer takes over the parameter, so callers keep nothing to
// free.
void publish(uint16_t id, CVariant* value) {
    auto* p = new CParameter(id);
    if (value) p->setTempValue(value);
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<CParameter>(p));
}

// Collects the change requests for one parameter id. Delivery is made synchronous before
// subscribing, so the tests can check `got` right after the action returns, without draining a
// queue.
class Changes : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    explicit Changes(int32_t id) {
        setSynchronous(true);
        subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        got.push_back(message.getParameter());
    }
    // Needs at least one received request, since back() on an empty vector is undefined. The
    // callers assert the size first.
    const CVariant& last() const { return *got.back()->getValue(CParameter::TEMP, true); }
    std::vector<MMU::CRcPtrConst<CParameter>> got;
};

class Saves : public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    Saves() { setSynchronous(true); }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { ++count; }
    int count = 0;
};

// Counts its performs.
class Counted : public UIF::IUIFActionCB {
public:
    void perform(peg::PegThing*) override { ++count; }
    int count = 0;
};

// Keeps pairs of box id and result in order of arrival, which lets a test compare the order in
// which nested boxes are answered.
class Results : public UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultReceiver {
public:
    Results() { setSynchronous(true); }
    void onMsgUICMessageBoxResult(const UICI::CMsgUICMessageBoxResult& message) override {
        got.emplace_back(message.getBoxId(), message.getResult());
    }
    std::vector<std::pair<int32_t, int32_t>> got;
};

// Runs real modal boxes on one thread. A request blocks in show(), so the test lists its steps
// with during() beforehand, and the idle hook of the message queue plays them while the box waits.
class MsgBox : public ::testing::Test {
protected:
    MsgBox() {
        MSGI::IMsgChannel::startDelivery();
        factory_ = new KitFactory();
        IUIWinMsgBox::setFactory(factory_);
        // Runs one step per call and reports whether it did any work. The index moves on before
        // the step is called: a step that opens a second box enters another modal loop, and that
        // loop must continue with the next step instead of starting the same one again.
        kit_.queue().idleHook = [this] {
            UIF::CUIFWidget::flushInvalidArea();
            if (step_ >= steps_.size()) return false;
            steps_[step_++]();
            return true;
        };
    }
    // The hook uses this fixture and its step list, which is destroyed before the kit, so it is
    // taken out here while everything still exists.
    ~MsgBox() override {
        IUIWinMsgBox::deleteFactory();
        kit_.queue().idleHook = nullptr;
    }
    // Steps run one by one while the box's modal loop waits.
    void during(std::vector<std::function<void()>> steps) {
        // Replaces what an earlier box left and starts from the first step. It has to be called
        // before the request, because the request does not return until the box ends.
        steps_ = std::move(steps);
        step_ = 0;
    }
    // Usable only from a step while the newest box is shown; `current` is null otherwise.
    IUIWinMsgBox& box() { return *factory_->current; }
    // Boxes and receivers belong to a working thread: the test runs on the UI thread.
    void onUi(testsupport::FunctionRef body) { threads_.runOn(ui_, body); }

    msgitest::Threads threads_;
    // Initialised from threads_, so it must stay declared after it.
    OMThread* ui_ = threads_.thread("UI", 21);
    testsupport::UiKit kit_;
    // Not owned: deleteFactory() destroys the object. Cases that delete it early set this pointer
    // to null.
    KitFactory* factory_;
    std::vector<std::function<void()>> steps_;
    size_t step_ = 0;
};

TEST_F(MsgBox, WithoutAFactoryARequestIsDeclinedWithAnError) {
    onUi([&] {
        int deleted = 0;
        IUIWinMsgBox::deleteFactory();
        factory_ = nullptr;
        // The counter shows that deleteFactory() destroys the registered factory and does not
        // merely forget it.
        IUIWinMsgBox::setFactory(new KitFactory(&deleted));
        IUIWinMsgBox::deleteFactory();
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(IUIWinMsgBox::factory(), nullptr);
        testsupport::TraceCapture trace;
        // The answer 1 is the same one a declined box gives, so callers need no separate path for
        // a missing factory.
        EXPECT_EQ(IUIWinMsgBox::requestBox(0, "Hello", Ptr()), 1);
        EXPECT_TRUE(trace.contains("no factory"));
        IUIWinMsgBox::deleteFactory();  // none: nothing happens
    });
}

// A factory whose every box asks for one more box while it is shown, as a stream of requests that
// nothing closes does.
class NestingFactory : public IUIWinMsgBox::IFactory {
public:
    // Goes back through the static request, so the recursion ends only when that request declines.
    // The answer of each inner request is stored after it returns, which puts the innermost first
    // in the list.
    int32_t requestBox(int32_t, const char*, const Ptr&, IUIWinMsgBox**) override {
        ++opened;
        deepest = std::max(deepest, opened);
        const int32_t inner = IUIWinMsgBox::requestBox(0, "again", Ptr());
        innerResults.push_back(inner);
        // Balances the count, so a second round starts from 0 again.
        --opened;
        return 0;
    }
    int32_t opened = 0;
    int32_t deepest = 0;
    std::vector<int32_t> innerResults;
};

TEST_F(MsgBox, BoxesOpenOneInsideAnotherOnlyUpToTheirLimitThenARequestIsDeclined) {
    onUi([&] {
        IUIWinMsgBox::deleteFactory();
        auto* nesting = new NestingFactory();
        factory_ = nullptr;
        IUIWinMsgBox::setFactory(nesting);
        testsupport::TraceCapture trace;
        EXPECT_EQ(IUIWinMsgBox::requestBox(0, "first", Ptr()), 0);
        EXPECT_EQ(nesting->deepest, IUIWinMsgBox::kMostOpenBoxes);
        // There is one inner request per opened box: all but the innermost answer 0, and that one
        // answers 1.
        ASSERT_EQ(nesting->innerResults.size(), static_cast<std::size_t>(IUIWinMsgBox::kMostOpenBoxes));
        EXPECT_EQ(nesting->innerResults.front(), 1) << "the innermost request is declined";
        EXPECT_EQ(trace.count("boxes are open, the box is declined"), 1);
        // Once they have ended, boxes open again.
        EXPECT_EQ(IUIWinMsgBox::requestBox(0, "again", Ptr()), 0);
        // `deepest` is the maximum over both rounds, so this check shows that the second did not
        // go beyond the limit. That boxes opened again is shown by the 0 answered above.
        EXPECT_EQ(nesting->deepest, IUIWinMsgBox::kMostOpenBoxes);
        IUIWinMsgBox::deleteFactory();
    });
}

TEST_F(MsgBox, ButtonsAndCloseMessagesEndTheModalRunWithTheirResult) {
    onUi([&] {
        struct Case {
            const char* name;
            std::function<void(IUIWinMsgBox&)> end;
            int32_t result;
        };
        // A button's number is the result of the box. A close with id 0 ends the box with 1, like
        // a refusal, while id 5 leaves it shown, so that case needs a button to get out of the
        // modal loop.
        const std::vector<Case> cases{
            {"button 0", [](IUIWinMsgBox& b) { b.createConfirmationAction(0)->perform(nullptr); }, 0},
            {"button 3", [](IUIWinMsgBox& b) { b.createConfirmationAction(3)->perform(nullptr); }, 3},
            {"close 0", [](IUIWinMsgBox& b) { b.onMsgUICMessageBoxClose(UICI::CMsgUICMessageBoxClose(0)); }, 1},
            {"close 5 ignored, then button 2",
             [](IUIWinMsgBox& b) {
                 b.onMsgUICMessageBoxClose(UICI::CMsgUICMessageBoxClose(5));
                 EXPECT_TRUE(b.isShown());
                 b.confirm(2);
             },
             2},
        };
        for (const Case& c : cases) {
            peg::PegThing* dialog = nullptr;
            bool running = false;
            during({[&] {
                // Noted while the box is shown, because the box and its widget tree are gone once
                // the request returns. Later the pointer is only compared, not followed.
                dialog = box().rootWidget()->parent();
                running = box().isShown() && dialog && kit_.manager().isRunning(dialog);
                c.end(box());
                EXPECT_FALSE(box().isShown());
            }});
            EXPECT_EQ(IUIWinMsgBox::requestBox(2, "Question", Ptr()), c.result) << c.name;
            EXPECT_TRUE(running) << c.name;
            // Lets pending work finish before the manager's children are searched for the dialog.
            kit_.settle();
            for (peg::PegThing* child = kit_.manager().firstChild(); child; child = child->nextSibling())
                EXPECT_NE(child, dialog) << c.name;  // the dialog went with the tree
        }
    });
}

TEST_F(MsgBox, AConfirmedEditingBoxStoresItsTextAsTheParameterTemporaryValue) {
    onUi([&] {
        const uint16_t id = firstIdOfType(CVariant::TYPE_LONG);
        struct Case {
            int32_t type;
            const char* typed;
            int32_t result;
            const char* expected;  // the TEMP value afterwards, "-" for none
        };
        // Each case starts from 42. Type 5 appends, so 7 gives 427, and type 12 with 1 gives 421.
        // Type 6 starts afresh and gives 7. Result 1 or a type that does not edit leaves 42 in
        // place.
        const std::vector<Case> cases{
            {5, "7", 0, "427"},    // appended to the loaded text
            {6, "7", 0, "7"},      // the first key replaces the loaded text
            {12, "1", 0, "421"},   //
            {5, "7", 1, "42"},     // declined: unchanged
            {0, "7", 0, "42"},     // not an editing box
            {5, nullptr, 0, "0"},  // no number reads as 0
        };
        for (const Case& c : cases) {
            // A new parameter for each case, so the value stored by one does not become the loaded
            // text of the next.
            Ptr parameter(new CParameter(id));
            parameter->setTempValue(new CVariant(int32_t{42}));
            during({[&] {
                // The value is loaded as text for type 0 too, although confirming that box stores
                // nothing.
                EXPECT_STREQ(box().textModel()->text(), "42");
                if (c.typed)
                    box().textModel()->addText(c.typed);
                else
                    box().textModel()->clear();
                box().confirm(c.result);
            }});
            EXPECT_EQ(IUIWinMsgBox::requestBox(c.type, nullptr, parameter), c.result);
            const CVariant* value = parameter->getValue(CParameter::TEMP, false);
            std::string text = "-";
            // A missing layer or a null value leaves the dash, which keeps a lost value apart from
            // a stored 0.
            if (value && !value->isNull()) text = std::to_string(value->asLong());
            EXPECT_EQ(text, c.expected) << "type " << c.type;
        }
        // A type without a text form accepts no value: the temporary layer goes.
        Ptr vector(new CParameter(firstIdOfType(CVariant::TYPE_LONG_VECTOR)));
        vector->setTempValue(new CVariant(std::vector<int32_t>{1, 2}));
        during({[&] { box().confirm(0); }});
        EXPECT_EQ(IUIWinMsgBox::requestBox(5, nullptr, vector), 0);
        EXPECT_FALSE(vector->isLayerSet(CParameter::TEMP));
    });
}

TEST_F(MsgBox, TheTextPanelShowsTheMessageAPageOrTheThumbnail) {
    onUi([&] {
        // Each link from model to text may be null, and any gap reads as "(none)".
        auto text = [](UIF::CUIFPresentationModel* m) {
            return m && m->textProvider() && m->textProvider()->text() ? std::string(m->textProvider()->text())
                                                                       : "(none)";
        };
        // The boxes here are built but not shown: the panel model can be asked for without a modal
        // loop.
        PanelBox plain(0, "Thread broken", Ptr());
        EXPECT_EQ(text(plain.textPanelModel()), "Thread broken");
        EXPECT_EQ(plain.typeModel()->value(), 0.0f);
        EXPECT_EQ(plain.typeModel()->maximum(), 12.0f);

        PanelBox page(2, "htm://w4742.htm", Ptr());
        // For a page the panel gets the box's own text model, and the link itself becomes its
        // text.
        EXPECT_EQ(page.textPanelModel(), page.textModel());
        EXPECT_STREQ(page.textModel()->text(), "htm://w4742.htm");

        // Null and empty text are treated alike: there is no panel model at all.
        PanelBox none(8, nullptr, Ptr());
        EXPECT_EQ(none.textPanelModel(), nullptr);
        PanelBox empty(8, "", Ptr());
        EXPECT_EQ(empty.textPanelModel(), nullptr);

        Ptr thumbnail(new CParameter(44));
        thumbnail->setTempValue(new CVariant(std::string("picture.png")));
        // With parameter 44 the panel gets the text model in place of the message. That text stays
        // empty even though the parameter holds a string, unlike the 42 loaded from a number
        // above.
        PanelBox picture(5, "Message", thumbnail);
        EXPECT_EQ(picture.textPanelModel(), picture.textModel());
        EXPECT_STREQ(picture.textModel()->text(), "");
    });
}

TEST_F(MsgBox, TheChangeActionRequestsTheEditedValueOnlyWhenConfirmed) {
    onUi([&] {
        const uint16_t id = firstIdOfType(CVariant::TYPE_LONG);
        // The published 5 is what the box starts from, so typing 3 on box type 5 gives 53.
        publish(id, new CVariant(int32_t{5}));
        Changes changes(id);
        auto* confirmed = new Counted();
        auto* cancelled = new Counted();
        // The test holds its own references because it reads both counters after the action has
        // run.
        confirmed->retain();
        cancelled->retain();
        UIF::IUIFActionCB* action = IUIWinMsgBox::createChangeParamAction(id, confirmed, cancelled);
        action->retain();

        during({[&] {
            box().textModel()->addText("3");
            box().confirm(0);
        }});
        action->perform(nullptr);
        ASSERT_EQ(factory_->requests.size(), 1u);
        EXPECT_EQ(factory_->requests[0].type, 5);
        ASSERT_EQ(changes.got.size(), 1u);
        EXPECT_EQ(changes.last().asLong(), 53);
        EXPECT_EQ(confirmed->count, 1);
        // The published parameter itself is not touched: the box edits a copy.
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getCurrentParameter(id)->getValue(CParameter::TEMP, true)->asLong(),
                  5);

        // A refusal still asks through a box, but it sends no change request and performs the
        // other callback.
        during({[&] { box().confirm(1); }});
        action->perform(nullptr);
        EXPECT_EQ(changes.got.size(), 1u);
        EXPECT_EQ(cancelled->count, 1);

        action->release();
        confirmed->release();
        cancelled->release();
    });
}

// The parameter action of the service screens: its own box kind, the edited copy sent only
// when confirmed, a parameter never announced edited from empty, and no box for id -1.
TEST_F(MsgBox, TheEditParameterActionAsksItsBoxKindAndSendsOnlyAConfirmedEdit) {
    onUi([&] {
        const uint16_t id = firstIdOfType(CVariant::TYPE_LONG);
        publish(id, new CVariant(int32_t{5}));
        Changes changes(id);
        auto* action = new UICUtil::CUIActionEditParameter(id, 6);
        action->retain();

        // The published value is 5 again, but box type 6 starts afresh with the first key, so the
        // request carries 7 and not 57.
        during({[&] {
            box().textModel()->addText("7");
            box().confirm(0);
        }});
        action->perform(nullptr);
        ASSERT_EQ(factory_->requests.size(), 1u);
        EXPECT_EQ(factory_->requests[0].type, 6);
        ASSERT_EQ(changes.got.size(), 1u);
        EXPECT_EQ(changes.last().asLong(), 7);  // the digit pad's first key replaces the value

        during({[&] { box().confirm(1); }});
        action->perform(nullptr);
        EXPECT_EQ(changes.got.size(), 1u);
        action->release();

        auto* none = new UICUtil::CUIActionEditParameter(-1, 5);
        none->retain();
        none->perform(nullptr);
        // Both requests come from the first action, one confirmed and one declined. The action
        // with id -1 added none.
        EXPECT_EQ(factory_->requests.size(), 2u);
        none->release();
    });
}

TEST_F(MsgBox, TheStringVectorActionReplacesOrAppendsTheChosenElement) {
    onUi([&] {
        const uint16_t id = firstIdOfType(CVariant::TYPE_STRING_VECTOR);
        ASSERT_NE(id, 0xFFFF);
        struct Case {
            std::vector<std::string> before;  // empty: nothing published
            bool published;
            float index;
            std::vector<std::string> after;
        };
        // Index 0 replaces "a". Index -1 and index 2, one past the last element, both append. With
        // nothing published the list starts empty, so even index 0 adds the first element.
        const std::vector<Case> cases{
            {{"a", "b"}, true, 0, {"x", "b"}},
            {{"a", "b"}, true, -1, {"a", "b", "x"}},
            {{"a", "b"}, true, 2, {"a", "b", "x"}},
            {{}, false, 0, {"x"}},
        };
        for (const Case& c : cases) {
            // Drops the value published by the previous case. Otherwise the last case, which
            // publishes nothing, would start from an old list.
            testsupport::resetMessageChannels();
            if (c.published) publish(id, new CVariant(c.before));
            Changes changes(id);
            auto* index = new UIF::CUIFDefaultValueModel(c.index);
            UIF::IUIFActionCB* action = IUIWinMsgBox::createChangeStringVectorParamAction(id, index);
            action->retain();
            during({[&] {
                // Cleared first because the box may have loaded the old element, and the typed
                // text would be added to it.
                box().textModel()->clear();
                box().textModel()->addText("x");
                box().confirm(0);
            }});
            action->perform(nullptr);
            action->release();
            ASSERT_EQ(changes.got.size(), 1u) << c.index;
            EXPECT_EQ(changes.last().getStringVector(), c.after) << c.index;
            // The box edits a separate string parameter with id 234, and the action puts the
            // result back into the vector.
            EXPECT_EQ(factory_->requests.back().parameter->getId(), 234);
        }
    });
}

TEST_F(MsgBox, TheParameterListEditsAndSavesTheChosenParameter) {
    onUi([&] {
        CUIModelParams* params = new CUIModelParams();
        params->retain();
        // -1 means that no entry is chosen. The last entry is 683, so -1 and 684 are the nearest
        // values outside on either side.
        EXPECT_EQ(params->value(), -1.0f);
        EXPECT_EQ(params->maximum(), 683.0f);
        EXPECT_EQ(params->modelForValue(-1), nullptr);
        EXPECT_EQ(params->modelForValue(684), nullptr);

        int16_t index = 0;
        int32_t id = -1;
        // Finds the first entry that holds a whole number. An index can give a negative id, which
        // is tested before the cast, as the cast would turn it into some other id.
        for (; index < CUIModelParams::kCount; ++index) {
            id = CUIModelParams::idOfIndex(index);
            if (id >= 0 && PARI::CParamInfo::getType(static_cast<uint16_t>(id)) == CVariant::TYPE_LONG) break;
        }
        ASSERT_LT(index, CUIModelParams::kCount);
        Changes changes(id);
        Saves saves;
        during({[&] {
            box().textModel()->addText("8");
            box().confirm(0);
        }});
        // Choosing an entry is the trigger: this call shows the box and returns after it has
        // closed. By then the change has been requested, the settings saved and the choice set
        // back to -1, so the same entry can be chosen again.
        params->setValue(index);
        ASSERT_EQ(changes.got.size(), 1u);
        EXPECT_EQ(changes.last().asLong(), 8);
        EXPECT_EQ(saves.count, 1);
        EXPECT_EQ(params->value(), -1.0f);

        during({[&] { box().confirm(1); }});
        params->setValue(index);
        EXPECT_EQ(changes.got.size(), 1u);
        EXPECT_EQ(saves.count, 1);
        params->setValue(684);  // outside: no box
        // One confirmed and one declined box; the index outside the list opened none.
        EXPECT_EQ(factory_->requests.size(), 2u);
        params->release();
    });
}

TEST_F(MsgBox, AParameterItemShowsItsValueTextAndLiveCount) {
    onUi([&] {
        struct Case {
            uint32_t type;
            CVariant* value;
            const char* text;
        };
        // Floats are shown with two decimals, and a text of 40 letters is cut short. Each variant
        // is handed over to a published parameter, so a row can be used once.
        const std::vector<Case> cases{
            {CVariant::TYPE_STRING, new CVariant(std::string("red")), "red"},
            {CVariant::TYPE_BOOL, new CVariant(true), "true"},
            {CVariant::TYPE_LONG, new CVariant(int32_t{-12}), "-12"},
            {CVariant::TYPE_FLOAT, new CVariant(1.5f), "1.50"},
            {CVariant::TYPE_STRING, new CVariant(std::string(40, 'w')), "wwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
        };
        for (const Case& c : cases) {
            const uint16_t id = firstIdOfType(c.type);
            // The first and last rows have the same type and so the same id. Without the reset the
            // last item would start with "red" instead of an empty, disabled state.
            PARI::CMsgPARParameterChanged::channel().resetForTest();
            auto* item = new CUIModelParams::CParamItemModel(id);
            item->retain();
            // Makes the published value reach the item before publish() returns, so the text can
            // be checked at once.
            item->setSynchronous(true);
            EXPECT_STREQ(item->textProvider()->text(), "");
            EXPECT_FALSE(item->isEnabled());
            publish(id, c.value);
            EXPECT_STREQ(item->textProvider()->text(), c.text);
            EXPECT_TRUE(item->isEnabled());
            item->release();
        }
    });
}

TEST_F(MsgBox, AParameterItemLabelCountsLiveObjectsAndGreysWithoutAValue) {
    onUi([&] {
        // Two ids no other case of this program uses.
        const uint16_t busy = firstIdOfType(CVariant::TYPE_LONG, 300);
        // Starts one past `busy`, as the search includes its starting id.
        const uint16_t calm = firstIdOfType(CVariant::TYPE_LONG, busy + 1);
        std::vector<Ptr> objects;
        // Creating 160 objects and then keeping 150 separates the live count from the highest
        // count, which the label shows as (150/160).
        for (int i = 0; i < 160; ++i) objects.emplace_back(new CParameter(busy));
        objects.resize(150);
        Panel widget;
        widget.visualAspect(0);
        // Draws a fresh item into the widget and returns its text with the red part of its colour.
        // The text is copied before the widget lets go of it and the item is released. Red is 180
        // without objects, 70 with objects but no value, and 0 once a value is published.
        auto label = [&](uint16_t id) {
            auto* item = new CUIModelParams::CParamItemModel(id);
            item->retain();
            item->prepareDraw(&widget);
            uint8_t r = 0, g = 0, b = 0;
            widget.currentAspect()->text()->color().getRGB(r, g, b);
            std::string text = widget.currentAspect()->text()->textProvider()->text();
            widget.setText(nullptr);
            item->release();
            return text + " " + std::to_string(r);
        };
        const std::string busyName = PARI::CParamInfo::getName(busy);
        const std::string calmName = PARI::CParamInfo::getName(calm);
        EXPECT_EQ(label(busy), busyName + "(150/160) 70");  // live objects, no value
        objects.clear();
        EXPECT_EQ(label(calm), calmName + "(0) 180");
        for (int i = 0; i < 3; ++i) objects.emplace_back(new CParameter(calm));
        EXPECT_EQ(label(calm), calmName + "(3) 70");
        publish(calm, new CVariant(int32_t{1}));
        EXPECT_EQ(label(calm), calmName + "(4) 0");  // the published one counts too
    });
}

TEST_F(MsgBox, ACloseOfEveryBoxEndsTheNestedBoxesAndAnswersEachTwice) {
    onUi([&] {
        auto* service = new UICUtil::CUIMsgBusMsgBox(nullptr);
        Results results;
        auto* first = new UICI::CMsgUICMessageBoxShow(3, "first");
        auto* second = new UICI::CMsgUICMessageBoxShow(1, "second");
        // The test keeps a reference to each message, as it passes them to the handlers directly
        // and releases them itself at the end.
        first->addRef();
        second->addRef();
        const auto id1 = static_cast<int32_t>(first->getSerialNumber());
        const auto id2 = static_cast<int32_t>(second->getSerialNumber());
        // The first step opens the second box from inside the first one's modal loop. The second
        // step then runs in the inner loop, with both boxes open, and closes them together with id
        // 0.
        during({[&] { service->onMsgUICMessageBoxShow(*second); },  // a second box over the first
                [&] {
                    EXPECT_EQ(factory_->requests.size(), 2u);
                    service->onMsgUICMessageBoxClose(UICI::CMsgUICMessageBoxClose(0));
                }});
        service->onMsgUICMessageBoxShow(*first);
        ASSERT_EQ(factory_->requests.size(), 2u);
        // The kind in the message is not the box type: kind 3 asks for type 2 and kind 1 for type
        // 0.
        EXPECT_EQ(factory_->requests[0].type, 2);
        EXPECT_EQ(factory_->requests[1].type, 0);
        // Closed with 1, answered 0 at the close and again when each request returns.
        const std::vector<std::pair<int32_t, int32_t>> expected{{id1, 0}, {id2, 0}, {id2, 0}, {id1, 0}};
        // The close answers in opening order, first then second. The returns come the other way
        // round, because the inner request has to finish before the outer one can.
        EXPECT_EQ(results.got, expected);
        EXPECT_TRUE(service->requests().empty());
        EXPECT_EQ(service->closeRequestCount(), 0);
        kit_.settle();
        for (peg::PegThing* child = kit_.manager().firstChild(); child; child = child->nextSibling())
            EXPECT_EQ(dynamic_cast<UIF::CUIFDialog*>(child), nullptr);  // both dialogs went
        first->release();
        second->release();
        delete service;
    });
}

}  // namespace
}  // namespace uicutil_tests
