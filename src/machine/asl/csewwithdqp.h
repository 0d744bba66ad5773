#pragma once
// One regulated sewing run, as one command of the controller's first runner:
// starts the main shaft (single start stitches or continuous running), starts
// the foot's measurement and keeps the sensor-data read queued while the
// fabric moves, stops at the needle's stop position on request or after the
// switch-off time without movement, sews securing stitches, stops the
// measurement, passes the big window to disable the security circuit and
// reports once to the requester. Its three settings are the stored complex
// type "ASL_CSewWithDqp".
#include <cstdint>

#include "asl/cdqpcommand.h"
#include "asl/idqpfootcb.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "pari/cmsgparchangeparameter.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumsresult.h"

namespace ASL {

class CCommandRunner;
class CGetSensorData;
class CStartMeasurement;
class CStopMeasurement;

class CSewWithDqp : public OMReactive,
                    public CDqpCommand,
                    public IDQPFootCB,
                    public SERI::IComplexType,
                    public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
                    public UMSI::CMsgUMSResult::CMsgUMSResultReceiver,
                    public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    enum EState {
        None,
        dqpSewingIdle,
        sewingStartStitches,
        sewingStartStitch_stopping,
        startingMeasurement,
        sewingActive,
        sewingPassive,
        stopping,
        sewingSecuringStitches,
        positioningNeedle,
        waitingForStopMeasurementExecution,
        disablingSecurityCircuit,
        DQPSewingCancelled,
        connector,
        terminationPrepared
    };
    enum : int32_t { DQP_NEEDLE_STOP_POSITION_IS_UP = 260, DQP_INSERT_SECURING_STITCHES = 292 };
    enum EStopResult : uint8_t { eNone = 0, eDone = 1, eFailed = 2, eTimeout = 3 };

    // Not on the framework's main thread (fatal).
    CSewWithDqp(CDQPReader* reader, CDQPWriter* writer, OMThread* thread);
    ~CSewWithDqp() override;

    void setStartMeasurement(CStartMeasurement* command) { startMeasurement_ = command; }
    void setSensorData(CGetSensorData* command) { sensorData_ = command; }
    void setStopMeasurement(CStopMeasurement* command) { stopMeasurement_ = command; }
    void setCommandRunner(CCommandRunner* runner) { runner_ = runner; }

    // Starts the statechart; failure on the token.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void prepareTerminate(SYMI::CConfirmationTokenPtr token);
    void stopSewing();
    void stopSewingWithPresserFootUp();
    void setInsertSecuringStitches(bool insert);
    bool isShotModeEnabled() const { return shotModeEnabled_; }
    void setShotModeEnabled(bool enabled) { shotModeEnabled_ = enabled; }

    // Starts a run.
    void execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) override;
    void onStreamRead() override;
    void onTimeout() override;

    void commandDone() override;
    void commandFailed() override;
    void commandTimeout() override;
    void fabricNotMoved() override;
    void modeIs(char mode) override;
    void applicationStarted() override;
    void pageSizeIs(uint8_t words) override;

    void onMsgUMSResult(const UMSI::CMsgUMSResult& message) override;

    const char* getClassName() override { return "ASL_CSewWithDqp"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    uint32_t getSwitchOffTime() const { return switchOffTime_; }
    uint32_t getNumberOfSecuringStitches() const { return numberOfSecuringStitches_; }
    uint32_t getSecuringStitchSpeed() const { return securingStitchSpeed_; }
    uint32_t getRemainingSecuringStitches() const { return remainingSecuringStitches_; }
    bool isMainDriveBlocked() const { return mainDriveBlocked_; }
    uint8_t getStopResult() const { return stopResult_; }

private:
    void move(const char* window, bool softStop, uint32_t rotations, uint32_t speed);
    void doStop();
    void stopNeedleUp();
    bool checkRemainingSecuringStitches();
    void sewOneShotStitch();
    void resetInsertSecuringStitches();
    void executeStartMeasurement();
    void queueSensorData();
    void stopSensorData();
    void StopMeasurement();
    void SewingStartStitch();
    void reportStoppedDone();
    void onMainDriveBlocked();
    void startContinuous();

    uint32_t switchOffTime_ = 8000;
    uint32_t numberOfSecuringStitches_ = 4;
    uint32_t securingStitchSpeed_ = 400;
    bool mainDriveBlocked_ = false;
    uint16_t id_ = 0;
    bool needleStopDown_ = true;
    bool presserFootUp_ = false;
    uint32_t remainingSecuringStitches_ = 0;
    uint8_t stopResult_ = eNone;
    bool shotModeEnabled_ = false;
    CCommandRunner* runner_ = nullptr;
    CGetSensorData* sensorData_ = nullptr;
    CStartMeasurement* startMeasurement_ = nullptr;
    CStopMeasurement* stopMeasurement_ = nullptr;
    OMStatechartOf<CSewWithDqp> chart_{this, "CSewWithDqp"};
};

}  // namespace ASL
