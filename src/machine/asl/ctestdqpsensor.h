#pragma once
// The service test of the foot's optical sensor, as one command of the
// controller's first runner: switches the foot's LED on and reads it back,
// then reads the XY increments again and again, turns them by the configured
// mounting angle into machine coordinates, sums a position, works out the
// direction of the last step and publishes position and direction as the
// parameters 245-247. A stop switches the LED off and reads it back; the
// requester hears commandDone, or commandFailed when the LED cannot be
// switched or a command fails. Its two settings are the stored complex type
// "ASL_CTestDqpSensor".
#include <cstdint>
#include <optional>

#include "asl/cdqpcommand.h"
#include "asl/idqpfootcb.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"

namespace ASL {

class CAslConfigurations;
class CCommandRunner;
class CDqpVersions;
class CGetLed;
class CGetXYData;
class CSetLed;

class CTestDqpSensor : public OMReactive,
                       public CDqpCommand,
                       public IDQPFootCB,
                       public SERI::IComplexType,
                       public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    enum EState {
        None,
        idle,
        sendingCommandFailed,
        settingLed_running,
        settingLed_stopping,
        running,
        stopping,
        gettingXYData,
        waiting,
        waitForCmdExecution,
        resettingLed,
        checkingLedOff,
        connector,
        terminationPrepared
    };
    enum : int32_t { DQP_X_POSITION = 245, DQP_Y_POSITION = 246, DQP_DIRECTION = 247 };
    enum : uint32_t { eTestRunning = 1 };
    static constexpr uint32_t kLedRetryLimit = 5;
    static constexpr double kSumLimit = 10000.0;

    // Not on the framework's main thread (fatal).
    CTestDqpSensor(CDQPReader* reader, CDQPWriter* writer, OMThread* thread);
    ~CTestDqpSensor() override;

    void setDqpVersions(CDqpVersions* versions) { versions_ = versions; }
    void setCommandRunner(CCommandRunner* runner) { runner_ = runner; }
    void setGetLed(CGetLed* command) { getLed_ = command; }
    void setGetXYData(CGetXYData* command) { getXYData_ = command; }
    void setSetLed(CSetLed* command) { setLed_ = command; }
    void setAslConfigurations(CAslConfigurations* configurations) { configurations_ = configurations; }

    // Starts the statechart; failure on the token.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void prepareTerminate(SYMI::CConfirmationTokenPtr token);
    void setReportingEnabled(bool enabled) { reportingEnabled_ = enabled; }
    // Switches the LED on and measures; while running, zeroes the measurement.
    void startTest();
    void stopTest(SYMI::CConfirmationTokenPtr token);

    // Keeps requester and executor; the run starts with startTest.
    void execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) override;

    void commandDone() override;
    void commandFailed() override;
    void commandTimeout() override;
    void ledIsOn(bool on) override;
    void xyDataIs(int32_t x, int32_t y) override;

    const char* getClassName() override { return "ASL_CTestDqpSensor"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    uint32_t getXYDataTime() const { return getXYDataTime_; }
    double getAngle() const { return angle_; }
    void setXYDataTime(uint32_t ms) { getXYDataTime_ = ms; }
    void setAngle(double degrees) { angle_ = degrees; }
    double getXSum() const { return xSum_; }
    double getYSum() const { return ySum_; }
    double getDirection() const { return direction_; }

private:
    void run(CDqpCommand* command);
    void switchLedOn();
    void switchLedOff();
    void requestLed();
    void requestXYData();
    void evaluateXYData(int32_t x, int32_t y);
    void publishResults();
    void resetMeasurement();
    void publishLong(int32_t id, int32_t value);
    void sendCommandDone();
    void sendCommandFailed();

    uint32_t getXYDataTime_ = 0;
    double angle_ = 0.0;
    double xSum_ = 0.0;
    double ySum_ = 0.0;
    double direction_ = 0.0;
    std::optional<int32_t> lastX_;
    std::optional<int32_t> lastY_;
    std::optional<double> lastDirection_;
    bool reportingEnabled_ = false;
    bool startPending_ = false;
    // testRunning is entered by its default entry: the XY cycle starts afresh.
    bool startCycle_ = false;
    uint32_t ledRetryCount_ = 0;
    uint16_t id_ = 0;
    CDqpVersions* versions_ = nullptr;
    CCommandRunner* runner_ = nullptr;
    CGetLed* getLed_ = nullptr;
    CGetXYData* getXYData_ = nullptr;
    CSetLed* setLed_ = nullptr;
    CAslConfigurations* configurations_ = nullptr;
    OMStatechartOf<CTestDqpSensor> chart_{this, "CTestDqpSensor"};
};

}  // namespace ASL
