#include "ucswin32/cucswin32mgr.h"

#include <cstdlib>
#include <string>

#include "fatal/assertionfailed.h"
#include "ucswin32/ccommunicationchanneltcpip.h"

namespace UCSWin32 {

namespace {
CUCSWin32MGR* gInstance = nullptr;

// The setting "address" or "address:port" (port 0: an ephemeral one, for a
// program started by a test); neither: 127.0.0.1 and 58099.
void listenAt(std::string& address, uint16_t& port) {
    address = CCommunicationChannelTcpIp::kDefaultAddress;
    port = CUCSWin32MGR::kPort;
    const char* setting = std::getenv(CUCSWin32MGR::kAddressVariable);
    if (setting == nullptr || *setting == '\0') return;
    address = setting;
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos) return;
    const std::string digits = address.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return;
    const unsigned long value = std::stoul(digits);
    if (value > 65535) return;
    port = static_cast<uint16_t>(value);
    address.resize(colon);
}

CCommunicationChannelTcpIp* createChannel() {
    std::string address;
    uint16_t port = 0;
    listenAt(address, port);
    return new CCommunicationChannelTcpIp(CUCSWin32MGR::kChannelName, port, address);
}
}  // namespace

CUCSWin32MGR::CUCSWin32MGR() : channel_(createChannel()) { TQX_CHECK(channel_ != nullptr); }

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
