#pragma once
// Measures the shaft speed in rpm from the encoder position and the entries
// into the window "MMP_SpeedMeasuring", every measuring time (counted in
// 200 ms timer periods), and hands each accepted speed to its callback.
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "ums/cwindowcb.h"

namespace UMS {

class CManager2Encoder;
class ISpeedMeasureCB;

class CSpeedMeasuring : public OMReactive, public CWindowCB, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr const char* kWindowName = "MMP_SpeedMeasuring";
    static constexpr uint32_t kTimerPeriodMs = 200;
    static constexpr uint32_t kMaxSpeed = 5000;

    // On the main drive's thread; without the window it measures nothing.
    CSpeedMeasuring(uint32_t measuringTimeMs, ISpeedMeasureCB* callback, OMThread* thread);
    ~CSpeedMeasuring() override;

    bool startBehavior() override;
    void onWindow(const std::string& windowName, bool inWindow, int32_t direction, uint32_t windowTimeUs,
                  void* handle) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    // One measurement over the periods counted since the last one.
    void measure();

    int32_t getLastSpeed() const { return lastSpeed_; }
    int32_t getWindowPasses() const { return passes_; }

private:
    OMStatechartOf<CSpeedMeasuring> chart_{this, "CSpeedMeasuring"};
    int32_t passes_ = 0;
    uint32_t elapsedMs_ = 0;
    uint32_t periods_ = 0;
    int32_t lastDirection_ = 0;
    uint32_t encoderSize_ = 0;
    uint32_t measuringTimeMs_;
    int32_t lastSpeed_ = 0;
    uint64_t lastStampUs_ = 0;
    uint32_t lastPosition_ = 0;
    CManager2Encoder* window_ = nullptr;
    ISpeedMeasureCB* callback_;
};

}  // namespace UMS
