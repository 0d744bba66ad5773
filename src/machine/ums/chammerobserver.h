#pragma once
// "UMS_CHammerObserver": while the drive runs forward at 100 rpm or more it
// watches the machine position inside the window "UMS_ObserveHammer"; when
// the position stands still between two checks it starts its pulser, which
// hits the shaft with short pulses, and when the shaft has not left the
// window after "TimeoutHammerMs" it declares the drive blocked. The pulser is
// made by class name while the configuration is read. Everything runs on the
// main drive's thread; events are processed inside the operation that raises
// them.
#include <cstdint>
#include <string>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitem.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"
#include "umsi/cmsgumshammerforbid.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace IOPI {
class IMachinePosition;
}

namespace UMS {

class CDrive;

class CHammerObserver : public OMReactive,
                        public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                        public MSGI::CMsgTimer::CMsgTimerReceiver,
                        public SERI::IComplexType,
                        public SERI::IComplexTypeFactory,
                        public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                        public UMSI::CMsgUMSHammerForbid::CMsgUMSHammerForbidReceiver {
public:
    static constexpr const char* kClassName = "UMS_CHammerObserver";
    static constexpr const char* kWindow = "UMS_ObserveHammer";
    static constexpr int32_t kMainDriveUnblocked = CCVI::eMainDriveUnblocked;
    enum EState { deactivated, forbiddenDeactivated, forbiddenObserve, outWindow, Idle, Hammer, HammerTimeOut };

    // Hits the stuck shaft: "IntervalMs" is the period of one pulse, "WeightMs"
    // the part of it during which the pulse is off.
    class IPulser : public SERI::IComplexType {
    public:
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return 1; }
        void setObjectId(uint16_t) override {}
        // Looks its outputs up; false when it cannot pulse.
        virtual bool initialize() = 0;
        virtual void startPulsing() = 0;
        virtual void stopPulsing() = 0;

        void setDrive(CDrive* drive) { drive_ = drive; }
        uint32_t getIntervalMs() const { return intervalMs_; }
        uint32_t getWeightMs() const { return weightMs_; }

    protected:
        uint32_t intervalMs_ = 43;
        uint32_t weightMs_ = 15;
        CDrive* drive_ = nullptr;
    };

    CHammerObserver(CDrive* drive, OMThread* thread);
    ~CHammerObserver() override;

    // Takes the machine position and the pulser into use ("InUse" is cleared
    // when either cannot be used) and starts the statechart.
    void initialize();
    // Both act only while in use.
    void startObserve();
    void stopObserve();

    // The pulsers by class name; null (traced) for any other name.
    SERI::IComplexType* create(const std::string& className) override;
    void onMsgUMSHammerForbid(const UMSI::CMsgUMSHammerForbid& message) override;
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(deactivated)); }
    bool isInUse() const { return inUse_; }
    // Null until the configuration named one.
    IPulser* getPulser() const { return static_cast<IPulser*>(pulser_); }

private:
    // True when the position stood still since the last check.
    bool checkHammer();
    void readPosition();
    void declareBlocked();

    // Configuration
    bool inUse_ = false;
    uint32_t timeoutMs_ = 50;
    uint32_t timeoutHammerMs_ = 3000;
    // Owned; made by this factory, so always a pulser.
    SERI::IComplexType* pulser_ = nullptr;

    int32_t position_ = 0;
    bool inWindow_ = false;
    int32_t previousPosition_ = 0;
    CDrive* drive_;
    IOPI::IMachinePosition* machinePosition_ = nullptr;
    OMStatechartOf<CHammerObserver> chart_{this, "CHammerObserver"};
};

}  // namespace UMS
