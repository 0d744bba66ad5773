#include "sddi/csynchronizedgetdevicecatalog.h"

#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "sddi/ilogicdeviceprovider.h"

namespace SDDI {

CSynchronizedGetDeviceCatalog::CSynchronizedGetDeviceCatalog() : flag_(OMOSFactory::instance()->createEventFlag()) {}

CSynchronizedGetDeviceCatalog::~CSynchronizedGetDeviceCatalog() { delete flag_; }

PCC::FolderPtr CSynchronizedGetDeviceCatalog::getCatalog(ILogicDeviceProvider* provider) {
    flag_->reset();
    // The provider answers inside the call.
    provider->openCatalog(this);
    flag_->wait(-1);
    return folder_;
}

void CSynchronizedGetDeviceCatalog::logicDeviceError() { flag_->signal(); }

void CSynchronizedGetDeviceCatalog::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) {
    folder_ = folder;
    flag_->signal();
}

}  // namespace SDDI
