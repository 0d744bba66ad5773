#pragma once
// "UMS_Window2Encoder": a window from "Start" to "Stop" (inclusive, may wrap
// through 0). It watches its enter edge (Start) and its leave edge (Stop + 1)
// while a callback is registered, and carries the speed limit that follows
// from a minimum time the shaft must spend inside it.
#include "ums/cmanager2encoder.h"

namespace UMS {

class CEncoder2Window;

class CWindow2Encoder : public CManager2Encoder {
public:
    static constexpr const char* kClassName = "UMS_Window2Encoder";

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

    void init(CWindowEncoderManager* manager, const std::string& name) override;
    uint32_t getMaxSpeed() const override { return speedLimit_; }
    uint32_t getWindowTimeUs(uint32_t rpm) const override;
    uint32_t getDefaultReactionTimeUs() const override { return 2300; }
    void onEdge(int32_t edge, bool forward) override;
    void addCallback(CWindowCB* callback, bool notifyNow) override;
    void setMaxSpeed(uint32_t rpm, bool useBrake) override;
    void setMinWindowTime(uint32_t timeUs, bool useBrake, bool givenAsSpeed) override;
    bool removeCallback(CWindowCB* callback) override;

    bool isInside(uint32_t position) const;
    bool isWholeTurn() const { return enterEdge_ == nullptr; }
    // The speed at which the shaft spends the time in the window.
    uint32_t speedForTime(uint32_t timeUs) const;

private:
    CWindowEncoderManager* manager_ = nullptr;
    CEncoder2Window* enterEdge_ = nullptr;
    CEncoder2Window* leaveEdge_ = nullptr;
    uint32_t requestedTimeUs_ = 0;
    bool synchronised_ = true;
    // The state was read from the position at the last registration, after its edges were armed.
    bool decidedAtRegistration_ = false;
};

}  // namespace UMS
