#pragma once
// The face of one registered storage device: every request is queued to the
// storage-device thread and answered there; the getters answer at once.
#include "sddi/ilogicdevicerequest.h"

namespace SDDI {

class ILogicDevice : public ILogicDeviceRequest {
public:
    // The observer hears logicDeviceCatalogChanged after each create, delete or
    // change; it is told logicDeviceSuccess once registered.
    virtual void registerObserver(ILogicDeviceClientCB* observer) = 0;
    virtual void unregisterObserver(ILogicDeviceClientCB* observer) = 0;
};

}  // namespace SDDI
