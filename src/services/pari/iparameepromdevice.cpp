#include "pari/iparameepromdevice.h"

#include <atomic>

namespace PARI {

namespace {
std::atomic<IParamEEPromDevice*> gDevice{nullptr};
}

void IParamEEPromDevice::setInstance(IParamEEPromDevice* device) { gDevice.store(device); }

IParamEEPromDevice* IParamEEPromDevice::getInstance() { return gDevice.load(); }

}  // namespace PARI
