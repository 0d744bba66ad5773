#include "sddi/cdeviceenumerator.h"

#include "fatal/assertionfailed.h"

namespace SDDI {

CDeviceEnumerator::CDeviceEnumerator(Devices* devices) : devices_(devices) { TQX_CHECK(devices_ != nullptr); }

CDeviceEnumerator::~CDeviceEnumerator() { delete devices_; }

ILogicDevice* CDeviceEnumerator::next(CIterator& it) const {
    if (it >= devices_->size()) return nullptr;
    return (*devices_)[it++];
}

}  // namespace SDDI
