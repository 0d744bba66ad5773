#include "sdd/cdeviceregistration.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "framework/omthread.h"
#include "sdd/cdeviceautomaton.h"
#include "sddi/cdeviceenumerator.h"
#include "sddi/idevicenotificationcb.h"
#include "sddi/ilogicdeviceprovider.h"

namespace SDD {

using R = CDeviceRegistration;

CDeviceRegistration::CDeviceRegistration(OMThread* thread) {
    setThread(thread, false);
    auto living = chart_.leaf("living");
    chart_.on<evSDDgetKnownDevices>(living).action(&R::onKnownDevices);
    chart_.on<evSDDregisterNotificationCB>(living).action(&R::onRegisterNotification);
    chart_.on<evSDDunregisterNotificationCB>(living).action(&R::onUnregisterNotification);
    chart_.on<evSDDgetDeviceByName>(living).action(&R::onGetDeviceByName);
    chart_.on<evSDDRegisterDevice>(living).action(&R::onRegisterDevice);
    setRootState(chart_.getRoot());
}

CDeviceRegistration::~CDeviceRegistration() {
    if (OMThread* thread = getThread()) thread->cancelEvents(this);
    for (CDeviceAutomaton* automaton : automata_) delete automaton;
    automata_.clear();
    setRootState(nullptr);
}

void CDeviceRegistration::getKnownDevices(SDDI::IDeviceNotificationCB* callback) {
    auto* e = new evSDDgetKnownDevices;
    e->callback = callback;
    post(e);
}

void CDeviceRegistration::registerNotificationCB(SDDI::IDeviceNotificationCB* callback) {
    auto* e = new evSDDregisterNotificationCB;
    e->callback = callback;
    post(e);
}

void CDeviceRegistration::unregisterNotificationCB(SDDI::IDeviceNotificationCB* callback) {
    auto* e = new evSDDunregisterNotificationCB;
    e->callback = callback;
    post(e);
}

void CDeviceRegistration::getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback) {
    TQX_CHECK(name != nullptr);
    auto* e = new evSDDgetDeviceByName;
    e->name = name;
    e->callback = callback;
    post(e);
}

void CDeviceRegistration::registerDevice(SDDI::ILogicDeviceProvider* provider, bool registering) {
    TQX_CHECK(provider != nullptr);
    auto* e = new evSDDRegisterDevice;
    e->setProvider(provider);
    e->registering = registering;
    post(e);
}

SDDI::CDeviceEnumerator* CDeviceRegistration::makeDeviceList() const {
    auto* devices = new SDDI::CDeviceEnumerator::Devices();
    for (CDeviceAutomaton* automaton : automata_)
        if (automaton->getState() == CDeviceAutomaton::active) devices->push_back(automaton);
    return new SDDI::CDeviceEnumerator(devices);
}

CDeviceAutomaton* CDeviceRegistration::find(const std::string& name) const {
    for (CDeviceAutomaton* automaton : automata_)
        if (automaton->getName() == name) return automaton;
    return nullptr;
}

void CDeviceRegistration::onKnownDevices(evSDDgetKnownDevices& e) {
    e.served = true;
    if (e.callback != nullptr) e.callback->deviceNotificationKnownDevices(makeDeviceList());
}

void CDeviceRegistration::onRegisterNotification(evSDDregisterNotificationCB& e) {
    e.served = true;
    if (e.callback == nullptr) return;
    if (std::find(callbacks_.begin(), callbacks_.end(), e.callback) == callbacks_.end())
        callbacks_.push_back(e.callback);
    e.callback->deviceNotificationKnownDevices(makeDeviceList());
}

void CDeviceRegistration::onUnregisterNotification(evSDDunregisterNotificationCB& e) {
    auto it = std::find(callbacks_.begin(), callbacks_.end(), e.callback);
    if (it != callbacks_.end()) callbacks_.erase(it);
}

void CDeviceRegistration::onGetDeviceByName(evSDDgetDeviceByName& e) {
    e.served = true;
    if (e.callback != nullptr) e.callback->deviceNotificationReceiveDevice(find(e.name));
}

void CDeviceRegistration::onRegisterDevice(evSDDRegisterDevice& e) {
    CDeviceAutomaton* automaton = find(e.provider->getName());
    if (e.registering) {
        if (automaton == nullptr) {
            automaton = new CDeviceAutomaton(e.provider, getThread());
            automata_.push_back(automaton);
        } else if (e.provider->isAvailable()) {
            automaton->activate(e.provider);
        }
    } else if (automaton != nullptr) {
        automaton->passivate(e.provider);
    }
    if (automaton == nullptr) return;
    for (SDDI::IDeviceNotificationCB* callback : callbacks_) {
        if (e.registering)
            callback->deviceNotificationOnActivated(automaton);
        else
            callback->deviceNotificationOnPassivated(automaton);
    }
}

}  // namespace SDD
