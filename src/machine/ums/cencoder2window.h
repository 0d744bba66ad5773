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
    // Adds (or removes) a window; the edge's event is switched on while one watches.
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
    std::vector<std::pair<CManager2Encoder*, bool>> windows_;
    std::atomic<bool> interruptEnabled_{false};
    CWindowEncoderManager* manager_;
    IOPI::IDigitalOutput* probe_ = nullptr;
};

}  // namespace UMS
