#pragma once
// "StepperOutputPoint": a stepper motor of the machine. Its value is the motor
// position in machine units ("Reduction" electrical cycles of 16 quarter steps
// per unit), held within "MinValue" and "MaxValue". A motion takes no wall
// time: the whole ramp runs inside doExecuteMotion, each step one update of
// the network, and the done callback is told before the call returns. The
// ramp's step times only shape the motion; they are what a client predicts
// its duration from.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "iopi/cstepperrampsinglestep.h"
#include "iopi/iextendedstepper.h"
#include "iopi/istepperrampstrategy.h"
#include "pari/cnullablevalue.h"
#include "pfe/cinputexpression.h"
#include "pfe/cnumericiopoint.h"

namespace PFE {

class CStepperOutputPoint : public CInputExpression, public IOPI::IExtendedStepper {
public:
    // The receiver through which the point runs a ramp strategy.
    class CStepperRampStrategyListener : public IOPI::IStepperRampStrategy::IStepperRampCB {
    public:
        explicit CStepperRampStrategyListener(CStepperOutputPoint* point);
        // Keeps a copy of the strategy and the motion; nothing moves yet.
        void prepare(const IOPI::CStepperRampStrategyPtr& strategy, int32_t steps, int32_t maxTimeUs);
        // The whole ramp moves the point; true when every step was made and a
        // current table was loaded and selected (done is told then).
        bool executeImmediately(IOPI::IInterruptCB* done);
        // The recorded ramp is played step by step until the end condition
        // fires on the sensor, then through its deceleration; false when the
        // ramp cannot be recorded or played, or an end condition has no sensor.
        bool executeStepwise(int32_t endCondition, IOPI::IDigitalInput* sensor,
                             IOPI::IStepper::IStepperMotionDoneCB* done);
        bool hasStrategy() const { return !strategy_.isNull(); }
        // After an immediate run the steps left; after a stepwise run the
        // (negated) steps made after the end condition.
        int32_t getSteps() const { return steps_; }

        void endCommandBlock() override;
        void addDelayUs(int32_t) override {}
        // A ramp that reverses cannot be played here: the run fails.
        void invertDirection() override;
        void beginCommandBlock(int32_t repeat) override { repeat_ = repeat; }
        void setCurrentTable(const IOPI::IStepperRampStrategy::CurrentTable&, uint16_t,
                             IOPI::IStepperRampStrategy*) override {
            tableLoaded_ = true;
        }
        void addStepTimeUs(uint16_t us) override;
        void useCurrentTable(uint16_t) override { tableSelected_ = true; }
        void useCurrentTableItemIndex(const uint32_t& item) override { pendingPhase_ = static_cast<int32_t>(item); }
        void setStepDivisor(uint16_t divisor) override { divisor_ = divisor; }

    private:
        // The run's settings back to their start.
        void resetRun(bool moving);

        CStepperOutputPoint* point_;
        bool tableLoaded_ = false;
        bool tableSelected_ = false;
        bool moving_ = true;
        bool forward_ = true;
        bool failed_ = false;
        int32_t steps_ = 0;
        int32_t timeBudgetUs_ = 0;
        int32_t repeat_ = 1;
        int32_t divisor_ = 0;
        IOPI::CStepperRampStrategyPtr strategy_;
        int32_t pendingPhase_ = -1;
        std::unique_ptr<IOPI::CStepperRampSingleStep> singleStep_;
    };

    // Encodes a ramp into the command words of a stepper controller; the
    // emulated point never hands it a strategy.
    class CMultiStepAdapterFPGA : public IOPI::IStepperRampStrategy::IStepperRampCB {};

    // A motion profile: step times in ns.
    struct CMotionProfile {
        std::vector<uint32_t> accelerationNs;
        std::vector<uint32_t> decelerationNs;
        uint32_t constantNs = 0;
    };

    CStepperOutputPoint();
    ~CStepperOutputPoint() override;
    const char* getTypeName() const override { return "StepperOutputPoint"; }
    // Identity, "SynchStep", "Reduction", "InitialValue" (and the saved
    // value), "MinValue", "MaxValue".
    void bindInputs() override;
    void activate() override;

    bool stop() override { return identity_->stop(); }
    bool start() override { return identity_->start(); }
    bool initialize() override { return identity_->initialize(); }
    uint32_t getRangeMax() override { return identity_->getRangeMax(); }
    uint32_t getRangeMin() override { return identity_->getRangeMin(); }

    bool doExecuteMotion(int32_t endCondition, IOPI::IDigitalInput* sensor, IStepperMotionDoneCB* done) override;
    bool doExecuteMotion(IOPI::IInterruptCB* done) override;
    // False without a ramp strategy.
    bool doPrepareMotion(int32_t steps, int32_t maxTimeUs) override;
    void setRampStrategy(const MMU::CRcPtr<IOPI::IStepperRampStrategy>& strategy) override;
    // For the quarter-step motion: the sensor is initialised, started and read.
    void setEndCondition(int32_t endCondition, IOPI::IDigitalInput* sensor) override;
    bool executeMultiStep(IOPI::IInterruptCB* done, const IOPI::CMultiStepEntry* entries, uint32_t entryCount,
                          int32_t stepType, int32_t reserved, bool forward, uint32_t repetitions, bool setPhase,
                          int32_t phase, int32_t reserved2, int32_t reserved3) override;

    // A profile with acceleration steps joins the table of records; one
    // without becomes the default record, which sets the step times.
    virtual void setMotionProfile(const CMotionProfile& profile);
    // The time of a motion of quarter steps (mode 1 only) plus its extra quarter steps.
    virtual PARI::CNullableValue<uint32_t> getMotionTime(int32_t quarterSteps, int32_t mode, int32_t ignored,
                                                         int32_t extraQuarterSteps);
    virtual bool executeMultiStepWithCB(const IOPI::CMultiStepEntry* entries, uint32_t entryCount, int32_t stepType,
                                        bool forward, uint32_t repetitions, bool setPhase, int32_t phase);
    virtual PARI::CNullableValue<uint32_t> prepareQuarterStepMotion(int32_t quarterSteps, int32_t mode, bool forward,
                                                                    int32_t extraQuarterSteps);
    virtual void setQuarterStepMotionCB(IOPI::IInterruptCB* callback) { quarterStepCB_ = callback; }
    virtual void setMinimumTime(int32_t key, uint32_t timeUs) { minimumTimes_[key] = timeUs; }
    virtual void executeQuarterStepMotion();

    int32_t getPhase() const { return phase_; }
    double getPosition() const { return getHeldValue(); }

private:
    struct CMotionRecord {
        std::vector<uint16_t> accelerationTicks;
        uint32_t accelerationUs = 0;
        uint32_t constantUs = 0;
        uint16_t constantTicks = 0;
        std::vector<uint16_t> decelerationTicks;
        uint32_t decelerationUs = 0;
        uint32_t steps = 0;
    };

    // Moves the position by delta quarter steps, clamped to the limits, and
    // updates the network; the phase is the caller's.
    void move(int32_t deltaQuarterSteps);
    // Quarter steps of one step of the divisor (1, 2, 4); 0 for another.
    static int32_t quarterStepsOf(int32_t divisor);
    // Puts the position on the nearest quarter step whose phase is the motor's.
    void snap();
    // One quarter step of type 0 (4), 1 (2) or 2 (1 quarter step), then a snap.
    void quarterStep(bool forward, int32_t type);
    // The quarter-step motion's end-condition check: false once it fired.
    bool checkRunning();
    static bool fires(int32_t endCondition, uint32_t previous, uint32_t current);

    std::unique_ptr<CNumericIOPoint> identity_;
    std::unique_ptr<CStepperRampStrategyListener> listener_;
    std::unique_ptr<CMultiStepAdapterFPGA> adapter_;
    double lowerLimit_ = 0.0;
    double upperLimit_ = 0.0;
    double reduction_ = 0.0;
    int32_t synchOffset_ = 0;
    int32_t phase_ = 0;
    IOPI::CStepperRampStrategyPtr strategy_;
    int32_t endCondition_ = 0;
    IOPI::IDigitalInput* sensor_ = nullptr;
    uint32_t previousSensorValue_ = 0;
    bool running_ = true;
    int32_t quarterStepsToGo_ = 0;
    bool quarterForward_ = true;
    int32_t motionMode_ = 0;
    int32_t extraQuarterSteps_ = 0;
    IOPI::IInterruptCB* quarterStepCB_ = nullptr;
    uint32_t stepTimeUs_ = 0;
    uint32_t halfStepTimeUs_ = 0;
    uint16_t stepTicks_ = 0;
    uint16_t halfStepTicks_ = 0;
    double tickLengthNs_ = 242.424242;
    bool hasDefaultRecord_ = false;
    CMotionRecord defaultRecord_;
    std::vector<CMotionRecord> records_;
    std::vector<uint32_t> cumulativeUs_;
    std::map<int32_t, uint32_t> minimumTimes_;
};

}  // namespace PFE
