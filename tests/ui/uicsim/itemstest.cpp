// The frame's item models, keys, knobs, lamps, the bobbin winder and the terminate button.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kici/cmsgkicactivateled.h"
#include "simfixture.h"
#include "support/servicetable.h"
#include "uicsim/cuicsimbobbinwinder.h"
#include "uicsim/cuicsimmodelpfeitem.h"
#include "uicsim/cuisimactionchangepfeitemvalue.h"
#include "uicsim/cuisimactionencoder.h"
#include "uicsim/cuisimactionkey.h"
#include "uicsim/cuisimactionpressedchangepfeitemvalue.h"
#include "uicsim/cuisimactionsavepfeitemvalues.h"
#include "uicsim/cuisimactionterminate.h"
#include "uicsim/cuisimmodelkeyled.h"
#include "uif/cuifmodelcb.h"

namespace uicsim_tests {

using UICSim::CUICSimModelPFEItem;
using Lines = std::vector<std::string>;

namespace {
// Tallies notifications, so a test can tell an announcement that changed the model from one that
// left it as it was.
struct Counter : UIF::CUIFModelCB {
    void modelChanged() override { ++count; }
    int count = 0;
};
}  // namespace

class SimItemModelTest : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        listen({"FootControlSensor"});
        onUi([&] {
            // The model is made and used on the UI thread. retain() takes the fixture's own
            // reference, which TearDown gives back.
            model_ = new CUICSimModelPFEItem("FootControlSensor", 0);
            model_->retain();
            model_->addObserver(&changes_);
        });
    }
    void TearDown() override {
        onUi([&] {
            // The observer goes first, while the fixture's reference still keeps the model alive;
            // after release() the pointer may no longer be used.
            model_->removeObserver(&changes_);
            model_->release();
        });
        SimFixture::TearDown();
    }
    CUICSimModelPFEItem* model_ = nullptr;
    Counter changes_;
};

TEST_F(SimItemModelTest, ASetValueAsksTheEmulatorAndShowsOnlyWhatItAnnounces) {
    onUi([&] { model_->setValue(0.8f); });
    EXPECT_EQ(takeLog(), (Lines{"FootControlSensor=0.8"}));
    // The request has only been logged so far. Until an announcement comes back the model keeps 0,
    // notifies nobody and stays inactive.
    EXPECT_EQ(model_->value(), 0.0f);
    EXPECT_EQ(changes_.count, 0);
    EXPECT_FALSE(model_->isActive());

    announce("FootControlSensor", 0.8);
    EXPECT_EQ(model_->value(), 0.8f);
    EXPECT_TRUE(model_->isActive());  // the pressed look of its widget
    EXPECT_EQ(changes_.count, 1);
    announce("FootControlSensor", 0.8);    // unchanged
    announce("StartStopUnitSensor", 0.3);  // another item
    EXPECT_EQ(changes_.count, 1);
    // Values no float can hold are never shown: NaN is skipped, a huge one saturates.
    announce("FootControlSensor", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(model_->value(), 0.8f);
    // The largest float is about 3.4e38, so 1e300 does not fit. Converting such a double to float
    // is undefined in C++, so the limit has to be applied before the conversion.
    announce("FootControlSensor", 1e300);
    EXPECT_EQ(model_->value(), std::numeric_limits<float>::max());
}

TEST_F(SimItemModelTest, TheInitialAnnouncementSetsValueFactorAndARangeNotYetChanged) {
    announceInitial("FootControlSensor", 3, 0, 5, 9);  // factor 0: ignored
    EXPECT_EQ(changes_.count, 0);
    // The arguments after the item are value, factor, minimum and maximum. value() stays the raw
    // 3, while numericValue() is value times factor, 3 * 2 = 6.
    announceInitial("FootControlSensor", 3, 2, -1, 4);
    EXPECT_EQ(model_->value(), 3.0f);
    EXPECT_EQ(model_->numericValue(), 6.0f);
    EXPECT_EQ(model_->minimum(), -1.0f);
    EXPECT_EQ(model_->maximum(), 4.0f);
    EXPECT_GT(changes_.count, 0);

    onUi([&] { model_->setMaximum(0.8f); });
    // A second model gets its maximum set by hand before any initial announcement reaches it. The
    // announcement below carries a maximum of 2, yet 0.8 stays, while the value 0.5 is taken as
    // usual.
    CUICSimModelPFEItem* other = nullptr;
    onUi([&] {
        other = new CUICSimModelPFEItem("FootControlSensor", 0);
        other->retain();
        other->setMaximum(0.8f);
    });
    announceInitial("FootControlSensor", 0.5, 1, 0, 2);
    EXPECT_EQ(other->value(), 0.5f);
    EXPECT_EQ(other->maximum(), 0.8f);  // a changed range stays
    onUi([&] { other->release(); });
}

TEST_F(SimItemModelTest, OnlyAnAngleModelHasItsDrawer) {
    EXPECT_EQ(model_->bitmap(), nullptr);
    onUi([&] {
        // The second constructor argument makes the difference: the fixture's model passes 0 and
        // has no drawer, this one passes 1.
        auto* angle = new CUICSimModelPFEItem("Handwheel", 1);
        angle->retain();
        UIF::IUIFBitmapProvider* drawer = angle->bitmap();
        ASSERT_NE(drawer, nullptr);
        // Asking again gives the same drawer, not a new one for each call.
        EXPECT_EQ(angle->bitmap(), drawer);
        EXPECT_EQ(drawer->pegBitmap(), nullptr);
        drawer->drawMissing(nullptr);  // no widget: nothing drawn
        angle->release();
    });
}

class SimActionTest : public SimFixture {};

TEST_F(SimActionTest, KeysUpToTenButEightSwitchTheKeySenseLineFirst) {
    listen({UICSim::CUISimActionKey::kKeySense});
    struct Case {
        uint16_t code;
        bool pressed;
        Lines expected;
    };
    // The cases take both ends of the range, 0 and 10, the exception 8 inside it, and 11 as the
    // first code beyond it. Where the line is switched, it comes before the key message on release
    // as well as on press.
    const Case cases[] = {
        {0, true, {"SCKeySenseActive=1", "pressed 0"}},
        {0, false, {"SCKeySenseActive=0", "released 0"}},
        {10, true, {"SCKeySenseActive=1", "pressed 10"}},
        {8, true, {"pressed 8"}},
        {11, true, {"pressed 11"}},
        {507, false, {"released 507"}},
        {523, true, {"pressed 523"}},
    };
    for (const Case& c : cases) {
        onUi([&] {
            // Code and direction are fixed when the action is made, so each case needs its own.
            auto* key = new UICSim::CUISimActionKey(c.code, c.pressed);
            key->retain();
            key->performAt(nullptr, 0, 0);
            key->release();
        });
        // takeLog() also empties the log, so each case is compared with its own lines only.
        EXPECT_EQ(takeLog(), c.expected) << "key " << c.code << (c.pressed ? " pressed" : " released");
    }
}

TEST_F(SimActionTest, KnobItemAndSaveActionsSendTheirMessagesEachTime) {
    listen({"EmbroideryModule", "AttachedPresserFootType"});
    onUi([&] {
        auto* knob = new UICSim::CUISimActionEncoder(1, -5);
        auto* module = new UICSim::CUISimActionChangePFEItemValue("EmbroideryModule", 1);
        auto* foot = new UICSim::CUISimActionPressedChangePFEItemValue("AttachedPresserFootType", 7);
        auto* save = new UICSim::CUISimActionSavePFEItemValues();
        // The four pointers have different types, and a braced list in a range-for needs a single
        // one, hence the casts to the common base.
        for (UIF::IUIFReferenceCounted* action :
             {static_cast<UIF::IUIFReferenceCounted*>(knob), static_cast<UIF::IUIFReferenceCounted*>(module),
              static_cast<UIF::IUIFReferenceCounted*>(foot), static_cast<UIF::IUIFReferenceCounted*>(save)})
            action->retain();
        knob->perform(nullptr);
        // The second, identical turn must be logged again: repeats are not merged, as two equal
        // knob steps are two movements.
        knob->perform(nullptr);
        module->perform(nullptr);
        foot->performAt(nullptr, 1, 2);
        save->perform(nullptr);
        knob->release();
        module->release();
        foot->release();
        save->release();
    });
    EXPECT_EQ(takeLog(),
              (Lines{"encoder 1 -5", "encoder 1 -5", "EmbroideryModule=1", "AttachedPresserFootType=7", "save"}));
}

TEST_F(SimActionTest, WithoutABusAKeyStillSwitchesTheKeySenseLine) {
    listen({UICSim::CUISimActionKey::kKeySense});
    // With the bus gone the "pressed 3" message has nowhere to go, but the item change takes
    // another way and is still logged.
    MSBI::IMsgBusMGR::clearInstance();
    onUi([&] {
        auto* key = new UICSim::CUISimActionKey(3, true);
        key->retain();
        key->performAt(nullptr, 0, 0);
        key->release();
    });
    EXPECT_EQ(takeLog(), (Lines{"SCKeySenseActive=1"}));
    // The fixture's bus is put back before TearDown. The check above is an EXPECT, so even a
    // failure there reaches this line.
    MSBI::IMsgBusMGR::registerInstance(&bus_);
}

namespace {
// Starts at -1 so that the expected 0 can only come from the hook having been called. It is a
// global because the hook is a plain function pointer, which cannot carry captured state.
int exitCode = -1;
void recordExit(int code) { exitCode = code; }
}  // namespace

TEST(SimTerminateTest, TheButtonEndsTheProcessWithCodeZeroThroughTheHook) {
    UICSim::CUISimActionTerminate::setExitHook(&recordExit);
    auto* terminate = new UICSim::CUISimActionTerminate();
    terminate->retain();
    terminate->perform(nullptr);
    terminate->release();
    // The hook is static, so it would otherwise stay set for whatever runs later in this process.
    UICSim::CUISimActionTerminate::setExitHook(nullptr);
    EXPECT_EQ(exitCode, 0);
}

class SimKeyLEDTest : public SimFixture {};

TEST_F(SimKeyLEDTest, TheLampFollowsOnlyItsOwnLED) {
    KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender machine;
    auto led = [&](int32_t id, bool on) { onEmu([&] { machine.send(id, on); }); };
    led(2, true);  // before the lamp exists: not read back
    UICSim::CUISimModelKeyLED* lamp = nullptr;
    Counter changes;
    onUi([&] {
        lamp = new UICSim::CUISimModelKeyLED(2);
        lamp->retain();
        lamp->addObserver(&changes);
    });
    EXPECT_FALSE(lamp->isActive());
    led(3, true);
    EXPECT_FALSE(lamp->isActive());
    EXPECT_EQ(changes.count, 0);
    led(2, true);
    EXPECT_TRUE(lamp->isActive());
    led(2, false);
    EXPECT_FALSE(lamp->isActive());
    // One change for switching on and one for switching off; the message for LED 3 added none.
    EXPECT_EQ(changes.count, 2);
    onUi([&] {
        lamp->removeObserver(&changes);
        lamp->release();
    });
}

// The machine's thread switches the LED without pause while the lamp's thread makes and releases
// lamps of it: a request under way when a lamp goes ends on the whole lamp, and none comes after.
TEST_F(SimKeyLEDTest, LampsReleasedWhileTheMachineSwitchesTheirLEDTakeNoRequestAfterTheirEnd) {
    // Written by the test's thread and read by the machine's, hence atomic. The posted loop holds
    // it by reference, so drain() must see that loop finished before this variable goes out of
    // scope.
    std::atomic<bool> stop{false};
    threads_.post(emu_, [&] {
        KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender machine;
        // The state alternates, so successive messages always differ. The upper bound ends the
        // loop even if stop is never set.
        for (int i = 0; i < 1000000 && !stop.load(); ++i) machine.send(4, i % 2 == 0);
    });
    onUi([&] {
        for (int i = 0; i < 2000; ++i) {
            auto* lamp = new UICSim::CUISimModelKeyLED(4);
            lamp->retain();
            // Gives up the only reference the test holds, possibly while a message for LED 4 is
            // being delivered. Nothing is asserted here: the test passes by getting through all
            // rounds without a crash.
            lamp->release();
        }
    });
    stop.store(true);
    threads_.drain();
}

class SimBobbinWinderTest : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        listen({"BobbinWinderFillLevel"});
        // Unlike the models and actions, the winder is not reference counted here: the fixture
        // owns it and deletes it on the UI thread.
        onUi([&] { winder_ = new UICSim::CUICSimBobbinWinder(); });
    }
    void TearDown() override {
        onUi([&] { delete winder_; });
        SimFixture::TearDown();
    }
    // One second of ticks; every requested fill level is announced back as the emulator does.
    void second() {
        threads_.advance(100);
        // The log is taken once, before the loop, so anything logged during these announcements
        // waits for the next call.
        for (const std::string& line : takeLog()) {
            levels_.push_back(line);
            // Takes the number after the equals sign: "BobbinWinderFillLevel=0.7" is announced as
            // 0.7.
            announce("BobbinWinderFillLevel", std::stod(line.substr(line.find('=') + 1)));
        }
    }
    UICSim::CUICSimBobbinWinder* winder_ = nullptr;
    Lines levels_;
};

TEST_F(SimBobbinWinderTest, AnEmptyBobbinIsNotWoundEvenWithTheMotorOn) {
    // No fill level has been announced, so the bobbin counts as empty and the motor alone does not
    // start the winding.
    announce("BobbinWinderMotor", 1);
    EXPECT_FALSE(winder_->isWinding());
    second();
    EXPECT_TRUE(levels_.empty());
}

TEST_F(SimBobbinWinderTest, TheFillLevelRisesEachSecondUpToFullAndStopsWithTheMotor) {
    announce("BobbinWinderFillLevel", 0.5);
    announce("BobbinWinderMotor", 1);
    EXPECT_TRUE(winder_->isWinding());
    announce("BobbinWinderMotor", 0.9);  // a second change while winding starts no second timer
    for (int i = 0; i < 4; ++i) second();
    // Each second adds 0.2: 0.5 gives 0.7, then 0.9, then 1.1 held at 1. The fourth second asks
    // for 1 again, so a full bobbin does not end the winding. A second timer would show up as
    // extra lines.
    EXPECT_EQ(levels_, (Lines{"BobbinWinderFillLevel=0.7", "BobbinWinderFillLevel=0.9", "BobbinWinderFillLevel=1",
                              "BobbinWinderFillLevel=1"}));
    announce("BobbinWinderMotor", 0);
    EXPECT_FALSE(winder_->isWinding());
    // Drops the four levels checked above, so that the last check sees only what is sent after the
    // motor stopped.
    levels_.clear();
    second();
    EXPECT_TRUE(levels_.empty());
}

}  // namespace uicsim_tests
