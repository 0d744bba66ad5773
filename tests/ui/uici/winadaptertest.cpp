// The screens' base: its close action, its parameter cache, the knob's map of
// the main application and the models visible only under one welcome text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uici/imiemapaction.h"
#include "uici/iuimainapp.h"
#include "uici/iuiwinadapter.h"
#include "uif/cuifmodelcb.h"

namespace uici_tests {

using UICI::IUIWinAdapter;

namespace {

// Counts close() calls instead of closing anything, so a test can see that the action reached its
// screen.
class Screen : public IUIWinAdapter {
public:
    int closed = 0;
    void close() override { ++closed; }
};

// Sends the text as the temporary value of parameter 259, the one the visibility models follow.
// The counted pointer passed to the sender holds the new parameter.
void publishWelcome(PARI::CVariant* text) {
    auto* parameter = new PARI::CParameter(259);
    parameter->setTempValue(text);
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(parameter));
}

struct Notified : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

class WinAdapters : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        // Delivery has to run before a test publishes, since the models learn of a text only
        // through the message.
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
    }
};

}  // namespace

TEST_F(WinAdapters, DebugWidgetsShowExactlyWhileTheWelcomeTextIsDEBUG) {
    onUi([&] {
        Screen screen;
        IUIWinAdapter::CUIModelCheatVisible* model = screen.createDebugVisibleModel();
        // With synchronous delivery the cache has taken the text by the time publishWelcome()
        // returns, so the expectations can follow directly without draining a queue.
        screen.parameters().setSynchronous(true);  // the cache receives the texts
        model->retain();
        Notified notified;
        model->addObserver(&notified);
        EXPECT_FALSE(model->isVisible());  // nothing published yet

        int changes = 0;
        // Near misses show that the comparison is exact: case, a longer text and a trailing space
        // each count as different. Observers are told of each new text even though the model stays
        // hidden, so the count goes from 1 to 5 here and to 6 with the match.
        for (const char* other : {"debug", "DEBUG2", "DEBUG ", "", "Welcome"}) {
            publishWelcome(new PARI::CVariant(other));
            EXPECT_FALSE(model->isVisible()) << '"' << other << '"';
            EXPECT_EQ(notified.count, ++changes);
        }
        publishWelcome(new PARI::CVariant("DEBUG"));
        EXPECT_TRUE(model->isVisible());
        EXPECT_EQ(notified.count, ++changes);
        // A parameter without a value hides the model again, just like a text that does not match.
        publishWelcome(new PARI::CVariant());  // no value
        EXPECT_FALSE(model->isVisible());

        // A second model on the same screen with its own text. One published text shows the one
        // and hides the other, so the two do not share their state.
        IUIWinAdapter::CUIModelCheatVisible* cheat = screen.createCheatVisibleModel("kalpo");
        cheat->retain();
        publishWelcome(new PARI::CVariant("kalpo"));
        EXPECT_TRUE(cheat->isVisible());
        EXPECT_FALSE(model->isVisible());
        cheat->release();

        // The observer is a local that is destroyed before the screen, so it must be taken off the
        // model before this block ends.
        model->removeObserver(&notified);
        model->release();
    });
}

TEST_F(WinAdapters, TheParameterCacheIsMadeOnFirstUseAndKeepsOneAdapterPerNumber) {
    onUi([&] {
        Screen screen;
        // Asking must not create the cache; the parameterAdapter() call below is what makes it.
        EXPECT_FALSE(screen.hasParameters());
        UICI::CUIParamAdapter* adapter = screen.parameterAdapter(14);
        ASSERT_TRUE(screen.hasParameters());
        UICI::CUIParameters* cache = &screen.parameters();
        // Holds the adapter during the comparisons, so that an equal pointer means the same object
        // and not a new one at a reused address.
        adapter->retain();
        EXPECT_EQ(screen.parameterAdapter(14), adapter);
        EXPECT_EQ(&screen.parameters(), cache);
        EXPECT_EQ(adapter->owner(), cache);
        adapter->release();
    });
}

TEST_F(WinAdapters, TheCloseActionClosesItsScreenAndOutlivesItWhileAButtonHoldsIt) {
    onUi([&] {
        auto* screen = new Screen();
        UIF::IUIFActionCB* close = screen->closeAction();
        // The one reference is the screen's own. The button's retain makes it 2, deleting the
        // screen brings it back to 1, and the final release deletes the action.
        EXPECT_EQ(close->refCount(), 1);
        close->retain();  // a button bound to it
        close->perform(nullptr);
        EXPECT_EQ(screen->closed, 1);
        delete screen;
        EXPECT_EQ(close->refCount(), 1);
        close->release();  // the button goes: deleted
    });
}

TEST_F(WinAdapters, TheKnobsMapIsTheMainApplicationsOnceItExists) {
    onUi([&] {
        // Must come before the application below is created: without one, the static lookup
        // answers null.
        EXPECT_EQ(IUIWinAdapter::encoderActionMap(), nullptr);
        // Its creators return null because the test compares only the address of the map and never
        // asks it for an action.
        struct Map : UICI::IMIEMapAction {
            UICI::IUIAction* createPopAction(int32_t) override { return nullptr; }
            UICI::IUIAction* createPushAction(int32_t, UICI::IUIAction*, float) override { return nullptr; }
            UICI::IUIAction* createPushNULLAction(int32_t) override { return nullptr; }
            UICI::IUIAction* createPushParamAction(int32_t, UICI::CUIParamAdapter*, float, float) override {
                return nullptr;
            }
            UICI::IUIAction* createPushValueAction(int32_t, UIF::CUIFValueModel*, float, float) override {
                return nullptr;
            }
        };
        struct App : UICI::IUIMainApp {
            App() : IUIMainApp(nullptr) {}
            Map map;
            UICI::IMIEMapAction* encoderActionMap() override { return &map; }
            UICI::IUISubApp* subAppForMode(int32_t, int32_t) override { return nullptr; }
            void onInitialize(UICI::CUIConfirmationTokenRef) override {}
        };
        // The lookup is not handed the application; constructing it is enough for the static call
        // to find it and ask its encoderActionMap().
        auto app = std::make_unique<App>();
        EXPECT_EQ(IUIWinAdapter::encoderActionMap(), &app->map);
    });
}

TEST(WinAdaptersDeathTest, ACloseActionWithoutAScreenIsFatal) {
    // The pattern is looked for in the error output of the dying process, so the failure has to
    // name its source, not merely end the process.
    EXPECT_DEATH(IUIWinAdapter::CUIActionClose(nullptr), "iuiwinadapter");
}

}  // namespace uici_tests
