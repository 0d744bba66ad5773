#pragma once
// Winds the emulated bobbin: while the winder motor runs and a bobbin is in (fill level above 0)
// the fill level rises by 0.2 every second, up to 1.
#include "msgi/cmsgtimer.h"
#include "uif/cuifmodelcb.h"

namespace UICSim {

class CUICSimModelPFEItem;

class CUICSimBobbinWinder : public UIF::CUIFModelCB, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr uint32_t kPeriodMs = 1000;
    static constexpr float kStep = 0.2f;

    CUICSimBobbinWinder();
    ~CUICSimBobbinWinder() override;

    void modelChanged() override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    bool isWinding() const { return running_; }
    CUICSimModelPFEItem* fillLevel() const { return fillLevel_; }
    CUICSimModelPFEItem* motor() const { return motor_; }

private:
    bool running_ = false;
    CUICSimModelPFEItem* fillLevel_;
    CUICSimModelPFEItem* motor_;
};

}  // namespace UICSim
