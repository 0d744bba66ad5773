/*
 * Looks up a UART, starts it, hands it settings with the new baud rate and stops it again, all
 * within execute. No device is kept between executions, so a changed name takes effect at the next
 * one.
 */
#include "iopi/ccmdiopuartdevicesetbaudrate.h"

#include "cmdi/icmdfactory.h"
#include "iopi/cuartsettings.h"
#include "iopi/iiopointmgr.h"
#include "iopi/iuartdevice.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPUartDeviceSetBaudrate::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPUartDeviceSetBaudrate(); });
}

void CCmdIOPUartDeviceSetBaudrate::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "UartDeviceName", deviceName_);
    SERI::addAttribute(context, "Baudrate", baudrate_);
}

void CCmdIOPUartDeviceSetBaudrate::execute() {
    CUartSettings settings;
    IIOPointMGR* manager = IIOPointMGR::getInstance();
    IUartDevice* point = manager != nullptr ? IUartDevice::fromIOPoint(manager->getIOPoint(deviceName_)) : nullptr;
    if (point != nullptr) {
        point->initialize();
        point->start();
    }
    settings.setBaudrate(static_cast<uint32_t>(baudrate_));
    // Stays false without a device, so a missing point and refused settings end in the same fail.
    bool result = false;
    if (point != nullptr) {
        result = point->setSettings(settings);
        // The device is stopped whether or not it took the settings; only the answer of
        // setSettings decides the result.
        point->stop();
    }
    if (result)
        succeed();
    else
        fail();
}

}  // namespace IOPI
