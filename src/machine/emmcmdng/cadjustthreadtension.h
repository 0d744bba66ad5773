#pragma once
// The thread-tension adjuster: applies planned tensions (capped before the
// offset) and raises the tension by a factor at the start of embroidering
// until enough standing hoop reports arrived or the drive stopped.
#include <cstdint>

#include "ebyi/cmsgebyhoopstatus.h"
#include "emmcmd/iadjustthreadtension.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "pari/cmsgparchangeparameter.h"
#include "umsi/cmsgumsdrivestate.h"

namespace EMMCmdNG {

class CAdjustThreadTension : public OMReactive,
                             public EMMCmd::IAdjustThreadTension,
                             public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver,
                             public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    // The statechart runs on thread; the receivers belong to the creating thread.
    explicit CAdjustThreadTension(OMThread* thread);
    ~CAdjustThreadTension() override;

    void onMsgEBYIncreaseThreadTensionOnEbyStart(const EBYI::CMsgEBYIncreaseThreadTensionOnEbyStart& message) override;
    void start(SYMI::CConfirmationTokenPtr token) override;
    void setTension(double tension) override;
    void describeAttributes(SERI::ISerContext& context) override;

    void onMsgEBYHoopStatus(const EBYI::CMsgEBYHoopStatus& message) override;
    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) override;

    double computeTension() const;
    void increaseTension();
    void restoreTension();
    void applyTension(double tension);

    // Triggered operations: the event is handed to the statechart at once; one
    // generated before the statechart started is dropped.
    void toEMMDriveStopped();
    void toEMMIncreaseTension();
    void toEMMRestoreTension();
    void toEMMSetTension(double tension);

    bool isRaised() const;
    double getLastSetTension() const { return lastSetTension_; }
    int32_t getStandStillCount() const { return standStillCount_; }

    double maxTension = 0.0;
    int32_t modificationCount = 0;
    double modificationFactor = 1.0;
    bool modifyOnStart = false;

private:
    void sendTension(double tension);
    void attachReceivers(bool attach);
    bool deliver(IExfEvent& event, const char* name);

    double lastSetTension_ = 1.0;
    double currentFactor_ = 1.0;
    int32_t standStillCount_ = 0;
    OMStatechartOf<CAdjustThreadTension> chart_{this, "CAdjustThreadTension"};
};

}  // namespace EMMCmdNG
