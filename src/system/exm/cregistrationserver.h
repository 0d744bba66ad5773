#pragma once
// The exception manager's reactive part on the manager's thread: it keeps the
// handler list, forwards each exception to the handlers, announces serious
// ones on the bus, raises the memory exceptions and drains the trace at most
// once per 500 ms.
#include <atomic>
#include <vector>

#include "exm/exmevents.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"

namespace EXM {

class CRegistrationServer : public OMReactive {
public:
    static constexpr int32_t kDrainThrottleMs = 500;

    explicit CRegistrationServer(OMThread* thread);
    ~CRegistrationServer() override;

    void setBusAvailable(bool available) { busAvailable_.store(available); }
    bool isBusAvailable() const { return busAvailable_.load(); }

    // Read on the server's thread.
    const std::vector<EXMI::IExceptionHandler*>& getHandlers() const { return handlers_; }
    bool isWorking() const { return working_->isActive(); }
    bool isDraining() const { return draining_->isActive(); }
    bool isEnded() const { return ended_->isActive(); }

private:
    void propagate(evEXMPropagate& event);
    void addHandler(EXMI::IExceptionHandler* handler);
    void removeHandler(EXMI::IExceptionHandler* handler);
    void raiseMemoryException(bool outOfMemory);
    void drainTrace();

    std::atomic<bool> busAvailable_{false};
    std::vector<EXMI::IExceptionHandler*> handlers_;

    // ROOT: Working (noDrainTrace, drainingTrace) and the final state "state_2".
    OMStatechartOf<CRegistrationServer> chart_{this, "CRegistrationServer"};
    OMChartState* working_;
    OMChartState* draining_;
    OMChartState* ended_;
};

}  // namespace EXM
