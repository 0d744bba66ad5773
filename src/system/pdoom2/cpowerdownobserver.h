#pragma once
// Watches the power-down detection input and, when it fires, tells every
// registered callback in ascending order of its power-down priority, once per run.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "framework/omcomponentstate.h"
#include "framework/omleafstate.h"
#include "framework/omorstate.h"
#include "framework/omreactive.h"
#include "iopi/iinterruptcb.h"
#include "pdoi/ipowerdownobserver.h"
#include "symi/cconfirmationtoken.h"

namespace IOPI {
class IDigitalInput;
}

namespace PDOOM2 {

class CPowerDownObserver : public OMReactive, public PDOI::IPowerDownObserver, public IOPI::IInterruptCB {
public:
    // The state objects of the statechart.
    class CPowerDownObserver_ROOT : public OMComponentState {
    public:
        explicit CPowerDownObserver_ROOT(CPowerDownObserver* observer) : observer_(observer) {}
        void enterDefault() override;

    private:
        CPowerDownObserver* observer_;
    };

    class CPowerDownObserver_Idle : public OMOrState {
    public:
        CPowerDownObserver_Idle(CPowerDownObserver* observer, OMState* parent)
            : OMOrState(parent), observer_(observer) {}
        void enterDefault() override;
        int handleTrigger() override;

    private:
        CPowerDownObserver* observer_;
    };

    class CPowerDownObserver_Start : public OMLeafState {
    public:
        CPowerDownObserver_Start(CPowerDownObserver* observer, OMState* parent, OMComponentState* root)
            : OMLeafState(parent, root), observer_(observer) {}
        int handleTrigger() override;

    private:
        CPowerDownObserver* observer_;
    };

    class CPowerDownObserver_Working : public OMLeafState {
    public:
        CPowerDownObserver_Working(CPowerDownObserver* observer, OMState* parent, OMComponentState* root)
            : OMLeafState(parent, root), observer_(observer) {}
        int handleTrigger() override;

    private:
        CPowerDownObserver* observer_;
    };

    class CPowerDownObserver_Powerdown : public OMLeafState {
    public:
        CPowerDownObserver_Powerdown(CPowerDownObserver* observer, OMComponentState* root)
            : OMLeafState(root, root), observer_(observer) {}
        void enterState() override;
        int handleTrigger() override;

    private:
        CPowerDownObserver* observer_;
    };

    class CPowerDownObserver_Deinitialized : public OMLeafState {
    public:
        explicit CPowerDownObserver_Deinitialized(OMComponentState* root) : OMLeafState(root, root) {}
    };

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

protected:
    // Asks for the thread's priority level. The system keeps the thread's level
    // when level is not one of its levels (-15, -2 to 2, 15).
    virtual void requestThreadLevel(OMThread* thread, int32_t level);

private:
    friend class CPowerDownObserver_Idle;
    friend class CPowerDownObserver_Working;
    friend class CPowerDownObserver_Powerdown;

    void queue(IExfEvent* event);
    void addCallback(PDOI::IPowerDownCB* callback);
    void deInitializeInput(SYMI::CConfirmationToken* token);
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
    std::atomic<bool> powerDownQueued_{false};

    CPowerDownObserver_ROOT* root_;
    CPowerDownObserver_Idle* idle_;
    CPowerDownObserver_Start* start_;
    CPowerDownObserver_Working* working_;
    CPowerDownObserver_Powerdown* powerdown_;
    CPowerDownObserver_Deinitialized* deinitialized_;
};

}  // namespace PDOOM2
