#pragma once
// Watches the power-down detection input and, when it fires, tells every
// registered callback in ascending order of its power-down priority, once per run.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omwaitingevent.h"
#include "iopi/iinterruptcb.h"
#include "pdoi/ipowerdownobserver.h"
#include "symi/cconfirmationtoken.h"

namespace IOPI {
class IDigitalInput;
}

namespace PDOOM2 {

class evPDODeInit;

class CPowerDownObserver : public OMReactive, public PDOI::IPowerDownObserver, public IOPI::IInterruptCB {
public:
    // Looks up "diPowerDownDetection"; fatal without thread, without IO-point
    // manager or without that digital input.
    explicit CPowerDownObserver(OMThread* thread);
    // Fatal once the behaviour has started, unless de-initialised.
    ~CPowerDownObserver() override;

    bool registerPowerDown(PDOI::IPowerDownCB* callback) override;
    bool unregisterPowerDown(PDOI::IPowerDownCB* callback) override;
    // A change of the input, on the input's thread.
    void onInterrupt() override;

    // Starts the behaviour and takes the input into use; false when one of the
    // steps was refused.
    bool initialize();
    // Power-down is watched from now on.
    void start();
    // Lets the input go; a refusal is reported through the token.
    void deInitialize(SYMI::CConfirmationTokenPtr token);

    int takeEvent(IExfEvent* event) override;

    bool isInStart() const { return start_->isActive(); }
    bool isWorking() const { return working_->isActive(); }
    bool isPoweredDown() const { return powerdown_->isActive(); }
    bool isDeinitialized() const { return deinitialized_->isActive(); }
    const OMStatechart& getStatechart() const { return chart_; }

protected:
    // Asks for the thread's priority level. The system keeps the thread's level
    // when level is not one of its levels (-15, -2 to 2, 15).
    virtual void requestThreadLevel(OMThread* thread, int32_t level);

private:
    void addCallback(PDOI::IPowerDownCB* callback);
    void deInitializeInput(evPDODeInit& event);
    void handlePowerDown();

    IOPI::IDigitalInput* input_;
    // The list is changed on the observer's thread, except that an
    // unregistration takes effect before it returns: the caller may delete the
    // callback at once. The lock is held while the callbacks are told.
    std::recursive_mutex callbacksLock_;
    std::vector<PDOI::IPowerDownCB*> callbacks_;
    // Registrations still queued, and those of them withdrawn by an unregistration.
    std::map<PDOI::IPowerDownCB*, int> queuedRegistrations_;
    std::map<PDOI::IPowerDownCB*, int> withdrawnRegistrations_;
    // A power-down event is queued and not yet taken.
    OMWaitingEvent powerDownQueued_;

    OMStatechartOf<CPowerDownObserver> chart_{this, "CPowerDownObserver"};
    OMChartState* start_;
    OMChartState* working_;
    OMChartState* powerdown_;
    OMChartState* deinitialized_;
};

}  // namespace PDOOM2
