#pragma once
// "UMS_CPositionController": carries out every move request of the main shaft.
// A request passes the start disable, the upper shaft security, the condition
// set "UMS", the before-start confirmation and the minimum-time manager's wait;
// then the drive turns, the passes through the target window are counted, the
// last pass is slowed to the stopping table's speed and the shaft stops inside
// the window. Every request is answered with CMsgUMSResult.
#include <cstdint>
#include <memory>
#include <string>

#include "ccvi/cmsgccvlimit.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "pari/paramids.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "ums/cwindowcb.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumsresult.h"

namespace IOPI {
class IDigitalInput;
}
namespace PARI {
class CPublicParamSetPacker;
}

namespace UMS {

class CBlockingController;
class CDisableStartManager;
class CDrive;
class CExceptionConsumer;
class CImmediatelyBeforeStartControl;
class CManager2Encoder;
class CMinTimeManager;
class CSpeedDistanceManager;
class CUSSControl;

class CPositionController : public OMReactive,
                            public UMSI::CMsgUMSResult::CMsgUMSResultSender,
                            public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver,
                            public CWindowCB,
                            public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender,
                            public SERI::IComplexType,
                            public MSGI::CMsgTimer::CMsgTimerReceiver,
                            public CCVI::CMsgCCVLimit::CMsgCCVLimitReceiver {
public:
    static constexpr const char* kClassName = "UMS_CPositionController";
    static constexpr int32_t kNoLimit = 2147483647;
    static constexpr int32_t kSpeedLimitId = PARI::TQX_SPEED_LIMIT;
    enum EState { waitForCommand, waitForImmediatelyBeforeStart, waitForMinTimeMgr, waitForWindowReached, exception };
    enum EReason { eNone = 0, eSuperseded = 3, eStartDisabled = 4, eSoftStop = 5, eSecurity = 5, eException = 6 };

    struct CMoveCommand {
        int32_t Direction = 0;
        int32_t Id = 0;
        int32_t Ramp = 0;
        uint32_t Speed = 0;
        int32_t Rotations = 0;
        bool SoftStop = false;
        std::string WindowName;
    };

    explicit CPositionController(OMThread* thread);
    ~CPositionController() override;

    void setDrive(CDrive* drive) { drive_ = drive; }
    void setMinTimeManager(CMinTimeManager* manager) { minTimeManager_ = manager; }
    bool readConfiguration();
    void initialize(SYMI::CConfirmationTokenPtr token);
    bool startBehavior() override;
    void onFatalError();

    void toConfirmStart();
    void toDenyStart();
    void toExceptionStart();
    void toExceptionStop();
    void toStartAccept();
    void toStartRefuse();
    void toUMSreceivedNewCommand();
    void toUMSwindowReached();

    void setMaxSpeedFromWindowControl(uint32_t maxSpeed, bool useBrake);
    void onMsgUMSMoveToWindow(const UMSI::CMsgUMSMoveToWindow& message) override;
    void onMsgCCVLimit(const CCVI::CMsgCCVLimit& message) override;
    void onWindow(const std::string& windowName, bool inWindow, int32_t direction, uint32_t windowTimeUs,
                  void* handle) override;
    void onMsgTimer(const MSGI::CMsgTimer&) override {}
    // Whether the shaft is slow enough to come to rest inside the target window.
    bool testPositionSpeed();

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(waitForCommand)); }
    const CMoveCommand& getCommand() const { return command_; }
    int32_t getWindowControlLimit() const { return windowControlLimit_; }
    int32_t getSpeedLimit() const { return speedLimit_; }
    CBlockingController* getBlockingController() const { return blocking_.get(); }
    CExceptionConsumer* getExceptionConsumer() const { return exceptionConsumer_.get(); }
    CDisableStartManager* getDisableStartManager() const { return disableStart_.get(); }
    CSpeedDistanceManager* getSpeedDistanceManager() const { return speedDistance_.get(); }
    CUSSControl* getUSSControl() const { return ussControl_.get(); }

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getVersion() override { return 1; }
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

private:
    bool acceptCommand();
    bool startCommand();
    int32_t computeDirection();
    void applySpeed();
    void updateSpeed();
    uint32_t accelerationRamp(uint32_t ramp) const;
    void setExceptionSpeed();
    void finishMove();
    void abortMove();
    void supersedeCommand();
    void refuseStart();
    void reportStarted() { answer(1, eNone); }
    bool restartCommand();
    bool retargetMove();
    void unregisterWindow();
    void answer(int32_t state, int32_t reason);
    void answerFinished() { answer(0, command_.SoftStop ? eSoftStop : eNone); }
    bool ussRequest(bool keepActive);
    void ussRelease();
    uint32_t tableSpeedForWindow() const;
    bool exceptionWaits() const;

    int32_t directionSign_ = 1;
    int32_t commandedSpeed_ = 0;
    CMoveCommand command_;
    CMoveCommand received_;
    uint32_t exceptionSpeed_ = 100;
    int32_t windowControlLimit_ = kNoLimit;
    int32_t accelerationLimit_ = kNoLimit;
    std::string accelerationLimitName_ = "Acceleration";
    int32_t accelerationThreshold_ = 100;
    uint32_t minTimeAcc_ = 20;
    int32_t speedLimit_ = kNoLimit;
    std::string speedLimitName_ = "Speed";
    bool stopAfterOneRotation_ = true;
    uint32_t timeoutMs_ = 0;
    std::string stopKeyword_ = "STOP";
    bool useBrake_ = false;
    uint16_t id_ = 1;
    CManager2Encoder* window_ = nullptr;
    bool unknownWindow_ = false;
    // The ending command was already answered (an unknown window).
    bool answered_ = false;

    std::unique_ptr<CBlockingController> blocking_;
    std::unique_ptr<CDisableStartManager> disableStart_;
    std::unique_ptr<CImmediatelyBeforeStartControl> beforeStart_;
    std::unique_ptr<CSpeedDistanceManager> speedDistance_;
    std::unique_ptr<CUSSControl> ussControl_;
    std::unique_ptr<CExceptionConsumer> exceptionConsumer_;
    std::unique_ptr<PARI::CPublicParamSetPacker> parameters_;
    CDrive* drive_ = nullptr;
    CMinTimeManager* minTimeManager_ = nullptr;
    IOPI::IDigitalInput* speedInput_ = nullptr;
    OMStatechartOf<CPositionController> chart_{this, "CPositionController"};
};

}  // namespace UMS
