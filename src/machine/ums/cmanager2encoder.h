#pragma once
// Base of the configured windows and triggers: a named arc of encoder
// positions (a trigger: one edge) that tells its callbacks when the shaft
// enters and leaves it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "seri/icomplextype.h"

namespace UMS {

class CMinTimeCB;
class CWindowCB;
class CWindowEncoderManager;

class CManager2Encoder : public SERI::IComplexType {
public:
    static constexpr uint32_t kNoLimit = 2147483647u;

    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Called by the manager at initialisation with the window's key.
    virtual void init(CWindowEncoderManager* manager, const std::string& name) = 0;
    virtual bool isInWindow() const { return inWindow_; }
    virtual uint32_t getMaxSpeed() const { return kNoLimit; }
    virtual uint32_t getWindowTimeUs(uint32_t) const { return 0; }
    virtual uint32_t getDefaultReactionTimeUs() const { return 0; }
    virtual bool getUseBrake() const { return useBrake_; }
    // One crossing of a watched edge (or the synchronisation).
    virtual void onEdge(int32_t edge, bool forward) = 0;
    virtual void addCallback(CWindowCB* callback, bool notifyNow) = 0;
    virtual void setMaxSpeed(uint32_t, bool) {}
    virtual void setMinWindowTime(uint32_t, bool, bool) {}
    virtual bool removeCallback(CWindowCB* callback) = 0;

    // The object's own name, on the class itself; through the base its
    // class's name (IComplexType::getName).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    const std::string& getName() const { return name_; }
#pragma GCC diagnostic pop
    uint32_t getStart() const { return start_; }
    uint32_t getStop() const { return stop_; }
    uint32_t getSize() const { return size_; }
    uint32_t getMinTimeUs() const { return minTimeUs_; }
    bool isActive() const { return active_; }
    size_t getCallbackCount() const { return callbacks_.size(); }
    void setHandle(void* handle) { handle_ = handle; }
    void setMinTimeCB(CMinTimeCB* callback) { minTimeCB_ = callback; }

    // Every registered callback, in registration order.
    void notifyCallbacks(bool inWindow, int32_t direction);

protected:
    bool inWindow_ = false;
    uint32_t speedLimit_ = 0xFFFFFFFFu;
    uint32_t minTimeUs_ = 0;
    uint16_t id_ = 1;
    uint32_t reportedTimeUs_ = 0;
    bool active_ = false;
    uint32_t start_ = 0;
    uint32_t stop_ = 0;
    bool useBrake_ = false;
    std::string name_;
    uint32_t size_ = 0;
    void* handle_ = nullptr;
    CMinTimeCB* minTimeCB_ = nullptr;
    std::vector<std::pair<CWindowCB*, bool>> callbacks_;
};

}  // namespace UMS
