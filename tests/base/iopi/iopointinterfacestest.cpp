/*
 * Checks the interfaces for input and output points with small stub classes that answer with
 * constants and leave the rest to the base versions. The narrowing tests hand a plain IIOPoint
 * pointer to the static fromIOPoint functions and compare the pointer that comes back, null
 * included. Other tests call inherited methods on the stubs to pin what an implementation gets
 * without overriding them. The rest covers the UART settings, the exception handler registry,
 * whose places are shared by the whole process, and the ids and allocation of the events.
 */
#include <gtest/gtest.h>

#include <memory>

#include "iopi/cexceptionhandlerregistry.h"
#include "iopi/cuartsettings.h"
#include "iopi/iasyncserialinputoutput.h"
#include "iopi/ianaloginput.h"
#include "iopi/ianalogoutput.h"
#include "iopi/icommunicationchannel.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iextendedstepper.h"
#include "iopi/igraphicscreen.h"
#include "iopi/ihardwaretimer.h"
#include "iopi/iiicdevice.h"
#include "iopi/iinterruptcb.h"
#include "iopi/imachineposition.h"
#include "iopi/iopievents.h"
#include "iopi/ispeedmeasuring.h"
#include "iopi/itouch.h"
#include "iopi/iuartdevice.h"
#include "iopi/iwatchdog.h"
#include "support/servicetable.h"

namespace iopi_tests {

using namespace IOPI;

namespace {

// The virtual base lets these overrides also serve an interface inherited beside this class: both
// share one IIOPoint, so stop, start and initialize count as implemented there too. With a second
// IIOPoint the stubs would stay abstract and could not be created.
struct PointBase : public virtual IIOPoint {
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
};

struct NumericBase : public virtual INumericIOPoint, public PointBase {
    uint32_t getRangeMax() override { return 1; }
    uint32_t getRangeMin() override { return 0; }
};

struct DigitalInput : public IDigitalInput, public NumericBase {
    bool getValue(uint32_t& value) override {
        value = 0;
        return true;
    }
    bool setInterruptCB(IInterruptCB*) override { return true; }
    bool removeInterruptCB(IInterruptCB*) override { return true; }
};

// One implementation object offering two interfaces holds one IIOPoint.
struct InputAndOutput : public IDigitalInput, public IDigitalOutput, public NumericBase {
    bool getValue(uint32_t& value) override {
        // The caller starts its variable at 0, so a 1 shows that the call really arrived at this
        // object.
        value = 1;
        return true;
    }
    bool setInterruptCB(IInterruptCB*) override { return true; }
    bool removeInterruptCB(IInterruptCB*) override { return true; }
    bool setValue(uint32_t) override { return true; }
};

// Overrides just enough to be created. The motion methods and setEndCondition stay those of
// IStepper, and it is these that the base version tests call.
struct Stepper : public IStepper, public PointBase {
    uint32_t getRangeMax() override { return 0; }
    uint32_t getRangeMin() override { return 0; }
};

struct Uart : public IUartDevice, public PointBase {
    uint32_t getRangeMax() override { return 0; }
    uint32_t getRangeMin() override { return 0; }
    IStreamReader* getStreamReader() override { return nullptr; }
    IStreamWriter* getStreamWriter() override { return nullptr; }
    bool setCB(IUartDeviceCB*) override { return true; }
    bool setSettings(const CUartSettings&) override { return true; }
};

struct Speed : public ISpeedMeasuring {
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    bool getSpeed(uint32_t& value, bool& flag) override {
        value = 0;
        flag = false;
        return true;
    }
    // With a null redirect fromIOPoint answers with the object itself, otherwise with the
    // redirect. The pointer is not owned, so its target has to outlive the lookup.
    ISpeedMeasuring* getRedirect() override { return redirect; }
    ISpeedMeasuring* redirect = nullptr;
};

struct WatchDog : public IWatchDog {
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
};

}  // namespace

TEST(IOPointDownCastTest, NarrowsOnlyToTheKindOfThePoint) {
    DigitalInput input;
    // This converts to a virtual base, from which static_cast cannot lead back down, so
    // fromIOPoint has to find the kind at run time.
    IIOPoint* point = &input;
    EXPECT_EQ(IDigitalInput::fromIOPoint(point), &input);
    EXPECT_EQ(IUartDevice::fromIOPoint(point), nullptr);
    EXPECT_EQ(IDigitalOutput::fromIOPoint(point), nullptr);
    EXPECT_EQ(IAnalogInput::fromIOPoint(point), nullptr);
    EXPECT_EQ(IAnalogOutput::fromIOPoint(point), nullptr);
    EXPECT_EQ(IStepper::fromIOPoint(point), nullptr);
    EXPECT_EQ(IExtendedStepper::fromIOPoint(point), nullptr);
    EXPECT_EQ(IMachinePosition::fromIOPoint(point), nullptr);
    EXPECT_EQ(IIicDevice::fromIOPoint(point), nullptr);
    EXPECT_EQ(ICommunicationChannel::fromIOPoint(point), nullptr);
    EXPECT_EQ(IAsyncSerialInputOutput::fromIOPoint(point), nullptr);
    EXPECT_EQ(IGraphicScreen::fromIOPoint(point), nullptr);
    EXPECT_EQ(IHardwareTimer::fromIOPoint(point), nullptr);
    EXPECT_EQ(ITouch::fromIOPoint(point), nullptr);
    EXPECT_EQ(IWatchDog::fromIOPoint(point), nullptr);
    EXPECT_EQ(ISpeedMeasuring::fromIOPoint(point), nullptr);

    EXPECT_EQ(IDigitalInput::fromIOPoint(nullptr), nullptr);
    EXPECT_EQ(IUartDevice::fromIOPoint(nullptr), nullptr);
    EXPECT_EQ(ISpeedMeasuring::fromIOPoint(nullptr), nullptr);

    Stepper stepper;
    EXPECT_EQ(IStepper::fromIOPoint(&stepper), &stepper);
    // A plain stepper is not taken for an extended one, although both are steppers.
    EXPECT_EQ(IExtendedStepper::fromIOPoint(&stepper), nullptr);
    WatchDog watchDog;
    EXPECT_EQ(IWatchDog::fromIOPoint(&watchDog), &watchDog);
}

TEST(IOPointDownCastTest, OneObjectWithTwoInterfacesIsReachedThroughEither) {
    InputAndOutput both;
    // Enters from the output side, so reaching IDigitalInput means crossing over to a sibling
    // interface of the same object.
    IIOPoint* point = static_cast<IDigitalOutput*>(&both);
    IDigitalInput* input = IDigitalInput::fromIOPoint(point);
    IDigitalOutput* output = IDigitalOutput::fromIOPoint(point);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    uint32_t value = 0;
    EXPECT_TRUE(input->getValue(value));
    EXPECT_EQ(value, 1u);
    // The two interface pointers may hold different addresses inside one object. Converted to the
    // shared base they must be equal.
    EXPECT_EQ(static_cast<IIOPoint*>(input), static_cast<IIOPoint*>(output));
}

TEST(IOPointDownCastTest, SpeedMeasuringHandsOnToItsStandIn) {
    Speed standIn;
    Speed speed;
    EXPECT_EQ(ISpeedMeasuring::fromIOPoint(&speed), &speed);
    speed.redirect = &standIn;
    EXPECT_EQ(ISpeedMeasuring::fromIOPoint(&speed), &standIn);
}

TEST(IOPointBaseVersionsTest, RefuseWhatTheyCannotDo) {
    Stepper stepper;
    EXPECT_FALSE(stepper.doPrepareMotion(100, 1000));  // no ramp strategy
    EXPECT_FALSE(stepper.doExecuteMotion(nullptr));
    EXPECT_FALSE(stepper.doExecuteMotion(IStepper::EC_NONE, nullptr, nullptr));
    stepper.setEndCondition(IStepper::EC_NONE, nullptr);  // clearing is fine

    Uart uart;
    EXPECT_TRUE(uart.lock());
    // A second lock without an unlock between succeeds as well, so the result does not tell
    // whether the device was already locked.
    EXPECT_TRUE(uart.lock());
    EXPECT_TRUE(uart.unlock());

    WatchDog watchDog;
    EXPECT_FALSE(watchDog.expire());
    EXPECT_STREQ(watchDog.getDescription(), "");
}

TEST(IOPointBaseVersionsDeathTest, StepperWithoutSensorSupportRefusesAnEndCondition) {
    // The threadsafe style starts the test program anew for the dying statement instead of
    // continuing in a forked copy of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Stepper stepper;
    EXPECT_DEATH(stepper.setEndCondition(IStepper::EC_POSITIVE_EDGE, nullptr), "");
}

TEST(CUartSettingsTest, DefaultsTo9600BaudAnd8DataBits) {
    CUartSettings settings;
    EXPECT_EQ(settings.getBaudrate(), 9600u);
    EXPECT_EQ(settings.getDataBits(), 8);
    // An OR is 0 just when its operands are all 0, so one check covers the three options.
    EXPECT_EQ(settings.getOption1() | settings.getOption2() | settings.getOption3(), 0);
    EXPECT_EQ(settings.getOptionWord1() | settings.getOptionWord2(), 0);
    settings.setBaudrate(115200);
    CUartSettings copy = settings;
    EXPECT_EQ(copy.getBaudrate(), 115200u);
}

namespace {
// The handlers take no argument and return nothing, so they report their calls through globals.
int gFirstCalls = 0;
int gSecondCalls = 0;
void first() { ++gFirstCalls; }
void second() { ++gSecondCalls; }
}  // namespace

TEST(CExceptionHandlerRegistryTest, FirstRegistrationWinsAndEmptyPlacesDoNothing) {
    CExceptionHandlerRegistry::invokeHandler(0);  // empty: nothing happens
    // Place 0 must still be empty when it is invoked above, so this test registers at place 1
    // alone. The second registration there is dropped without an error.
    CExceptionHandlerRegistry::registerHandler(1, &first);
    CExceptionHandlerRegistry::registerHandler(1, &second);
    CExceptionHandlerRegistry::invokeHandler(1);
    EXPECT_EQ(gFirstCalls, 1);
    EXPECT_EQ(gSecondCalls, 0);
}

TEST(CExceptionHandlerRegistryDeathTest, IndexAboveOneIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 2 is the smallest index refused, as 0 and 1 are used above. The statement runs in a child
    // process, so the registry of this process is not touched.
    EXPECT_DEATH(CExceptionHandlerRegistry::registerHandler(2, &first), "");
    EXPECT_DEATH(CExceptionHandlerRegistry::invokeHandler(2), "");
}

TEST(IOPIEventsTest, CarryTheirIdsAndComeFromTheirPools) {
    std::unique_ptr<OMEvent> interrupt(new evIOPIOnInterrupt);
    EXPECT_EQ(interrupt->getId(), 7409);
    EXPECT_TRUE(interrupt->isTypeOf(evIOPIOnInterrupt_id));
    std::unique_ptr<evIOPINewOrder> order(new evIOPINewOrder(3, 4));
    EXPECT_EQ(order->getId(), 7402);
    EXPECT_EQ(order->second, 4);
    // The temporary owner lives until the end of the full expression, so the event is still there
    // for getId and is freed right after.
    EXPECT_EQ(std::unique_ptr<OMEvent>(new evIOPIOnStepperMotorInterrupt)->getId(), 7401);
    EXPECT_EQ(std::unique_ptr<OMEvent>(new evIOPITest123)->getId(), 7412);
    // More than a pool holds still works (the pool falls back on the heap).
    std::unique_ptr<evIOPIUartDataSent> many[10];
    // The ten events are alive together, so no place in the pool can be reused between them.
    for (auto& event : many) event.reset(new evIOPIUartDataSent);
    EXPECT_EQ(many[9]->getId(), 7410);
}

}  // namespace iopi_tests
