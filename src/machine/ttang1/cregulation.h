/*
 * Holds the settings, run-time state and state chart of the calibration in one object that both
 * receives and sends the messages involved. The owner supplies the points, creates the average
 * filter and enables the object before a test starts; after that messages and onMeasuredValue()
 * drive it. enabled_ admits test messages and values, regulating_ marks an active run, and
 * collecting_ opens the filter between a stepper report and the next move.
 */
#pragma once
// Calibrates the thread tension against a tension sensor: started by the
// service test, it walks through the calibration points, moves the stepper,
// averages the measured tension, corrects the position with an integrating
// controller until the positions settle and stores position and tension into
// the point's two parameters. Its events are dispatched at once by the
// handler that raises them. Also the stored settings of the calibration.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "aodi/cmsgaodstartplayingwavefile.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "seri/icomplextype.h"
#include "srci/cmsgsrctestcommand.h"
#include "srci/cmsgsrctestresponse.h"
#include "ttai/cmsgttasteppermovetoposition.h"
#include "ttai/cmsgttastepperstatechanged.h"
#include "ttang1/cringbuffer.h"

namespace TTANG1 {

class CCalibrationPoint;
class CCalibrationPointCollection;

class CRegulation : public OMReactive,
                    public TTAI::CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionSender,
                    public MSGI::CMsgTimer::CMsgTimerReceiver,
                    public TTAI::CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedReceiver,
                    public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                    public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                    public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseReceiver,
                    public SERI::IComplexType,
                    public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender,
                    public SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandSender,
                    public AODI::CMsgAODStartPlayingWaveFile::Sender,
                    public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender,
                    public SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandReceiver {
public:
    static constexpr const char* kClassName = "CRegulation";
    // buildChart() attaches these values to the states as tags, which is why getState() can cast a
    // tag back.
    enum EState { inactive, running, burn_in, WaitTTAAnswer, ReadCurrentValues, ended, terminated };
    // Result codes announced in SRC_VALUE_LONG.
    enum : int32_t { kNone = 0, kPassed = 1, kUserInterrupt = 2, kControlTimeout = 3, kCommunicationTimeout = 4 };
    enum : int32_t { kResultValue = 506, kAverageMeasured = 671 };

    explicit CRegulation(OMThread* thread = nullptr);
    ~CRegulation() override;

    void createAverageFilter();
    void enable();
    // Blocks values and test messages but does not end a run in progress; stopRegulation() does
    // that.
    void disable() { enabled_ = false; }
    // The collection is only referenced and has to stay alive while a test uses it.
    void setCalibrationPoints(CCalibrationPointCollection* points) { points_ = points; }
    void stopRegulation();
    void leaveSubMode();
    void onMeasuredValue(double grams);

    void onMsgSRCTestCommand(const SRCI::CMsgSRCTestCommand& message) override;
    void onMsgSRCTestResponse(const SRCI::CMsgSRCTestResponse& message) override;
    void onMsgTTAStepperStateChanged(const TTAI::CMsgTTAStepperStateChanged& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(inactive)); }
    bool isEnabled() const { return enabled_; }
    bool isRegulating() const { return regulating_; }
    bool hasAverageFilter() const { return filter_ != nullptr; }
    int32_t getPosition() const { return position_; }
    int32_t getPointIndex() const { return pointIndex_; }
    double getIntegrator() const { return integrator_; }
    double getLastValue() const { return lastValue_; }
    int32_t getHistoryCount() const { return history_ ? history_->getCount() : 0; }
    std::size_t getDifferenceListSize() const { return differences_.size(); }
    void configure(double kp, int32_t stableCounter, int32_t stableTimeout, int32_t filterLength, double band);

private:
    void buildChart();
    void announceResult(int32_t code);
    // Only sends the request and leaves position_ alone; the move counts as done when the stepper
    // state message arrives.
    void moveTo(int32_t position) { CMsgTTAStepperMoveToPositionSender::send(position); }
    void burnIn();
    void startRegulation();
    void loadCalibrationPoint(int32_t index);
    void controlStep();
    void storePoint();
    void finishPassed();
    void finishFailed(const char* text, int32_t code);
    void announceAverage(double average);

    // Configuration.
    std::string timer_;
    // Output per unit of tension difference. At 0 no difference would ever change the output.
    double kp_ = 0.0;
    // Number of positions that must agree. It has to be at least 1: settledCount_ starts at 0, so
    // with 0 the first stepper report would store a point before measuring.
    int32_t stableCounter_ = 5;
    // In timer ticks. At 0 the first tick without a stored point already ends the test.
    int32_t stableTimeoutCounter_ = 0;
    // Values per average; at least 1, because the ring always has room for one and the count is
    // compared for equality.
    int32_t filterLength_ = 20;
    // A fraction: 0.1 allows 10 percent either way. At 0 the band has no width and readings stay
    // at the last value.
    double maxInputDifference_ = 0.0;
    // Run time.
    bool enabled_ = false;
    bool regulating_ = false;
    bool collecting_ = false;
    // This flag and pointSettled_ are set by the message handlers and cleared by the next timer
    // tick that sees them.
    bool valueReceived_ = false;
    bool pointSettled_ = false;
    int32_t ticksWithoutValue_ = 0;
    int32_t ticksWithoutSettling_ = 0;
    int32_t pointIndex_ = 0;
    CCalibrationPointCollection* points_ = nullptr;
    CCalibrationPoint* point_ = nullptr;
    double average_ = 0.0;
    double lastValue_ = 0.0;
    double output_ = 0.0;
    double integrator_ = 0.0;
    // Steps per unit of output. It is also the divisor when the integrator is limited, so it must
    // not be 0.
    double stepFactor_ = 2.0;
    int32_t position_ = 0;
    // The position at which average_ was measured, while position_ is already the next one
    // requested.
    int32_t previousPosition_ = 0;
    // Holds either 0 or stableCounter_; it is not counted up step by step.
    int32_t settledCount_ = 0;
    std::unique_ptr<CAverageFilter> filter_;
    std::unique_ptr<CRingBuffer<int32_t>> history_;
    std::deque<double> differences_;
    std::deque<double> positions_;
    std::deque<double> targets_;
    std::deque<double> averages_;
    // Declared last and so destroyed first, while the fields used by its actions still exist.
    OMStatechartOf<CRegulation> chart_{this, "CRegulation"};
};

}  // namespace TTANG1
