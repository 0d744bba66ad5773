#include "adx/ccmdgetdevicelist.h"

#include <cstdio>

#include "adx/adxtrace.h"
#include "adx/cmessage.h"
#include "sddi/cdeviceenumerator.h"
#include "sddi/idevicemgr.h"
#include "sddi/ilogicdevice.h"

namespace ADX {

CCmdGetDeviceList::CCmdGetDeviceList(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("", "") {
    readFields(*request, fieldsLength, [](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        trace(TCSI::TL_WARNING, "Unknown tag in GetDeviceList message: " + tag);
        skip(in, length);
        return true;
    });
}

bool CCmdGetDeviceList::execute() {
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        trace(TCSI::TL_ERROR, "No storage-device manager");
        finish(kNoDevice);
        return true;
    }
    devices->getKnownDevices(client());
    return true;
}

std::string CCmdGetDeviceList::spaceText(double bytes) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", bytes);
    return text;
}

void CCmdGetDeviceList::deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) {
    if (devices == nullptr) {
        finish(0);
        return;
    }
    double designSpace = -1;
    for (auto it = devices->getIterator(); devices->hasNext(it);) {
        SDDI::ILogicDevice* device = devices->next(it);
        if (device != nullptr && device->getName() == "MyDesign") designSpace = device->getFreeSpace();
    }
    for (auto it = devices->getIterator(); devices->hasNext(it);) {
        SDDI::ILogicDevice* device = devices->next(it);
        if (device == nullptr) continue;
        CDevice record{device->getName(), true, {}, {}};
        double freeSpace = record.name == "EmbroideryUserDesigns" ? designSpace : device->getFreeSpace();
        double totalSpace = device->getFreeUserSpace();
        if (freeSpace < 0) {
            record.available = false;
            freeSpace = 0;
        }
        if (totalSpace < 0) {
            record.available = false;
            totalSpace = 0;
        }
        record.freeSpace = spaceText(freeSpace);
        record.totalSpace = spaceText(totalSpace);
        devices_.push_back(record);
    }
    delete devices;
    finish(0);
}

std::string& CCmdGetDeviceList::getResult(std::string& out) {
    const std::size_t fields = CMessage::beginRecord(out, "DeviceList");
    for (const CDevice& device : devices_) {
        const std::size_t nested = CMessage::beginNestedField(out, "Device");
        CMessage::appendField(out, "Name", device.name);
        CMessage::appendField(out, "Available", device.available ? "true" : "false");
        CMessage::appendField(out, "FreeSpace", device.freeSpace);
        CMessage::appendField(out, "TotalSpace", device.totalSpace);
        CMessage::patchLength(out, nested);
    }
    CMessage::patchLength(out, fields);
    return out;
}

}  // namespace ADX
