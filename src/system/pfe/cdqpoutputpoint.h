#pragma once
// "DqpOutputPoint": the stitch-regulator foot on its UART line, in application
// mode (measuring) and boot-loader mode (firmware download; pages are kept
// only to be read back). Inputs "Connected", "PositionX"/"PositionY" (the
// fabric position in machine units), "ResolutionX"/"ResolutionY" and
// "Behavior" (bound, unused). Its value is the foot's LED. While measuring it
// sends a frame 's', dx, dy every 10 ms from a message timer on the thread
// that made it. A stop ends the measurement; received bytes stay.
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "msgi/cmsgtimer.h"
#include "pfe/cuartoutputpoint.h"

namespace PFE {

class CDqpOutputPoint : public CUartOutputPoint::CStreamWriter,
                        public CUartOutputPoint::CStreamReader,
                        public CUartOutputPoint,
                        public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr const char* kDeviceName = "DQP_FOOT";
    static constexpr uint32_t kFramePeriodMs = 10;
    // Words per boot-loader page.
    static constexpr uint8_t kPageSize = 0x20;
    // The foot's whole program memory: the page buffer never grows beyond it.
    static constexpr size_t kProgramMemory = 0x8000;

    CDqpOutputPoint();
    ~CDqpOutputPoint() override;
    const char* getTypeName() const override { return "DqpOutputPoint"; }
    void bindInputs() override;
    double evaluate() override { return led_; }
    void onWritten(int32_t count) override;
    // The stream's reset (a stop of the point) and the network's: both end the
    // measurement and drop a pending read; received bytes stay.
    void reset() override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    // The foot starts in boot-loader mode; shared by every instance.
    static void resetModes();

private:
    void handleConnected(const std::string& command);
    void handleDisconnected(const std::string& command);
    void handleBoot(const std::string& command);
    void computeIncrements();
    void setLed(bool on);
    void startMeasuring();
    void stopMeasuring();
    void say(const std::string& text) const;
    void answer(const std::string& bytes) { deliver(bytes.data(), static_cast<int32_t>(bytes.size())); }

    CExpression* connected_ = nullptr;
    CExpression* positionX_ = nullptr;
    CExpression* positionY_ = nullptr;
    CExpression* resolutionX_ = nullptr;
    CExpression* resolutionY_ = nullptr;
    CExpression* behavior_ = nullptr;
    int32_t dx_ = 0;
    int32_t dy_ = 0;
    // The first increments are taken against the position then: 0.
    float lastX_ = NAN;
    float lastY_ = NAN;
    double led_ = 0.0;
    std::recursive_mutex measureLock_;
    bool measuring_ = false;
    std::vector<uint8_t> pages_;

    static inline bool applicationMode_ = false;
    static inline uint16_t address_ = 0;
    static inline size_t readBack_ = 0;
    static inline bool pageWritten_ = false;
};

}  // namespace PFE
