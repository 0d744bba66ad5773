#pragma once
// The controller of the stitch-regulator foot. It owns and wires every object
// of the package, opens "uartDqp" after calibration and asks every second
// whether a foot answers; a foot that answers is initialised (from its boot
// loader when needed), announced as installed with its stitch-length range,
// its service information read, and then watched every 200 ms. It runs the
// sensor test and regulated sewing on request, answers the upper shaft
// control's sewing requests, shows the foot's messages, and moves the machine
// into "DQPFirmwareAutoUpdate" for an automatic firmware update and back.
#include <cstdint>
#include <memory>

#include "asl/idqpfootcb.h"
#include "asl/imodecb.h"
#include "asli/cmsgaslrange.h"
#include "asli/cmsgaslsew.h"
#include "asli/cmsgaslsewresult.h"
#include "framework/omstatechart.h"
#include "iopi/cuartsettings.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "maci/cmsgmacrequestedsystemmodenotset.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "maci/cmsgmacunlockandchangetoprevioussystemmode.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparparameterchanged.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablereactive.h"
#include "uimsg/cmsguicmessageboxresult.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace IOPI {
class IUartDevice;
}

namespace ASL {

class CASLMsgBusClient;
class CAslConfigurations;
class CCommand;
class CCommandRunner;
class CDQPReader;
class CDQPWriter;
class CDownload;
class CDqpCommand;
class CDqpVersions;
class CFillBuffer;
class CGetChassisNumber;
class CGetLed;
class CGetMode;
class CGetPageSize;
class CGetProductionDate;
class CGetResolutionX;
class CGetResolutionY;
class CGetSensorData;
class CGetSerialNumber;
class CGetServiceInfo;
class CGetSurfaceQuality;
class CGetVersion;
class CGetXYData;
class CInitDqpFoot;
class CMode;
class CPageWrite;
class CPositionNotification;
class CReadProgrammMemory;
class CSetAddress;
class CSetLed;
class CSewWithDqp;
class CStartApplication;
class CStartBootloaderMode;
class CStartMeasurement;
class CStopMeasurement;
class CTestDqpSensor;
class CUartDeviceCB;

class CASL : public IDQPFootCB,
             public IModeCB,
             public ASLI::CMsgASLSew::CMsgASLSewReceiver,
             public ASLI::CMsgASLSewResult::CMsgASLSewResultSender,
             public TCSI::CObservableReactive,
             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
             public MSGI::CMsgTimer::CMsgTimerReceiver,
             public ASLI::CMsgASLRange::CMsgASLRangeSender,
             public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
             public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender,
             public MACI::CMsgMACLockSystemMode::CMsgMACLockSystemModeSender,
             public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender,
             public MACI::CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetReceiver,
             public MACI::CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeSender,
             public UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultReceiver {
public:
    enum EState {
        None,
        waitStart,
        applicationIsNotStarted,
        checkAction,
        applicationIsStarted_idle,
        checkingAvailability,
        dqpSewingRequested,
        state_188,
        state_187,
        init,
        UpdatMode_idle,
        downloadingUpdateDQPSoftware,
        gettingInfo,
        testingDQPSensor_running,
        testingDQPSensor_stopping,
        sewingWithDqp_running,
        sewingWithDqp_stopping,
        startMode,
        startMode2,
        terminationPrepared
    };
    enum : int32_t { DQP_PRESSER_FOOT_INSTALLED = 248 };
    enum EBoxType : int32_t { eBoxInformation = 1, eBoxQuestion = 3 };
    static constexpr uint32_t kBaudrate = 19200;
    static constexpr float kDefaultResolution = 0.9f;
    static constexpr const char* kUart = "uartDqp";
    // The main-shaft windows of the three position notifications.
    static constexpr const char* kWindowUp = "ASL_NeedlePositionUp";
    static constexpr const char* kWindowUpFabric = "ASL_NeedlePositionUpFabric";
    static constexpr const char* kWindowDown = "ASL_NeedlePositionDown";

    // Not on the framework's main thread, and not without a mode statechart (fatal).
    CASL(CMode* mode, OMThread* thread);
    ~CASL() override;

    // The manager's life cycle.
    bool resolveRelations();
    virtual bool doReadConfiguration();
    void initialize(SYMI::CConfirmationTokenPtr token);
    virtual void doCalibrate(SYMI::CConfirmationTokenPtr token);
    virtual void doStart();
    void activate();
    void deactivate();
    void stopTimer();
    void testDqpSensor(SYMI::CConfirmationTokenPtr token);
    void enterStitchRegulatorMode(SYMI::CConfirmationTokenPtr token);
    void prepareModeChange(SYMI::CConfirmationTokenPtr token);
    void prepareTerminate(SYMI::CConfirmationTokenPtr token);
    // From the bus client: a service command of the bus.
    void startDqpTest();

    // The flags the manager sets by the entered run mode and sub-mode.
    void setRunMode(int32_t runMode) { runMode_ = runMode; }
    void setServiceMode(bool on) { serviceMode_ = on; }
    void setDqpSewingMode(bool on) { dqpSewingMode_ = on; }
    void setAutoUpdateSubMode(bool on) { autoUpdateSubMode_ = on; }
    int32_t getRunMode() const { return runMode_; }
    bool isServiceMode() const { return serviceMode_; }
    bool isDqpSewingMode() const { return dqpSewingMode_; }
    bool isAutoUpdateSubMode() const { return autoUpdateSubMode_; }
    bool isActive() const { return active_; }
    bool isAutoUpdateAllowed() const { return autoUpdateAllowed_; }
    bool isAutoUpdateArmed() const { return autoUpdateArmed_; }
    bool isAutoUpdateRequested() const { return autoUpdateRequested_; }
    bool isModeChangePending() const { return modeChangePending_; }
    bool isFootInstalled() const { return footInstalled_; }
    bool isLockSent() const { return lockSent_; }

    // IDQPFootCB: every report is queued to the statechart.
    void applicationStarted() override;
    void commandDone() override;
    void commandFailed() override;
    void commandTimeout() override;
    void downloadIsNecessary() override;
    void modeIs(char mode) override;
    // Never expected here (fatal).
    void pageSizeIs(uint8_t words) override;

    // IModeCB: the answer to the mode query of a foot found working.
    void isModeChanging() override {}
    void isStitchRegulatorMode() override;
    void isTestDqpSensorMode() override;

    void onMsgASLSew(const ASLI::CMsgASLSew& message) override;
    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;
    void onMsgMACRequestedSystemModeNotSet(const MACI::CMsgMACRequestedSystemModeNotSet& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onMsgUICMessageBoxResult(const UICI::CMsgUICMessageBoxResult& message) override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    const char* getStateName() const { return chart_.getCurrentStateName(""); }

    CMode* getMode() const { return mode_; }
    CASLMsgBusClient* getMsgBusClient() const { return busClient_.get(); }
    CAslConfigurations* getConfiguration() const { return configuration_.get(); }
    CDqpVersions* getVersions() const { return versions_.get(); }
    CDownload* getDownload() const { return download_.get(); }
    CInitDqpFoot* getInitDqpFoot() const { return initDqpFoot_.get(); }
    CSewWithDqp* getSewWithDqp() const { return sewWithDqp_.get(); }
    CTestDqpSensor* getTestDqpSensor() const { return testDqpSensor_.get(); }
    CGetSensorData* getSensorData() const { return sensorData_.get(); }
    CPositionNotification* getPositionNotification(int index) const { return positions_[index].get(); }

    // The process-wide first-time flags of opening the UART and announcing the
    // foot, for a new controller in the same process.
    static void resetProcessFlags();

protected:
    virtual void startSewing(bool enableDqpSwitchOff);
    virtual void stopSewingWithDqp();

private:
    void openUart();
    void askFootMode();
    void setFootInstalled(bool installed);
    void announceFootInstalled(bool installed);
    void sendRange();
    void lockSystemMode(bool lock);
    void unlockSystemMode();
    void showCheckFoot();
    void showRemoveFoot();
    void showUpdateFailed();
    void stopTestDqpSensor(SYMI::CConfirmationTokenPtr token);
    void terminateComponents(SYMI::CConfirmationTokenPtr token);
    void startTimer(uint32_t periodMs);
    void run(CDqpCommand* procedure);
    void initFoot();
    void startDownload();
    void getServiceInfo();
    void startSensorTest(SYMI::CConfirmationTokenPtr token);
    void runSewing();
    void answerSewRequest();
    void requestDownload();
    void requestAutoUpdateMode();
    // Sends the held update request, or gives the update up when the machine
    // is no longer in a mode that updates.
    void releaseHeldUpdateRequest();
    void onHeldUpdateRequestExpired();
    void buildStatechart();

    // Ends the hold of an update request when the machine never reports its
    // change made.
    class CHeldRequestTimer : public MSGI::CMsgTimer::CMsgTimerReceiver {
    public:
        explicit CHeldRequestTimer(CASL* owner) : owner_(owner) {}
        ~CHeldRequestTimer() override { stop(); }
        void onMsgTimer(const MSGI::CMsgTimer&) override { owner_->onHeldUpdateRequestExpired(); }

    private:
        CASL* owner_;
    };

    bool footInstalled_ = false;
    bool dqpSewingMode_ = false;
    bool serviceMode_ = false;
    bool active_ = false;
    bool autoUpdateAllowed_ = false;
    bool lockSent_ = false;
    bool modeChangePending_ = false;
    int32_t runMode_ = 0;
    uint32_t boxId_ = 0;
    uint32_t sewRequestId_ = 0;
    bool autoUpdateArmed_ = true;
    bool autoUpdateRequested_ = false;
    bool autoUpdateSubMode_ = false;
    // From the start of a system mode change (the machine's start is the
    // first) until the machine reports it made.
    bool systemModeChanging_ = true;
    // The update sub-mode was asked for while the machine still made a change
    // of its own: the request goes out once that change is reported, or after
    // kHeldRequestLimitMs when it never is.
    bool autoUpdateRequestHeld_ = false;
    std::unique_ptr<CHeldRequestTimer> heldRequestTimer_;
    static constexpr uint32_t kHeldRequestLimitMs = 30000;
    uint32_t updatePollPeriodMs_ = 1000;
    uint32_t idlePollPeriodMs_ = 200;
    IOPI::IUartDevice* uart_ = nullptr;
    IOPI::CUartSettings uartSettings_;

    CMode* mode_;
    std::unique_ptr<CCommandRunner> runner_;
    std::unique_ptr<CCommandRunner> procedureRunner_;
    std::unique_ptr<CAslConfigurations> configuration_;
    std::unique_ptr<CASLMsgBusClient> busClient_;
    std::unique_ptr<CDQPReader> reader_;
    std::unique_ptr<CDQPWriter> writer_;
    std::unique_ptr<CUartDeviceCB> uartCallback_;
    std::unique_ptr<CStartApplication> startApplication_;
    std::unique_ptr<CStartMeasurement> startMeasurement_;
    std::unique_ptr<CGetSensorData> sensorData_;
    std::unique_ptr<CGetMode> getMode_;
    std::unique_ptr<CStopMeasurement> stopMeasurement_;
    std::unique_ptr<CGetVersion> getVersion_;
    std::unique_ptr<CGetPageSize> getPageSize_;
    std::unique_ptr<CCommand> command_;
    std::unique_ptr<CGetResolutionX> getResolutionX_;
    std::unique_ptr<CGetResolutionY> getResolutionY_;
    std::unique_ptr<CGetSurfaceQuality> getSurfaceQuality_;
    std::unique_ptr<CGetXYData> getXYData_;
    std::unique_ptr<CFillBuffer> fillBuffer_;
    std::unique_ptr<CReadProgrammMemory> readProgrammMemory_;
    std::unique_ptr<CPageWrite> pageWrite_;
    std::unique_ptr<CSetLed> setLed_;
    std::unique_ptr<CGetLed> getLed_;
    std::unique_ptr<CGetSerialNumber> getSerialNumber_;
    std::unique_ptr<CGetProductionDate> getProductionDate_;
    std::unique_ptr<CGetChassisNumber> getChassisNumber_;
    std::unique_ptr<CSetAddress> setAddress_;
    std::unique_ptr<CStartBootloaderMode> startBootloaderMode_;
    std::unique_ptr<CPositionNotification> positions_[3];
    std::unique_ptr<CInitDqpFoot> initDqpFoot_;
    std::unique_ptr<CDqpVersions> versions_;
    std::unique_ptr<CDownload> download_;
    std::unique_ptr<CSewWithDqp> sewWithDqp_;
    std::unique_ptr<CTestDqpSensor> testDqpSensor_;
    std::unique_ptr<CGetServiceInfo> getServiceInfo_;
    OMStatechartOf<CASL> chart_{this, "CASL"};
};

}  // namespace ASL
