#pragma once
// "UMS_CBrakeObserver": adds up the brake-on time over a sliding window of
// seconds and blocks the main drive ("Brake OverHeat") while the sum exceeds
// its limit; every drive state raises the block again while it lasts.
#include <cstdint>
#include <vector>

#include "msgi/cmsgtimer.h"
#include "seri/icomplextype.h"
#include "tcsi/cobservablelong.h"
#include "umsi/cmsgumsdrivestate.h"

namespace UMS {

class CBrakeObserver : public MSGI::CMsgTimer::CMsgTimerReceiver,
                       public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                       public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "UMS_CBrakeObserver";
    static constexpr int32_t kSlots = 1000;

    // Starts evaluating every second at once.
    CBrakeObserver();
    ~CBrakeObserver() override;

    void addBrakeTime(int32_t ms) { ring_[index_] += ms; }
    // The once-per-second evaluation.
    void evaluate();
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) override;

    bool isOverheated() const { return overheat_; }
    int32_t getObservingTimeS() const { return observingTimeS_; }

    const char* getClassName() override { return kClassName; }
    // Reading clamps "ObservingTimeS" to 1..1000 (with a warning).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

private:
    void raiseOverheat();

    int32_t maxBrakeTimeMs_ = 30000;
    int32_t observingTimeS_ = 1000;
    bool log_ = false;
    std::vector<int32_t> ring_;
    int32_t index_ = 0;
    TCSI::CObservableLong brakeTime_;
    bool overheat_ = false;
};

}  // namespace UMS
