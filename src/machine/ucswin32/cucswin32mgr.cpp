/*
 * Holds the one manager instance and, through it, the host channel. Creating the instance reads
 * the environment setting and builds the channel; destroying it deletes the channel. getInstance
 * returns null before the first creation.
 */
#include "ucswin32/cucswin32mgr.h"

#include <cstdlib>
#include <string>

#include "fatal/assertionfailed.h"
#include "ucswin32/ccommunicationchanneltcpip.h"
#include "ucswin32/chostaddress.h"

namespace UCSWin32 {

namespace {
CUCSWin32MGR* gInstance = nullptr;

// The setting "address" or "address:port" (port 0: an ephemeral one, for a
// program started by a test); none: 127.0.0.1 and 58099.
CCommunicationChannelTcpIp* createChannel() {
    const char* setting = std::getenv(CUCSWin32MGR::kAddressVariable);
    // An empty variable counts as unset; parse would otherwise record its empty address as a fault
    // and the channel would not listen.
    const CHostAddress place = setting == nullptr || *setting == '\0'
                                   ? CHostAddress(CCommunicationChannelTcpIp::kDefaultAddress, CUCSWin32MGR::kPort)
                                   : CHostAddress::parse(setting, CUCSWin32MGR::kPort);
    return new CCommunicationChannelTcpIp(CUCSWin32MGR::kChannelName, place);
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
    // Clearing the pointer lets createInstance pass its check again.
    gInstance = nullptr;
}

CUCSWin32MGR* CUCSWin32MGR::getInstance() { return gInstance; }

}  // namespace UCSWin32
