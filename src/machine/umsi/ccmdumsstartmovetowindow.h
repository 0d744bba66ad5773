#pragma once
// "CCmdUMSStartMoveToWindow": starts a move through the session's context and
// succeeds once the drive has taken it up (State 1) or completed it (0).
// "WindowName" "TQX_SSU_SLIDER_POS" runs without target at the slider's share of "Speed".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pari/paramids.h"
#include "umsi/iumscmdcontextcb.h"

namespace UMSI {

class CUMSCmdContext;

class CCmdUMSStartMoveToWindow : public CMDI::ICmd, public IUMSCmdContextCB {
public:
    static constexpr const char* kClassName = "CCmdUMSStartMoveToWindow";
    static constexpr int32_t kSliderId = PARI::TQX_SSU_SLIDER_POS;
    static void registerCreator();
    // The slider's speed: 100 rpm at 0 %, "Speed" at 100 %; a Speed below 100 counts as 100.
    static uint32_t sliderSpeed(uint32_t speed, int32_t percent);

    ~CCmdUMSStartMoveToWindow() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override;
    void onResult(int32_t state, int32_t reason) override;

private:
    void leaveContext();

    std::string windowName_;
    bool softStop_ = false;
    int32_t direction_ = 0;
    uint32_t rotations_ = 0;
    uint32_t speed_ = 0;
    int32_t timeoutMs_ = 0;
    int32_t id_ = 0;
    CUMSCmdContext* context_ = nullptr;
};

}  // namespace UMSI
