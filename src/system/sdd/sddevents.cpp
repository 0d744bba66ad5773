#include "sdd/sddevents.h"

#include "sddi/idevicenotificationcb.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "sddi/ilogicdeviceprovider.h"

namespace SDD {

CSddRequest::~CSddRequest() {
    if (!served && client != nullptr) client->logicDeviceError();
}

CSddNotificationRequest::~CSddNotificationRequest() {
    if (served || callback == nullptr || !answersDevice) return;
    callback->deviceNotificationReceiveDevice(nullptr);
}

CSddProviderEvent::~CSddProviderEvent() {
    if (provider != nullptr) provider->release();
}

void CSddProviderEvent::setProvider(SDDI::ILogicDeviceProvider* p) {
    if (p != nullptr) p->addRef();
    if (provider != nullptr) provider->release();
    provider = p;
}

}  // namespace SDD
