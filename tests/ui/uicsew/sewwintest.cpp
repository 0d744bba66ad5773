// The sewing window base and the sewing screens' shared models: the swipe that deletes a
// pattern, the adapters shared through the sub-application, the stitch-plate alert and the
// attributes-changed indicators over announced parameters.
#include <gtest/gtest.h>

#include <memory>

#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/pegthing.h"
#include "support/frameworkharness.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uickelto2/cuisewmodelattributeschanged.h"
#include "uicsew/cuicsewapp.h"
#include "uicsew/cuicsewmodelattributeschanged.h"
#include "uicsew/cuicsewmodelhaspatternnumber.h"
#include "uicsew/cuicsewmodelisdarningstitch.h"
#include "uicsew/cuicsewmodelsecurityselected.h"
#include "uicsew/cuicsewmodelstitchplatealerted.h"
#include "uicsew/cuicsewwin.h"
#include "uif/iuifactioncb.h"

namespace uicsew_tests {

namespace {

// Each perform adds one to an int that the action holds only by reference, so the counter must
// outlive the action. The swipe test therefore declares its counter before anything else.
class CountingAction : public UIF::IUIFActionCB {
public:
    explicit CountingAction(int& count) : count_(count) {}
    void perform(peg::PegThing*) override { ++count_; }

private:
    int& count_;
};

class BareSewApp : public UICSew::CUICSewApp {
public:
    BareSewApp() : CUICSewApp(nullptr, "BareSewApp") {}
};

// The windows are locals of the test and end with their block, so close has nothing to do here.
class SewingWindow : public UICSew::CUICSewWin {
public:
    explicit SewingWindow(UICSew::CUICSewApp* app) : CUICSewWin(app) {}
    void close() override {}
};

TEST(SewWindow, ASwipeDeletesOnlyWhenItEndsBesideTheWidget) {
    int performed = 0;
    auto* action = new CountingAction(performed);
    auto* gesture = new UICSew::CUICSewWin::CActionGestureDelete(action);
    // The test holds its own reference across all the calls, so the gesture stays valid until the
    // release after the loop. The action is handed over to the gesture and never deleted here.
    gesture->retain();
    peg::PegThing widget(peg::PegRectangle::of(100, 40, 199, 80));
    struct Case {
        int32_t x;
        bool deletes;
    };
    // The cases sit on both edges of the widget, which spans x 100 to 199. 100 and 199 still count
    // as inside, 99 and 200 are the first positions beside it. The y of 500 lies below the
    // widget's 40 to 80 in every case, so x alone decides: ending at (150, 500) deletes nothing.
    for (const Case c : {Case{99, true}, Case{100, false}, Case{150, false}, Case{199, false}, Case{200, true}}) {
        performed = 0;
        gesture->performAt(&widget, c.x, 500);
        EXPECT_EQ(c.deletes ? 1 : 0, performed) << c.x;
    }
    gesture->release();
}

TEST(SewWindow, TheSewingScreensShareTheSubApplicationsAdapters) {
    msgitest::Threads threads;
    threads.runOn(threads.thread("WinThread", 21), [] {
        auto* app = new BareSewApp();
        {
            SewingWindow first(app);
            SewingWindow second(app);
            UICI::CUIParamAdapter* adapter = first.parameterAdapter(215);
            // Keeps the adapter alive while both windows and the application are asked for it. The
            // reference is given back before the windows end.
            adapter->retain();
            EXPECT_EQ(adapter, second.parameterAdapter(215));
            EXPECT_EQ(app->parameters().adapter(215), adapter);
            adapter->release();
            EXPECT_EQ(app, first.app());
            // Unlike the adapters, these models are not shared: two calls on one window yield two
            // objects. Nothing here takes a reference to either, so each is disposed of explicitly
            // below.
            UICSew::CUICSewModelSecuritySelected* one = first.createSecuritySelectedModel();
            UICSew::CUICSewModelSecuritySelected* other = first.createSecuritySelectedModel();
            EXPECT_NE(one, other);
            one->destroyIfUnreferenced();
            other->destroyIfUnreferenced();
        }
        // Comes after the inner block so that both windows, which were built on this application,
        // are gone first.
        delete app;
    });
    threads.drain();
}

// Announcements are sent from the machine's thread while the models are created and deleted on the
// UI thread, as in the running program. The helpers drain the threads before they return, so a
// test can check a model right after an announcement.
class SharedSewModels : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        machine_ = threads_.thread("PAR");
        ui_ = threads_.thread("WinThread", 21);
    }
    void TearDown() override { threads_.drain(); }
    // Announces a parameter with a DEFAULT and, when given, a TEMP layer, from the machine's side.
    void announce(int32_t id, PARI::CVariant* standard, PARI::CVariant* current = nullptr,
                  PARI::CVariant* min = nullptr, PARI::CVariant* max = nullptr) {
        auto* parameter = new PARI::CParameter(static_cast<uint16_t>(id), standard, min, max);
        // Without a current value the parameter carries no TEMP layer at all. Announcing an id
        // again with a default alone thus ends an earlier difference between the layers, which the
        // attribute test uses between its rows.
        if (current != nullptr) parameter->setTempValue(current);
        threads_.runOn(machine_, [parameter] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                MMU::CRcPtrConst<PARI::CParameter>(parameter));
        });
        threads_.drain();
    }
    void enterModes(int32_t runMode, int32_t subMode) {
        threads_.runOn(machine_, [&] { modes_.send(runMode, subMode); });
        threads_.drain();
    }

    OMThread* machine_ = nullptr;
    MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender modes_;
};

TEST_F(SharedSewModels, ThePlateIsAlertedWhenNoWidthRangeHoldsThePattern) {
    UICI::CUIParameters* cache = nullptr;
    UICSew::CUICSewModelStitchPlateAlerted* model = nullptr;
    onUi([&] {
        cache = new UICI::CUIParameters;
        model = UICSew::CUICSewModelStitchPlateAlerted::instance(cache);
    });
    // Once the model exists, a further call returns it whatever cache is passed, even null.
    EXPECT_EQ(model, UICSew::CUICSewModelStitchPlateAlerted::instance(nullptr));
    EXPECT_FALSE(model->isSelected());  // nothing announced

    // The two layers differ on purpose. With the default of 1.2 the 9 mm pattern needs 10.8 mm and
    // exceeds both ranges below, 5.5 and 9; with the current 1.0 it would need 9 mm and fit the
    // second.
    announce(215, new PARI::CVariant(1.2f), new PARI::CVariant(1.0f));
    announce(196, new PARI::CVariant(0.0f), nullptr, new PARI::CVariant(0.0f), new PARI::CVariant(9.0f));
    announce(349, new PARI::CVariant(std::vector<double>{0, 5.5, 0, 9}));
    EXPECT_TRUE(model->isSelected());  // needs 10.8 mm
    announce(349, new PARI::CVariant(std::vector<double>{0, 11}));
    EXPECT_FALSE(model->isSelected());

    // Without a maximum the machine's range counts as 9 mm: 9 x 1.2 fits 11 but not 10.
    announce(196, new PARI::CVariant(0.0f));
    EXPECT_FALSE(model->isSelected());
    // The list has an odd length: the 3 has no partner and adds no range that could hold the
    // pattern, which leaves 10 against the 10.8 needed.
    announce(349, new PARI::CVariant(std::vector<double>{0, 10, 3}));
    EXPECT_TRUE(model->isSelected());
    // The models go before the cache they were created on, and on the UI thread where they were
    // made.
    onUi([&] {
        delete model;
        delete cache;
    });
}

TEST_F(SharedSewModels, DarningAndPatternNumberFollowWhetherTheirParameterHasAValue) {
    UICI::CUIParameters* cache = nullptr;
    UICSew::CUICSewModelIsDarningStitch* darning = nullptr;
    UICSew::CUICSewModelHasPatternNumber* number = nullptr;
    onUi([&] {
        cache = new UICI::CUIParameters;
        darning = UICSew::CUICSewModelIsDarningStitch::instance(cache);
        number = UICSew::CUICSewModelHasPatternNumber::instance(cache);
    });
    EXPECT_EQ(0, darning->value());
    EXPECT_EQ(0, number->value());
    announce(395, new PARI::CVariant(12.0f));
    announce(582, new PARI::CVariant(int32_t{7}));
    EXPECT_EQ(1, darning->value());
    EXPECT_TRUE(number->isActive());
    // A parameter announced without any value turns the model off again; what counts is that a
    // value exists, not that it is 7.
    announce(582, nullptr);
    EXPECT_EQ(0, number->value());
    onUi([&] {
        delete darning;
        delete number;
        delete cache;
    });
}

TEST_F(SharedSewModels, AttributesChangeByTheirOwnComparison) {
    UICI::CUIParameters* cache = nullptr;
    UICSew::CUICSewModelAttributesChanged* model = nullptr;
    UICKelto2::CUISewModelAttributesChanged* product = nullptr;
    onUi([&] {
        cache = new UICI::CUIParameters;
        model = UICSew::CUICSewModelAttributesChanged::instance(cache);
        product = UICKelto2::CUISewModelAttributesChanged::instance(cache);
    });
    EXPECT_FALSE(model->isActive());

    // The layers differ by 0.00005, which is still taken as equal. The 0.0002 of the next
    // announcement counts, so the tolerance for this parameter lies between the two.
    announce(12, new PARI::CVariant(0.5f), new PARI::CVariant(0.50005f));
    EXPECT_FALSE(model->isActive());
    announce(12, new PARI::CVariant(0.5f), new PARI::CVariant(0.5002f));
    EXPECT_TRUE(model->isActive());
    EXPECT_TRUE(product->isActive());
    announce(12, new PARI::CVariant(0.5f));

    // The presser-foot pressure counts small differences only once somebody takes requests.
    announce(160, new PARI::CVariant(50.0f), new PARI::CVariant(54.0f));
    EXPECT_FALSE(model->isActive());
    // The handler is empty because the subscription alone matters: it makes the difference of 4
    // count without parameter 160 being announced again.
    struct Owner : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
        void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter&) override {}
    };
    std::unique_ptr<Owner> owner;
    onUi([&] {
        owner = std::make_unique<Owner>();
        owner->subscribe(160);
    });
    EXPECT_TRUE(model->isActive());
    EXPECT_FALSE(product->isActive());  // the product has no pressure row
    onUi([&] { owner.reset(); });
    announce(160, new PARI::CVariant(50.0f));

    // Securing stitches are not counted in the stitch-regulator sub-modes.
    announce(56, new PARI::CVariant(false), new PARI::CVariant(true));
    // Only the mode changes between the next two checks. Parameter 56 keeps its differing layers
    // throughout, so the result has to follow the mode by itself.
    enterModes(3, 5);
    EXPECT_FALSE(model->isActive());
    enterModes(0, 0);
    EXPECT_TRUE(model->isActive());
    announce(56, new PARI::CVariant(false));

    // User settings count in single mode only.
    announce(585, new PARI::CVariant(true));
    EXPECT_FALSE(model->isActive());  // no mode known
    announce(81, new PARI::CVariant(false));
    EXPECT_TRUE(model->isActive());
    announce(81, new PARI::CVariant(true));
    EXPECT_FALSE(product->isActive());
    onUi([&] {
        delete model;
        delete product;
        delete cache;
    });
}

}  // namespace

}  // namespace uicsew_tests
