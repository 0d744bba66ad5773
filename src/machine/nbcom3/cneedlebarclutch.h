#pragma once
// The needle-bar clutch: follows the main shaft through "NBC_Set" (the magnet
// is switched there as the last request asked) and "NBC_State" (the magnet is
// read back and the clutch state announced), and keeps the shaft at or below
// MaxSpeed through "NBC_Set" while declutching is enabled. The magnet is the
// nested statechart CMagnetState on "doNbcMagnet". Lives on the clutch's thread.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "nbci/cmsgnbcenabledeclutch.h"
#include "nbci/cmsgnbcsetbastingmagnet.h"
#include "nbci/cmsgnbcsetneedlebarclutch.h"
#include "nbci/cmsgnbcstatechanged.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "umsi/cmsgumspositionsetmaxspeed.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace IOPI {
class IDigitalOutput;
}

namespace NBCOM3 {

class CNeedleBarClutch : public OMReactive,
                         public SERI::IComplexType,
                         public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                         public NBCI::CMsgNBCStateChanged::CMsgNBCStateChangedSender,
                         public NBCI::CMsgNBCSetNeedleBarClutch::CMsgNBCSetNeedleBarClutchReceiver,
                         public NBCI::CMsgNBCEnableDeclutch::CMsgNBCEnableDeclutchReceiver,
                         public UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedSender,
                         public NBCI::CMsgNBCSetBastingMagnet::CMsgNBCSetBastingMagnetReceiver {
public:
    // The magnet on "doNbcMagnet": never on longer than kMaxOnTimeMs after it
    // was last switched on; the first reading within kSettleTimeMs of a switch
    // reports the switch as not yet done.
    class CMagnetState : public OMReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
    public:
        static constexpr const char* kOutput = "doNbcMagnet";
        static constexpr int32_t kSettleTimeMs = 8;
        static constexpr int32_t kMaxOnTimeMs = 6000;
        using Clock = uint64_t (*)();  // monotonic microseconds

        // Fatal when "doNbcMagnet" is missing or not a digital output.
        explicit CMagnetState(OMThread* thread);
        ~CMagnetState() override;
        // Stops and starts the output, then confirms.
        void initialize(SYMI::CConfirmationTokenPtr token);
        void toMagnetOn();
        void toMagnetOff();
        bool isMagnetized();
        bool isOn() const { return magnetOn_; }
        void onMsgTimer(const MSGI::CMsgTimer& message) override;

        // Tests only: the time source of the settle time.
        static void setClockForTest(Clock clock);

    private:
        void switchOn();
        void switchOff();

        bool magnetOn_ = false;
        bool switchPending_ = false;
        uint64_t switchTimeUs_ = 0;
        IOPI::IDigitalOutput* output_ = nullptr;
        OMStatechartOf<CMagnetState> chart_{this, "CMagnetState"};
    };

    static constexpr const char* kClassName = "NBCOM3_NeedleBarClutch";
    static constexpr const char* kSetWindow = "NBC_Set";
    static constexpr const char* kStateWindow = "NBC_State";

    explicit CNeedleBarClutch(OMThread* thread);
    ~CNeedleBarClutch() override;

    // Creates the magnet statechart on the clutch's thread.
    bool resolveRelations();
    bool readConfiguration() { return true; }
    // The magnet's output, then the two windows.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // The magnet's behaviour, then the clutch's.
    bool start();

    void onMsgNBCEnableDeclutch(const NBCI::CMsgNBCEnableDeclutch& message) override;
    void onMsgNBCSetNeedleBarClutch(const NBCI::CMsgNBCSetNeedleBarClutch& message) override;
    void onMsgNBCSetBastingMagnet(const NBCI::CMsgNBCSetBastingMagnet& message) override;
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    CMagnetState* getMagnet() const { return magnet_.get(); }
    bool isDeclutchRequested() const { return declutchRequested_; }
    // "disable", "Idle" or "Prepare".
    std::string getStateName() const;

private:
    void limitSetWindowSpeed();
    void releaseSetWindowSpeed();
    void switchMagnetForRequest();
    void announceClutchState();
    void announceClutchStateIfAutomatic();
    void announce(bool magnetized);

    int32_t maxSpeed_ = 800;
    int32_t unusedTime_ = 0;  // the three magnet times of the stored form: read and dropped
    bool declutchRequested_ = false;
    uint16_t id_ = 1;
    std::unique_ptr<CMagnetState> magnet_;
    UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender minTimeSender_;
    OMStatechartOf<CNeedleBarClutch> chart_{this, "CNeedleBarClutch"};
};

}  // namespace NBCOM3
