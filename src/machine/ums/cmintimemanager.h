#pragma once
// "UMS_CMinTimeManager": collects the windows that need a minimum time. It caps
// the position controller's speed at the lowest window limit (never below
// "MinSpeed"), turns a window whose limit is lower into a temporary stop, and
// holds a start back until the shaft has stayed its minimum time in the windows
// it stands in (refused after "TimeoutMs").
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "seri/icomplextype.h"
#include "tcsi/cobservablelong.h"
#include "ums/cmintimecb.h"
#include "ums/cwindowcb.h"

namespace UMS {

class CPositionController;

class CMinTimeManager : public OMReactive, public CMinTimeCB, public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "UMS_CMinTimeManager";
    static constexpr uint32_t kNoLimit = 2147483647;
    // The message timer's largest interval.
    static constexpr uint32_t kLongestWaitMs = 655350;
    enum EState { waitForStart, checkTimeOut, checkWait, Count };

    // A window whose limit is below MinSpeed: the drive stands for the
    // window's minimum time at each entry.
    class CTempStopControl : public OMReactive, public CWindowCB, public MSGI::CMsgTimer::CMsgTimerReceiver {
    public:
        CTempStopControl(CMinTimeManager* owner, CManager2Encoder* window, OMThread* thread);
        ~CTempStopControl() override;
        bool startBehavior() override;
        bool isSet() const;
        CManager2Encoder* getWindow() const { return window_; }
        uint32_t getWaitMs() const { return waitMs_; }
        void onWindow(const std::string& windowName, bool inWindow, int32_t direction, uint32_t windowTimeUs,
                      void* handle) override;
        void onMsgTimer(const MSGI::CMsgTimer& message) override;

    private:
        void set();
        void reset();

        uint32_t waitMs_;
        bool set_ = false;
        CManager2Encoder* window_;
        CMinTimeManager* owner_;
        OMStatechartOf<CTempStopControl> chart_{this, "CTempStopControl"};
    };

    explicit CMinTimeManager(OMThread* thread);
    ~CMinTimeManager() override;

    void setPositionController(CPositionController* controller) { controller_ = controller; }
    CMinTimeCB* getMinTimeCB() { return this; }
    bool readConfiguration();
    bool startBehavior() override;
    void wantStart();
    void cancelStart();

    void onNewTimeSet(CManager2Encoder* window) override;
    void addWindow(CManager2Encoder* window) override;
    void removeWindow(CManager2Encoder* window) override;
    void resetTempStop();
    void onTempStopSet();
    // The lowest window limit (never below MinSpeed); useBrake keeps its value unless a window sets it.
    uint32_t calcMaxSpeed(bool& useBrake);

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(waitForStart)); }
    uint32_t getWaitTimeMs() const { return waitTimeMs_; }
    size_t getTempStopCount() const { return tempStops_.size(); }
    int32_t getLongestCalcTimeUs() const { return longestCalcUs_; }

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getVersion() override { return 1; }
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

private:
    void computeWaitTime();
    void extendWaitTime(uint32_t timeMs);
    CTempStopControl* findTempStop(CManager2Encoder* window) const;

    int32_t longestCalcUs_ = 0;
    uint32_t minSpeed_ = 70;
    uint16_t id_ = 1;
    TCSI::CObservableLong calcTime_;
    TCSI::CObservableLong speedLimit_;
    uint32_t timeoutMs_ = 5000;
    uint32_t elapsed_ = 0;
    uint32_t waitTimeMs_ = 0;
    CManager2Encoder* limitingWindow_ = nullptr;
    std::vector<CManager2Encoder*> windows_;
    CPositionController* controller_ = nullptr;
    std::vector<std::unique_ptr<CTempStopControl>> tempStops_;
    OMStatechartOf<CMinTimeManager> chart_{this, "CMinTimeManager"};
};

}  // namespace UMS
