// The knobs: items on a stack per knob, turns summed until the knob rests for 50 ms, value and
// parameter items with their units, rounding and limits, and the map that pushes and pops.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "miei/cmsgmieencodervaluechanged.h"
#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "uici/cuiconfirmationtoken.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uicutil/uicutilevents.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace uicutil_tests {

using UICUtil::CUIManualIncrementEncoder;
using Item = CUIManualIncrementEncoder::CActionItem;
using MapAction = CUIManualIncrementEncoder::CMIEMapAction;

namespace {

// Performed with the increments of the turns.
class TurnLog : public UICI::IUIAction {
public:
    // Each call adds one entry, so a test sees the amounts and also whether several turns came as
    // one sum or apart.
    void performWithValue(float value) override { values.push_back(value); }
    std::vector<float> values;
};

// A value model over minimum to maximum, held for the test.
class ValueRange {
public:
    // The limits go in before the value, so that the value meets the new range and not the model's
    // initial one.
    ValueRange(float minimum, float maximum, float value) {
        model_->retain();
        model_->setMinimum(minimum);
        model_->setMaximum(maximum);
        model_->setValue(value);
    }
    ~ValueRange() { model_->release(); }
    UIF::CUIFDefaultValueModel* operator->() const { return model_; }
    UIF::CUIFDefaultValueModel* get() const { return model_; }

private:
    UIF::CUIFDefaultValueModel* model_ = new UIF::CUIFDefaultValueModel;
};

// The token has no predecessor and a null second argument. The tests do not wait on it; they drain
// the threads after each call that takes one.
UICI::CUIConfirmationTokenRef emptyToken() {
    return UICI::CUIConfirmationTokenRef(new UICI::CUIConfirmationToken(UICI::CUIConfirmationTokenRef(), nullptr));
}

// Parameters are looked up by name, so the tests do not depend on their numbers.
int32_t parameterId(const char* name) { return PARI::CParamInfo::getId(name); }

// The change requests of one parameter, as its owner receives them.
class ParamRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    explicit ParamRequests(int32_t number) {
        // The mode is set before subscribing, so that no request can arrive in the other mode.
        setSynchronous(true);
        subscribe(number);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        // The TEMP value is read as a float whatever the parameter's type, so one list serves all
        // of them: true is logged as 1 and the long 11 as 11.
        values.add(message.getParameter()->getValue(PARI::CParameter::TEMP, true)->asFloat());
    }
    msgitest::Log<float> values;
};

// An encoder for knob 1 that lives on the UI thread, with turns sent from a second thread as
// messages. SetUp leaves it neither initialized nor started, so that a test can also look at the
// time before bringUp().
class Encoder : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("WinThread", 21);
        knobs_ = threads_.thread("MIE", 11);
        onUi([&] {
            encoder_ = new CUIManualIncrementEncoder(1, ui_);
            ASSERT_TRUE(encoder_->attachThread(ui_));
        });
        // The sender is made, used and destroyed on the knobs' thread.
        threads_.runOn(knobs_, [&] { sender_ = std::make_unique<Sender>(); });
    }
    void TearDown() override {
        // The sender goes before the encoder, so no further turn can be sent while the encoder is
        // deleted on its own thread.
        threads_.runOn(knobs_, [&] { sender_.reset(); });
        onUi([&] { delete encoder_; });
    }
    // Initializing subscribes to the knob's messages and starting leads to "idle". Both are
    // handled on the encoder's thread, so each is drained before the next step relies on it.
    void bringUp() {
        encoder_->initialize(emptyToken());
        threads_.drain();
        encoder_->start();
        threads_.drain();
    }
    // On return the message has been delivered and handled, so the state can be checked at once.
    // The rest time is a separate matter: a test lets it pass with wait().
    void turn(int32_t delta, int32_t ticksPerRotation = 20, int32_t code = 1) {
        threads_.runOn(knobs_, [&] { sender_->send(code, delta, ticksPerRotation); });
        threads_.drain();
    }
    // Milliseconds of the framework clock (10 ms a tick).
    void wait(uint32_t ms) { threads_.advance(ms / 10); }
    std::string state() const { return encoder_->getStateName(); }

    using Sender = MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender;
    OMThread* knobs_ = nullptr;
    CUIManualIncrementEncoder* encoder_ = nullptr;
    std::unique_ptr<Sender> sender_;
};

}  // namespace

TEST_F(Encoder, UnitsPerRotationFollowTheRangeTheSweepAndTheStep) {
    struct Case {
        float minimum, maximum, degrees, step, units;
    };
    // With a sweep, one rotation covers range x 360 / degrees: 100 x 360 / 720 = 50, and for -50
    // to 50 over 180 degrees 200. Without one it covers 32 steps, 32 x 5 = 160, and a step of 0
    // then counts as 1. A negative sweep or a negative step turns the direction round.
    const std::vector<Case> cases{
        {0, 100, 360, 0, 100},   {0, 100, 720, 1, 50},   {0, 100, 380, 0, 100 * 360 / 380.0f},
        {0, 100, 0, 5, 160},     {0, 100, 0, 0, 32},     {0, 100, -360, 0, -100},
        {0, 100, 360, -1, -100}, {-50, 50, 180, 0, 200},
    };
    for (const Case& c : cases) {
        ValueRange range(c.minimum, c.maximum, 0);
        CUIManualIncrementEncoder::CActionIncrementValue item(range.get(), c.degrees, c.step);
        EXPECT_FLOAT_EQ(item.unitsPerRotation(), c.units) << c.degrees << " " << c.step;
    }
    // A new range counts from the next change on.
    ValueRange range(0, 100, 0);
    CUIManualIncrementEncoder::CActionIncrementValue item(range.get(), 360, 0);
    range->setMaximum(400);
    EXPECT_FLOAT_EQ(item.unitsPerRotation(), 400);
}

// Each turn adds the increment and the kept remainder to the model's present value, rounds the
// total to the step and keeps what the rounding left over. Slow turns thus add up instead of being
// lost.
TEST_F(Encoder, AValueItemRoundsToItsStepAndCarriesTheRemainder) {
    ValueRange range(0, 100, 12);
    CUIManualIncrementEncoder::CActionIncrementValue item(range.get(), 360, 5);
    item.increment(0.4f);  // 12.4 rounds to 10
    EXPECT_EQ(range->value(), 10);
    EXPECT_FLOAT_EQ(item.remainder(), 2.4f);
    item.increment(0.2f);  // 10 + 0.2 + 2.4 = 12.6 rounds to 15
    EXPECT_EQ(range->value(), 15);
    EXPECT_FLOAT_EQ(item.remainder(), -2.4f);

    // Halves round away from zero; below the minimum the minimum is set, the remainder kept.
    ValueRange low(0, 100, 0);
    CUIManualIncrementEncoder::CActionIncrementValue down(low.get(), 360, 5);
    // Set after the item was made and off the step's grid: the item starts from what the model
    // holds when it is turned, 2.5 - 10 = -7.5.
    low->setValue(2.5f);
    down.increment(-10);  // -7.5 rounds to -10
    EXPECT_EQ(low->value(), 0);
    EXPECT_FLOAT_EQ(down.remainder(), 2.5f);

    // Past the maximum the maximum is set; a turn that rounds back to the value changes nothing.
    ValueRange top(0, 100, 100);
    CUIManualIncrementEncoder::CActionIncrementValue atTop(top.get(), 360, 1);
    atTop.increment(0.3f);
    EXPECT_EQ(top->value(), 100);
    // 100.3 rounds to 100, so the value stays and the 0.3 is carried. The comparison allows a
    // tolerance because a float near 100 has few digits left for the fraction.
    EXPECT_NEAR(atTop.remainder(), 0.3f, 1e-4);
    atTop.increment(0.3f);  // 100.6 rounds to 101: the maximum again
    EXPECT_EQ(top->value(), 100);
    // The remainder is 100.6 - 101, measured from the rounded total and not from the 100 that was
    // set. Turning on past a limit therefore builds up no debt that must be turned back first.
    EXPECT_NEAR(atTop.remainder(), -0.4f, 1e-4);

    // A model that limits the value itself leaves the difference in the remainder.
    struct Halves : UIF::CUIFDefaultValueModel {
        // Stands for a model that stores something other than what it is given.
        void setValue(float value) override { UIF::CUIFDefaultValueModel::setValue(value / 2); }
    };
    auto* halves = new Halves;
    halves->retain();
    halves->setMaximum(100);
    // A step of 0 means no rounding, so the remainder of 5 comes from the model alone: total 10
    // less the 5 it holds.
    CUIManualIncrementEncoder::CActionIncrementValue halved(halves, 360, 0);
    halved.increment(10);  // set 10, holds 5
    EXPECT_EQ(halves->value(), 5);
    EXPECT_FLOAT_EQ(halved.remainder(), 5);
    halves->release();
}

// A turn opens a sum and each further turn restarts the 50 ms. When they run out, the top item
// receives sum x units per rotation / ticks per rotation, once.
TEST_F(Encoder, TicksAreSummedUntilTheKnobRestsThenAppliedToTheTopItem) {
    auto* increments = new TurnLog;
    increments->retain();
    bringUp();
    EXPECT_EQ(state(), "idle");
    turn(5);  // empty stack: dropped
    EXPECT_EQ(state(), "idle");

    onUi([&] { encoder_->pushAction(increments, 20); });  // with 20 ticks per rotation: one unit a tick
    turn(1);
    EXPECT_EQ(state(), "valueChanged");
    wait(30);
    turn(2);  // 30 ms later: summed
    wait(40);
    // 70 ms have passed since the first turn but 40 since the second, so the sum is still open.
    EXPECT_TRUE(increments->values.empty());
    wait(10);  // 50 ms after the second
    // One entry of 3 and not 1 and 2: the turns were joined before they were applied.
    EXPECT_EQ(increments->values, (std::vector<float>{3}));
    EXPECT_EQ(state(), "idle");
    turn(4);  // 60 ms after the second: a sum of its own
    wait(50);
    EXPECT_EQ(increments->values, (std::vector<float>{3, 4}));

    // The sum is scaled by units per rotation over the ticks per rotation of the last message.
    onUi([&] { encoder_->pushAction(increments, 100); });
    turn(10, 40);
    turn(-4, 20);
    wait(50);
    // (10 - 4) x 100 / 20 = 30, through the item pushed last. The 40 ticks of the first message
    // would have given 15.
    EXPECT_EQ(increments->values, (std::vector<float>{3, 4, 30}));
    // Zero ticks cannot be divided by, so the sum is discarded.
    turn(3, 0);  // no ticks per rotation: nothing applied
    wait(50);
    EXPECT_EQ(increments->values.size(), 3u);
    turn(3, 20, 2);  // another knob
    wait(50);
    EXPECT_EQ(increments->values.size(), 3u);

    onUi([&] {
        encoder_->popAction();
        encoder_->popAction();
        encoder_->popAction();  // empty: nothing
    });
    EXPECT_EQ(encoder_->stackSize(), 0u);
    increments->release();
}

TEST_F(Encoder, AValueItemTurnedThroughTheKnob) {
    ValueRange range(0, 100, 0);
    bringUp();
    onUi([&] { encoder_->pushValueAction(range.get(), 360, 1); });
    turn(10, 20);  // 10 x 100 / 20 = 50
    wait(50);
    EXPECT_EQ(range->value(), 50);
}

// The null item is the top of the stack and takes the turn in place of the item beneath it.
// Nothing is saved up: after the pop the next turn arrives as 3, not as 6.
TEST_F(Encoder, TheNullItemSwallowsTurnsUntilItIsPopped) {
    auto* increments = new TurnLog;
    increments->retain();
    bringUp();
    onUi([&] {
        encoder_->pushAction(increments, 20);
        encoder_->pushNullAction();
    });
    turn(3);
    wait(50);
    EXPECT_TRUE(increments->values.empty());
    onUi([&] { encoder_->popAction(); });
    turn(3);
    wait(50);
    EXPECT_EQ(increments->values, (std::vector<float>{3}));
    increments->release();
}

TEST_F(Encoder, TurnsCountOnlyWhileStartedAndSubscribed) {
    auto* increments = new TurnLog;
    increments->retain();
    onUi([&] { encoder_->pushAction(increments, 20); });
    // Without a subscription there is no receiver for the message, so this turn leaves no trace.
    turn(1);  // not subscribed yet
    EXPECT_EQ(MIEI::CMsgMIEEncoderValueChanged::getReceiverCount(1), 0u);
    encoder_->initialize(emptyToken());
    threads_.drain();
    EXPECT_EQ(MIEI::CMsgMIEEncoderValueChanged::getReceiverCount(1), 1u);
    EXPECT_EQ(state(), "initialized");
    turn(1);  // received, its event not handled before the start
    wait(50);
    // The event made for the turn has been freed although it had no effect, so turns before the
    // start do not use up the events.
    EXPECT_EQ(UICUtil::evUICUtilMIEValueChanged::inUse(), 0u);
    encoder_->start();
    threads_.drain();
    turn(2);
    wait(50);
    // Just the turn after the start counts; the two before it are not added later.
    EXPECT_EQ(increments->values, (std::vector<float>{2}));

    // This opens a sum, and the encoder is taken down before its 50 ms are over.
    turn(2);
    encoder_->deinitialize(emptyToken());  // leaves the sum unapplied
    threads_.drain();
    wait(50);
    EXPECT_EQ(state(), "uninitialized");
    EXPECT_EQ(MIEI::CMsgMIEEncoderValueChanged::getReceiverCount(1), 0u);
    EXPECT_EQ(increments->values.size(), 1u);
    increments->release();
}

// Each turn needs an event, and a turn that finds ten in use is discarded, which bounds the
// backlog while the UI thread is busy. The events made here are never sent; they merely occupy
// places.
TEST_F(Encoder, TurnsAreDroppedWhileTenTurnEventsAreInUse) {
    auto* increments = new TurnLog;
    increments->retain();
    bringUp();
    onUi([&] { encoder_->pushAction(increments, 20); });
    std::vector<UICUtil::evUICUtilMIEValueChanged*> waiting;
    for (int i = 0; i < 9; ++i) waiting.push_back(new UICUtil::evUICUtilMIEValueChanged(1));
    turn(1);  // nine in use: taken
    wait(50);
    // The first turn's own event is free again by now, so this one brings the count from nine to
    // ten.
    waiting.push_back(new UICUtil::evUICUtilMIEValueChanged(1));
    turn(2);  // ten: dropped
    wait(50);
    EXPECT_EQ(increments->values, (std::vector<float>{1}));
    for (auto* event : waiting) delete event;
    turn(4);
    wait(50);
    // The last entry is 4 and not 6: the dropped turn was not held back for later.
    EXPECT_EQ(increments->values, (std::vector<float>{1, 4}));
    increments->release();
}

// Adds the parameter adapters, kept on the UI thread like the encoder, while the knobs' thread
// also plays the parameters' owner: it announces values and receives the change requests.
class EncoderParam : public Encoder {
protected:
    void SetUp() override {
        Encoder::SetUp();
        onUi([&] { cache_ = std::make_unique<UICI::CUIParameters>(); });
    }
    // The items are popped while the adapters they work on still exist; after that the cache may
    // go, and last the encoder.
    void TearDown() override {
        onUi([&] {
            while (encoder_->stackSize()) encoder_->popAction();
            cache_.reset();
        });
        Encoder::TearDown();
    }
    // Publishes the parameter with a TEMP value and optional limits.
    void publish(int32_t number, PARI::CVariant* value, PARI::CVariant* min = nullptr, PARI::CVariant* max = nullptr) {
        threads_.runOn(knobs_, [&] {
            auto* parameter = new PARI::CParameter(static_cast<uint16_t>(number), nullptr, min, max);
            parameter->setTempValue(value);
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                MMU::CRcPtrConst<PARI::CParameter>(parameter));
        });
        threads_.drain();
    }
    // Pushes an item for the number's adapter and records its change requests.
    void push(int32_t number, float degrees, float step) {
        // The recorder subscribes before the item exists, so no request is missed. A second push
        // replaces it, and the list of requests starts empty again.
        threads_.runOn(knobs_, [&] { requests_ = std::make_unique<ParamRequests>(number); });
        onUi([&] { encoder_->pushParamAction(cache_->adapter(number), degrees, step); });
    }
    // Goes straight to the top item, past the ticks and the rest time, so x is in units of the
    // parameter.
    void increment(float x) {
        onUi([&] { encoder_->top()->increment(x); });
    }
    std::vector<float> requested() const { return requests_->values.values(); }

    std::unique_ptr<UICI::CUIParameters> cache_;
    std::unique_ptr<ParamRequests> requests_;
};

// A long is cut to whole units, not rounded, and the fraction is carried. The item remembers the
// value it asked for, since no announcement answers the requests here.
TEST_F(EncoderParam, ALongMovesByWholeUnitsAndAddsUpTheFractions) {
    const int32_t speed = parameterId("TQX_BOBBIN_WINDER_SPEED");
    ASSERT_EQ(PARI::CParamInfo::getType(static_cast<uint16_t>(speed)), PARI::CVariant::TYPE_LONG);
    publish(speed, new PARI::CVariant(int32_t{10}), new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{12}));
    push(speed, 0, 0);
    increment(0.4f);
    increment(0.4f);
    // The total is 10.8 by now; rounding would already have requested 11.
    EXPECT_TRUE(requested().empty());
    increment(0.4f);  // 11.2
    EXPECT_EQ(requested(), (std::vector<float>{11}));
    increment(0.9f);  // from the value set last: 11 + 0.9 + 0.2
    EXPECT_EQ(requested(), (std::vector<float>{11, 12}));
    // 12 + 5 is limited to 12 and requested even though 12 was the last request.
    increment(5);  // past the parameter's maximum: limited, the remainder dropped
    EXPECT_EQ(requested(), (std::vector<float>{11, 12, 12}));
    // An announced change makes the next turn start from the announced value.
    publish(speed, new PARI::CVariant(int32_t{3}), new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{12}));
    increment(1);
    EXPECT_EQ(requested().back(), 4);
    // A step rounds halves away from zero.
    onUi([&] { encoder_->popAction(); });
    // The new item starts from the announced 3, not from the 4 its predecessor requested.
    push(speed, 0, 5);
    // The total is cut to 6, half the step as a whole number, 2, is added, and 8 holds one full
    // step of 5.
    increment(3.5f);  // 3 + 3.5 = 6.5: 6 + 2 = 8, then 5
    EXPECT_EQ(requested().back(), 5);
}

// For a bool the size of the turn does not matter: above zero requests true, anything else false,
// and a repeated false is requested again.
TEST_F(EncoderParam, ABoolIsSetByTheDirectionAndAFloatRoundsToItsStep) {
    const int32_t active = parameterId("TQX_BOBBIN_WINDER_IS_ACTIVATED");
    publish(active, new PARI::CVariant(false));
    push(active, 360, 0);
    increment(0.01f);
    increment(-0.01f);
    increment(0);
    EXPECT_EQ(requested(), (std::vector<float>{1, 0, 0}));

    onUi([&] { encoder_->popAction(); });
    const int32_t scale = parameterId("SEW_PATTERN_SCALE_X");
    ASSERT_EQ(PARI::CParamInfo::getType(static_cast<uint16_t>(scale)), PARI::CVariant::TYPE_FLOAT);
    publish(scale, new PARI::CVariant(1.0f), new PARI::CVariant(0.5f), new PARI::CVariant(3.0f));
    push(scale, 360, 0.5f);
    increment(0.2f);  // 1.2 rounds to 1: unchanged
    EXPECT_TRUE(requested().empty());
    // The 0.2 left from the turn before counts: 1 + 0.2 + 0.2 = 1.4, nearer to 1.5 than to 1.
    increment(0.2f);  // 1.4 rounds to 1.5
    EXPECT_EQ(requested(), (std::vector<float>{1.5f}));
    // 1.5 - 0.1 - 5 = -3.6, limited to the parameter's minimum of 0.5.
    increment(-5);  // below the minimum
    EXPECT_EQ(requested(), (std::vector<float>{1.5f, 0.5f}));
}

// The angle is not stopped at the announced limits of 0 and 360, as the long is at its maximum.
// The item goes on counting from 370, while the requests carry the angle folded into the circle:
// 370 becomes 10 and -20 becomes 340.
TEST_F(EncoderParam, TheOrientationAngleTurnsOnPastAFullCircle) {
    const int32_t angle = parameterId("SEW_PATTERN_ORIENTATION_ANGLE");
    publish(angle, new PARI::CVariant(350.0f), new PARI::CVariant(0.0f), new PARI::CVariant(360.0f));
    push(angle, 360, 0);
    increment(20);    // 370: within its own bounds, folded by the adapter
    increment(-390);  // from 370 down to -20
    EXPECT_EQ(requested(), (std::vector<float>{10, 340}));
}

TEST_F(Encoder, TheMapFindsItsKnobsAndItsActionsPushAndPop) {
    auto* map = new MapAction;
    auto* increments = new TurnLog;
    increments->retain();
    ValueRange range(0, 100, 0);
    onUi([&] {
        CUIManualIncrementEncoder* second = new CUIManualIncrementEncoder(2, ui_);
        map->addEncoder(encoder_);
        // Adding the same encoder again or a null one is harmless, and so is removing null.
        map->addEncoder(encoder_);
        map->addEncoder(nullptr);
        map->addEncoder(second);
        EXPECT_EQ(map->findEncoder(1), encoder_);
        EXPECT_EQ(map->findEncoder(2), second);
        EXPECT_EQ(map->findEncoder(3), nullptr);
        // The map holds plain pointers, so an encoder is taken out before it is deleted.
        map->removeEncoder(second);
        map->removeEncoder(nullptr);
        EXPECT_EQ(map->findEncoder(2), nullptr);
        delete second;

        // An action carries the knob's number and looks the encoder up when performed. It can
        // therefore be made for knob 2, which is not registered, and then does nothing.
        std::vector<UICI::IUIAction*> actions{
            map->createPushAction(1, increments, 20), map->createPushValueAction(1, range.get(), 360, 1),
            map->createPushNULLAction(1), map->createPushAction(2, increments, 20),  // not registered
            map->createPopAction(1)};
        for (UICI::IUIAction* action : actions) action->retain();
        // The stack now holds, from the bottom, the plain action, the value item and the null
        // item.
        for (int i = 0; i < 3; ++i) actions[static_cast<size_t>(i)]->perform(nullptr);
        EXPECT_EQ(encoder_->stackSize(), 3u);
        actions[3]->perform(nullptr);
        EXPECT_EQ(encoder_->stackSize(), 3u);
        actions[4]->perform(nullptr);
        // The pop took the null item away, which leaves the value item on top.
        EXPECT_NE(dynamic_cast<CUIManualIncrementEncoder::CActionIncrementValue*>(encoder_->top()), nullptr);
        actions[0]->perform(nullptr);  // every performance pushes a new item
        EXPECT_EQ(encoder_->stackSize(), 3u);
        // 20 units per rotation belong to the plain action, so the repeated push went on top of
        // the value item.
        EXPECT_FLOAT_EQ(encoder_->top()->unitsPerRotation(), 20);
        for (UICI::IUIAction* action : actions) action->release();
        map->terminate();  // deletes the map
    });
    increments->release();
}

// The actions reach the encoder through their map. Once the map is gone they must notice that and
// leave the stack alone, even though the encoder itself still exists.
TEST_F(Encoder, AnActionThatOutlivesItsMapFindsNoKnob) {
    onUi([&] {
        auto* map = new MapAction;
        map->addEncoder(encoder_);
        UICI::IUIAction* push = map->createPushNULLAction(1);
        UICI::IUIAction* pop = map->createPopAction(1);
        // The test's own references keep the two actions alive beyond terminate().
        push->retain();
        pop->retain();
        push->perform(nullptr);
        EXPECT_EQ(encoder_->stackSize(), 1u);
        map->terminate();  // a widget's hide action may still run afterwards
        pop->perform(nullptr);
        push->perform(nullptr);
        EXPECT_EQ(encoder_->stackSize(), 1u);
        push->release();
        pop->release();
    });
}

// Each statement runs in a child process and must end it with the source file's name in the error
// output. The test's own process goes on, so the same map and adapter serve several checks.
TEST(EncoderDeath, MissingModelsAndMapsAreFatal) {
    EXPECT_DEATH(CUIManualIncrementEncoder::CActionIncrementValue(nullptr, 360, 0), "cuimanualincrementencoder");
    EXPECT_DEATH(CUIManualIncrementEncoder::CActionIncrementParam(nullptr, 360, 0), "cuimanualincrementencoder");
    EXPECT_DEATH(MapAction::CActionPopAction(1, nullptr), "cuimanualincrementencoder");
    MapAction map;
    EXPECT_DEATH(map.createPushValueAction(1, nullptr, 360, 0), "cuimanualincrementencoder");
    EXPECT_DEATH(map.createPushParamAction(1, nullptr, 360, 0), "cuimanualincrementencoder");
    // Only bools, longs and floats turn.
    auto* name = new UICI::CUIParamAdapter(parameterId("SEW_PATTERN_ID"));
    name->retain();
    // The item is made and turned in one statement, so the check holds whether the type is refused
    // on construction or at the first turn.
    EXPECT_DEATH(CUIManualIncrementEncoder::CActionIncrementParam(name, 360, 0).increment(1),
                 "cuimanualincrementencoder");
    name->release();
}

}  // namespace uicutil_tests
