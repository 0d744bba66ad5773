#include "ucswin32/cucswin32mgr.h"

#include <cstdlib>

#include "fatal/assertionfailed.h"
#include "ucswin32/ccommunicationchanneltcpip.h"

namespace UCSWin32 {

namespace {
CUCSWin32MGR* gInstance = nullptr;

const char* listenAddress() {
    const char* address = std::getenv(CUCSWin32MGR::kAddressVariable);
    return address != nullptr && *address != '\0' ? address : CCommunicationChannelTcpIp::kDefaultAddress;
}
}  // namespace

CUCSWin32MGR::CUCSWin32MGR() : channel_(new CCommunicationChannelTcpIp(kChannelName, kPort, listenAddress())) {
    TQX_CHECK(channel_ != nullptr);
}

CUCSWin32MGR::~CUCSWin32MGR() {
    TQX_CHECK(channel_ != nullptr);
    delete channel_;
}

void CUCSWin32MGR::createInstance() {
    TQX_CHECK(gInstance == nullptr);
    gInstance = new CUCSWin32MGR();
}

void CUCSWin32MGR::destroyInstance() {
    TQX_CHECK(gInstance != nullptr);
    delete gInstance;
    gInstance = nullptr;
}

CUCSWin32MGR* CUCSWin32MGR::getInstance() { return gInstance; }

}  // namespace UCSWin32
