#pragma once
// One encoder edge: the only thing that switches the position point's event
// for the edge, and the bridge that moves a crossing from the point's context
// onto the main drive's thread, where the watching windows are told.
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/omreactive.h"
#include "ums/umsevents.h"

namespace IOPI {
class IDigitalOutput;
}

namespace UMS {

class CManager2Encoder;
class CWindowEncoderManager;

class CEncoder2Window : public OMReactive {
public:
    // Bound to thread; the framework's main thread is fatal.
    CEncoder2Window(int32_t edge, CWindowEncoderManager* manager, OMThread* thread);
    ~CEncoder2Window() override;

    // In the point's context: stamps and queues the preallocated event; nothing else.
    void onEdge(bool forward);
    // Adds (or removes) a window; the edge's event is switched on while one watches. A window
    // added is told only of the crossings made after it: one still queued from before is part of
    // the position the window reads as it registers.
    void subscribe(CManager2Encoder* window, bool add);
    int takeEvent(IExfEvent* event) override;
    bool startBehavior() override;

    int32_t getEdge() const { return edge_; }
    bool isInterruptEnabled() const { return interruptEnabled_.load(std::memory_order_acquire); }
    void setProbe(IOPI::IDigitalOutput* probe) { probe_ = probe; }

private:
    int32_t edge_;
    evUMSEncoder* forward_;
    evUMSEncoder* backward_;
    std::atomic<uint64_t> posted_{0};  // crossings queued, counted in the point's context
    uint64_t taken_ = 0;               // crossings taken on the drive's thread
    // Each window with the count of crossings queued before it was added.
    std::vector<std::pair<CManager2Encoder*, uint64_t>> windows_;
    std::atomic<bool> interruptEnabled_{false};
    CWindowEncoderManager* manager_;
    IOPI::IDigitalOutput* probe_ = nullptr;
};

}  // namespace UMS
