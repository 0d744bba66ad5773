#pragma once
// Counts stitches and minutes of power-on and working time per operating area
// (sewing, embroidery, stitch regulator), keeps them in the EEPROM and
// publishes them, with the stitch counts since the last lubrication and
// maintenance, as parameters.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pdoi/ipowerdowncb.h"
#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace MAC {

class CMachineObserver : public OMReactive,
                         public PDOI::IPowerDownCB,
                         public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                         public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                         public SERI::IComplexType {
public:
    enum EState { Idle, stopped, running, Deinitialized };

    struct CCounterRecord {
        int32_t stitches = 0;
        int32_t powerOnMinutes = 0;
        int32_t workingMinutes = 0;
    };
    enum EArea { TOTAL, SEWING, EMBROIDERY, STITCH_REGULATOR, AREA_COUNT };

    static constexpr const char* kClassName = "MAC_CMachineObserver";
    static constexpr const char* kWindowName = "MAC_Stitchcounter";
    static constexpr int32_t kMinuteMs = 60000;
    static constexpr uint32_t kLubricationWord = 12;
    static constexpr uint32_t kMaintenanceWord = 11;

    // Built on the machine controller's thread (null is fatal).
    explicit CMachineObserver(OMThread* thread);
    // Only before the start or after the end of the statechart (fatal otherwise).
    ~CMachineObserver() override;

    // Asks for the power-down observer's manager; true.
    bool resolveRelations();
    // Loads the configuration and, with an EEPROM, the counters and references.
    bool readConfiguration();
    // Starts the statechart, joins the counting window and the power-down list.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // Chooses the area that counts in the run mode (none for other run modes).
    void selectModeCounters(int32_t runMode);
    // Ends the statechart on its own thread; the token share goes with it.
    void deinitialize(SYMI::CConfirmationTokenPtr token);

    // Sewing + half the embroidery + half the stitch-regulator stitches.
    int32_t getWeightedStitches() const;
    // Writes the counters block (with an EEPROM); any thread.
    void storeCounters();
    void publishCounters();

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(Idle)); }
    CCounterRecord getRecord(EArea area) const;
    int32_t getLubricationReference() const;
    int32_t getMaintenanceReference() const;
    bool isStoreCountersAtPowerDown() const { return storeAtPowerDown_; }

    // IPowerDownCB
    uint32_t getPriority() const override { return 5; }
    OMThread* getThread() const override { return OMReactive::getThread(); }
    void onPowerDown() override { storeCounters(); }

    // Messages
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;
    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) override;
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;

    // IComplexType: "StoreCountersAtPowerdown".
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

private:
    void leaveWorking();
    void countMinute();
    void storeIfMoreThanFive();
    void storeIfCounted();
    void storeAndPublish();
    void updateWorkingTime();
    void updateStitchTotal();
    void readCounters();
    void resetReferences();
    int32_t weightedLocked() const;
    void publish(int32_t id, int32_t value);

    bool storeAtPowerDown_ = true;
    bool powerDownRegistered_ = false;
    // The records are shared with the main drive's thread (stitches) and the
    // power-down observer's thread (store).
    mutable std::mutex lock_;
    CCounterRecord records_[AREA_COUNT];
    int32_t current_ = -1;  // area of the run mode, -1 for none
    int32_t lubricationReference_ = 0;
    int32_t maintenanceReference_ = 0;
    bool running_ = false;
    int32_t minutesSinceStore_ = 0;
    OMStatechartOf<CMachineObserver> chart_{this, "CMachineObserver"};
};

}  // namespace MAC
