#include "iopi/ccmdiopiicdevicewrite.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iiicdevice.h"
#include "iopi/iopcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/cpackagetrace.h"

namespace IOPI {

namespace {
TCSI::CPackageTrace iicWriteTrace{CCmdIOPIicDeviceWrite::kClassName, TCSI::TL_WARNING};
}  // namespace

void CCmdIOPIicDeviceWrite::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdIOPIicDeviceWrite(); });
}

void CCmdIOPIicDeviceWrite::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "IicDeviceName", deviceName_);
    SERI::addAttribute(context, "StartAddress", startAddress_);
    SERI::addAttribute(context, "AsciiData", asciiData_);
}

void CCmdIOPIicDeviceWrite::execute() {
    iicWriteTrace(TCSI::TL_ERROR, "CCmdIOPIicDeviceWrite is not officially supported! ");
    lookUpPoint(deviceName_, point_);
    waitFor(kTimeoutMs);
    // The address is the device's signed offset: one beyond its range is refused there.
    if (point_ != nullptr)
        point_->write(static_cast<int32_t>(startAddress_), asciiData_.data(), static_cast<int32_t>(asciiData_.size()),
                      this);
}

void CCmdIOPIicDeviceWrite::onError(int32_t code) {
    iicWriteTrace(TCSI::TL_ERROR, "IicDevice error: " + std::to_string(code));
}

void CCmdIOPIicDeviceWrite::onWriteDone() {
    iicWriteTrace(TCSI::TL_INFO, "Data sent " + asciiData_);
    if (isRunning()) succeed();
}

}  // namespace IOPI
