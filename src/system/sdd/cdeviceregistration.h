#pragma once
// Keeps one device automaton per device name and the notification callbacks,
// on the storage-device thread.
#include <string>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "sdd/sddevents.h"

namespace SDDI {
class CDeviceEnumerator;
}

namespace SDD {

class CDeviceAutomaton;

class CDeviceRegistration : public OMReactive {
public:
    explicit CDeviceRegistration(OMThread* thread);
    ~CDeviceRegistration() override;

    virtual void getKnownDevices(SDDI::IDeviceNotificationCB* callback);
    virtual void registerNotificationCB(SDDI::IDeviceNotificationCB* callback);
    virtual void unregisterNotificationCB(SDDI::IDeviceNotificationCB* callback);
    void getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback);
    void registerDevice(SDDI::ILogicDeviceProvider* provider, bool registering);

    // For the owner's teardown and the tests: the automata in creation order.
    const std::vector<CDeviceAutomaton*>& getAutomata() const { return automata_; }

private:
    SDDI::CDeviceEnumerator* makeDeviceList() const;
    CDeviceAutomaton* find(const std::string& name) const;
    void onKnownDevices(evSDDgetKnownDevices& e);
    void onRegisterNotification(evSDDregisterNotificationCB& e);
    void onUnregisterNotification(evSDDunregisterNotificationCB& e);
    void onGetDeviceByName(evSDDgetDeviceByName& e);
    void onRegisterDevice(evSDDRegisterDevice& e);

    std::vector<CDeviceAutomaton*> automata_;
    std::vector<SDDI::IDeviceNotificationCB*> callbacks_;
    OMStatechartOf<CDeviceRegistration> chart_{this, "CDeviceRegistration"};
};

}  // namespace SDD
