#pragma once
// Publishes the measured shaft speed as TQX_CURRENT_SPEED whenever it moved
// by more than 2 rpm or fell to 0 (and once with 0 when started); the
// observable shows every measured value.
#include <cstdint>
#include <memory>

#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "tcsi/cobservablelong.h"
#include "ums/ispeedmeasurecb.h"

class OMThread;

namespace UMS {

class CSpeedMeasuring;

class CSpeedMsgHandler : public ISpeedMeasureCB, public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr uint16_t kCurrentSpeedId = PARI::TQX_CURRENT_SPEED;
    static constexpr uint32_t kMeasuringTimeMs = 500;
    static constexpr int32_t kHysteresisRpm = 2;

    explicit CSpeedMsgHandler(OMThread* thread);
    ~CSpeedMsgHandler() override;

    // Makes the speed measuring and publishes the last speed (0).
    void start();
    void onSpeed(int32_t rpm) override;

    int32_t getLastPublished() const { return last_; }
    CSpeedMeasuring* getSpeedMeasuring() const { return measuring_.get(); }

private:
    void publish();

    int32_t last_ = 0;
    OMThread* thread_;
    TCSI::CObservableLong observable_;
    std::unique_ptr<CSpeedMeasuring> measuring_;
};

}  // namespace UMS
