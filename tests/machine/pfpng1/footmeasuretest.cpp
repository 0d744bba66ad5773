// The presser-foot measurement on fake points: the height counter's wrap and
// referencing at the first rising edge of the over-lift sensor, the lost-steps
// check of later edges, the position in millimetres and its stand-in without a
// counter, the clearance condition item and the main shaft's angle.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "exmi/iexception.h"
#include "exmi/iexmmgr.h"
#include "iopi/iiopointmgr.h"
#include "iopi/imachineposition.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgvalue.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pfpng1/cpresserfootmeasure.h"
#include "support/fakedigitalinput.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "ver/cversioninfo.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace pfpng1_tests {

using PFPNG1::CPresserFootMeasure;

namespace footmeasuretest {

class Counter : public testsupport::FakeDigitalInput {
public:
    // The highest count, not the number of counts: the range the measurement derives from it is
    // 256.
    uint32_t getRangeMax() override { return 255; }
};

class Encoder : public IOPI::IMachinePosition {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    bool getPosition(int32_t& p) override {
        // The one method with a result that matters here; the test sets the count directly, and
        // the other methods just report success.
        p = position;
        return true;
    }
    bool isPositionValid(bool& valid) override {
        valid = true;
        return true;
    }
    bool enablePositionEvent(int32_t) override { return true; }
    bool setPositionCB(IOPI::IInterruptCB*) override { return true; }
    bool queryPosition(IOPI::IInterruptCB*) override { return true; }
    void setCallbackThread(OMThread*) override {}
    bool disablePositionEvent(int32_t) override { return true; }
    int32_t position = 0;
};

// Published while it lives, so that the exception manager can be published.
using System = testsupport::NullSystemMGR;

class Exceptions : public EXMI::IExmMGR {
public:
    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    bool isLowMemory() override { return false; }
    void registerExceptionHandler(EXMI::IExceptionHandler*) override {}
    void registerFatalErrorListener(EXMI::IFatalErrorListener*) override {}
    // Records the exception and returns, so the measurement carries on after reporting lost steps.
    // The reference is held while text and severity are read and given up afterwards.
    void throwException(EXMI::IException* exception) override {
        exception->addRef();
        thrown.add(std::string(exception->getText()) + "/" + std::to_string(exception->getSeverity()));
        exception->release();
    }
    void unregisterExceptionHandler(EXMI::IExceptionHandler*) override {}
    void unregisterFatalErrorListener() override {}
    msgitest::Log<std::string> thrown;
};

struct Confirmations : SYMI::IManagerCB {
    void confirmDone() override {}
    // The test reads this to learn whether an initialisation failed; a success leaves no mark.
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

// The condition checks' and the main drive's side.
class Neighbours : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver {
public:
    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& m) override {
        // Only the clearance item is kept, so the list shows exactly the changes of this one
        // condition.
        if (m.getConditionItem() == kItem) conditions.add(m.getFulFilled());
    }
    static constexpr int32_t kItem = CPresserFootMeasure::CPresserFootPosition::kClearanceItem;
    msgitest::Log<bool> conditions;
    UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender window;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameter;
    MSGI::CMsgValue::CMsgValueSender value;
};

class FootMeasure : public testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // The manager must exist before initialize() registers points with it, and the exception
        // manager before a lost step can be reported.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        EXMI::IExmMGR::registerInstance(&exceptions_);
        pfp_ = threads_.thread("PFP", 22);
        peer_ = threads_.thread("CCV", 12);
        threads_.runOn(peer_, [&] { neighbours_ = std::make_unique<Neighbours>(); });
        threads_.drain();
    }
    void TearDown() override {
        // The measurement works on the registered points, so it goes before their manager is
        // deleted. Both objects are destroyed on the threads that created them.
        threads_.runOn(pfp_, [&] { measure_.reset(); });
        threads_.runOn(peer_, [&] { neighbours_.reset(); });
        threads_.drain();
        EXMI::IExmMGR::clearInstance();
        IOPI::IIOPointMGR::deleteInstance();
    }
    // The measurement with the defaults (factor -0.14, calibration position 10.5) on the registered points.
    void initialize(bool withCounter = true) {
        // The points are members of the fixture and are registered by address, so they outlive the
        // measurement. They must be registered before doInitialize, which looks them up by name.
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        points->registerIOPoint("diPfpOverlift", &overlift_);
        if (withCounter) points->registerIOPoint("diPfpAbCounter", &counter_);
        points->registerIOPoint("IO_MachinePosition", &encoder_);
        threads_.runOn(pfp_, [&] {
            measure_ = std::make_unique<CPresserFootMeasure>(pfp_);
            measure_->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmations_)));
        });
        threads_.drain();
    }
    CPresserFootMeasure::CPresserFootPosition& position() { return *measure_->getPosition(); }
    // The over-lift sensor switches at the counter value, as the sensor's thread reports it.
    void edge(uint32_t counter, uint32_t level) {
        threads_.runOn(peer_, [&] {
            // The count is set before the sensor changes, so the count read at the edge is the one
            // the test gave.
            counter_.value = counter;
            overlift_.change(level);
        });
        threads_.drain();
    }
    void fromNeighbours(const std::function<void(Neighbours&)>& fn) {
        // The senders belong to the CCV thread, so they are used there; the drain then waits until
        // the measurement has handled the message.
        threads_.runOn(peer_, [&] { fn(*neighbours_); });
        threads_.drain();
    }
    bool positionMm(double& mm) {
        bool ok = false;
        // Asked on the measurement's own thread. The drain afterwards lets the height it publishes
        // arrive too.
        threads_.runOn(pfp_, [&] { ok = measure_->getFootPositionMm(mm); });
        threads_.drain();
        return ok;
    }
    void publish(uint16_t id, float value) {
        fromNeighbours([&](Neighbours& n) {
            n.parameter.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(value))));
        });
    }

    // The first member, so it is destroyed last and outlives everything that may ask for the
    // system manager.
    System system_;
    msgitest::Threads threads_;
    OMThread* pfp_ = nullptr;
    OMThread* peer_ = nullptr;
    testsupport::FakeDigitalInput overlift_;
    Counter counter_;
    Encoder encoder_;
    Exceptions exceptions_;
    Confirmations confirmations_;
    std::unique_ptr<Neighbours> neighbours_;
    std::unique_ptr<CPresserFootMeasure> measure_;
};

}  // namespace footmeasuretest

using namespace footmeasuretest;

TEST_F(FootMeasure, TheFirstRisingEdgeCentresTheCounterAndLaterEdgesCheckForLostSteps) {
    initialize();
    EXPECT_EQ(confirmations_.failed, 0);
    EXPECT_EQ(position().getCounterRange(), 256);
    double mm = 0.0;
    // Without a reference the count says nothing about the height, so the query fails.
    EXPECT_FALSE(positionMm(mm));  // not referenced
    testsupport::TraceCapture trace;
    edge(40, 1);
    ASSERT_TRUE(position().isReferenced());
    // Offset 88: the edge's 40 is the centre 128; 168 wraps to 256, not 0.
    struct Wrap {
        int32_t counter;
        int32_t wrapped;
    };
    // The offset is 128 - 40 = 88. 200 + 88 = 288 lies beyond the range and becomes 32, while 168
    // + 88 = 256 is just not beyond it and stays.
    for (const Wrap& w : {Wrap{40, 128}, Wrap{200, 32}, Wrap{168, 256}, Wrap{0, 88}})
        EXPECT_EQ(position().wrapCounter(w.counter), w.wrapped) << w.counter;

    // Edges within 10 counts of the centre are accepted, one at 60 (148) has lost steps.
    struct Edge {
        uint32_t counter;
        bool lost;
    };
    // The deviations from the centre are 0, 10, 20, -10 and -11, so 10 either way is still
    // accepted. A lost step does not move the reference: after the edge at 60 the one at 30 is
    // accepted, which it would not be if 60 had become the new centre.
    for (const Edge& e : {Edge{40, false}, Edge{50, false}, Edge{60, true}, Edge{30, false}, Edge{29, true}}) {
        // The level must fall first, or the next rise would count as a glitch and not as an edge.
        edge(e.counter, 0);
        const size_t before = exceptions_.thrown.size();
        edge(e.counter, 1);
        EXPECT_EQ(exceptions_.thrown.size() - before, e.lost ? 1u : 0u) << e.counter;
    }
    EXPECT_EQ(exceptions_.thrown.values().front(), "PresserFootPosition lost steps/1");
    EXPECT_EQ(trace.count("Lost Steps! Deviation: "), 2) << trace.text();
    EXPECT_TRUE(position().isReferenced());

    // A second rising edge without a falling one, and a rising edge gone again when read, are only traced.
    edge(40, 1);
    EXPECT_TRUE(trace.contains("Glitch on PresserfootOverlift HIGH signal")) << trace.text();
    edge(40, 0);
    threads_.runOn(pfp_, [&] {  // the event is taken only after the level fell again
        // The PFP thread is busy with this function, so the event waits in its queue. When it is
        // handled, the level read from the input is already 0.
        overlift_.change(1);
        overlift_.value = 0;
    });
    threads_.drain();
    EXPECT_TRUE(trace.contains("Glitch on PresserfootOverlift LOW signal")) << trace.text();
    EXPECT_FALSE(position().isOverlifted());
    // Still the two from the edges at 60 and 29: neither glitch has raised an exception.
    EXPECT_EQ(exceptions_.thrown.size(), 2u);
}

TEST_F(FootMeasure, TheReferencedCounterGivesTheFootHeightAndPublishesIt) {
    initialize();
    edge(40, 1);
    counter_.value = 140;  // wrapped 228, 100 counts above the centre
    double mm = 0.0;
    ASSERT_TRUE(positionMm(mm));
    // Zero offset plus counts times factor: 10.5 + 100 * -0.14 = -3.5. The negative factor makes
    // the height fall as the count rises.
    EXPECT_NEAR(mm, -3.5, 1e-9);
    // The same height is also announced as parameter 313, as a float, hence the looser comparison.
    auto published = PARI::CMsgPARParameterChanged::getCurrentParameter(313);
    ASSERT_FALSE(published.isNull());
    EXPECT_FLOAT_EQ(published->getValue(PARI::CParameter::TEMP, true)->asFloat(), -3.5f);
    // The calibration position mirrors the zero offset about 10.5 mm.
    publish(333, 10.0f);
    // 10.5 + (10.5 - 10.0) = 11.0: a calibration position half a millimetre lower raises the
    // offset by as much.
    EXPECT_DOUBLE_EQ(position().getZeroOffset(), 11.0);
    // A new factor; a reset forgets the reference until the next rising edge.
    fromNeighbours([](Neighbours& n) { n.value.send("v_PFPMeasureFactor", -0.1); });
    EXPECT_DOUBLE_EQ(position().getFactor(), -0.1);
    fromNeighbours([](Neighbours& n) { n.value.send("v_PFPCalibrationReset", 1.0); });
    EXPECT_FALSE(position().isReferenced());
    EXPECT_FALSE(positionMm(mm));
}

TEST_F(FootMeasure, WithoutACounterTheStepperPositionStandsInForTheSensor) {
    initialize(false);
    // The counter is optional: its absence does not fail the initialisation, unlike that of the
    // over-lift sensor.
    EXPECT_EQ(confirmations_.failed, 0);
    edge(0, 1);
    double mm = 5.0;
    EXPECT_FALSE(positionMm(mm));  // no stepper position published yet
    publish(374, -2.0f);
    ASSERT_TRUE(positionMm(mm));
    // Heights below zero are raised to 0, so -2.0 gives 0.0, while 3.25 passes unchanged.
    EXPECT_EQ(mm, 0.0);
    publish(374, 3.25f);
    ASSERT_TRUE(positionMm(mm));
    EXPECT_EQ(mm, 3.25);
}

TEST_F(FootMeasure, AMissingOverliftSensorFailsTheInitialisation) {
    // Does not use initialize(), which would register the sensor.
    threads_.runOn(pfp_, [&] {
        measure_ = std::make_unique<CPresserFootMeasure>(pfp_);
        measure_->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmations_)));
    });
    threads_.drain();
    EXPECT_EQ(confirmations_.failed, 1);
}

TEST_F(FootMeasure, OverliftOutsideTheClearanceWindowBreaksTheConditionOnce) {
    initialize();
    const auto window = [&](bool in) {
        fromNeighbours([&](Neighbours& n) { n.window.send("PFP_Clearance", in, 1, 0); });
    };
    window(false);
    edge(40, 1);  // over-lifted outside the window
    window(false);
    window(true);
    window(true);
    window(false);
    edge(40, 0);
    // Seven steps give five reports, since only a change is reported. The edge outside the window
    // breaks the condition, entering the window restores it, leaving it while over-lifted breaks
    // it again, and the falling edge restores it. The repeated window messages add nothing.
    EXPECT_EQ(neighbours_->conditions.values(), (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(FootMeasure, TheRecordCarriesTheShaftAngleInWholeDegreesAndTheStepperPosition) {
    initialize();
    struct Case {
        int32_t count;
        float angle;
    };
    // All three cases fit 2.5 degrees for each count, cut to whole degrees: 72 gives 180, 1 gives
    // 2.5 and so 2, 143 gives 357.5 and so 357.
    for (const Case& c : {Case{72, 180.0f}, Case{1, 2.0f}, Case{143, 357.0f}}) {
        encoder_.position = c.count;
        // Starts with every field zeroed, so what is found afterwards does not come from old
        // memory.
        PCSI::CPCSFabricThicknessInput record{};
        threads_.runOn(pfp_, [&] { measure_->fillMeasurement(record, 4.5, true); });
        threads_.drain();
        EXPECT_EQ(record.angle, c.angle) << c.count;
        EXPECT_EQ(record.position, 4.5f);
        EXPECT_TRUE(record.positionInvalid);
        EXPECT_EQ(record.distance, 0.0f);  // not referenced
    }
}

}  // namespace pfpng1_tests
