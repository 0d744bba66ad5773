#include "iopi/ccmdiopiicdeviceread.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iiicdevice.h"
#include "iopi/iopcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/cpackagetrace.h"

namespace IOPI {

namespace {
TCSI::CPackageTrace iicReadTrace{CCmdIOPIicDeviceRead::kClassName, TCSI::TL_WARNING};
}  // namespace

void CCmdIOPIicDeviceRead::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdIOPIicDeviceRead(); });
}

void CCmdIOPIicDeviceRead::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "IicDeviceName", deviceName_);
    SERI::addAttribute(context, "StartAddress", startAddress_);
}

void CCmdIOPIicDeviceRead::execute() {
    iicReadTrace(TCSI::TL_ERROR, "CCmdIOPIicDeviceRead is not officially supported! ");
    lookUpPoint(deviceName_, point_);
    waitFor(kTimeoutMs);
    if (point_ == nullptr) return;
    if (!buffer_) buffer_ = std::make_unique<char>(0);
    point_->read(static_cast<int32_t>(startAddress_), buffer_.get(), 1, this);
}

void CCmdIOPIicDeviceRead::onError(int32_t code) {
    iicReadTrace(TCSI::TL_ERROR, "IicDevice error: " + std::to_string(code));
}

void CCmdIOPIicDeviceRead::onReadDone() {
    if (buffer_)
        iicReadTrace(TCSI::TL_INFO,
                     "Data received: " + std::to_string(static_cast<unsigned>(static_cast<unsigned char>(*buffer_))));
    if (isRunning()) succeed();
}

}  // namespace IOPI
