#pragma once
// The package singleton of the host channel: it creates the channel
// "comHostViaTcpIp" on port 58099, listening on 127.0.0.1 or on the address
// (and port, as "address:port") that the environment variable TQX_HOST_ADDRESS names.
#include <cstdint>

namespace UCSWin32 {

class CCommunicationChannelTcpIp;

class CUCSWin32MGR {
public:
    static constexpr const char* kChannelName = "comHostViaTcpIp";
    static constexpr uint16_t kPort = 58099;
    static constexpr const char* kAddressVariable = "TQX_HOST_ADDRESS";

    // Fatal when the instance exists.
    static void createInstance();
    // Fatal when none exists; deletes the channel with it.
    static void destroyInstance();
    static CUCSWin32MGR* getInstance();

    CCommunicationChannelTcpIp* getChannel() const { return channel_; }

private:
    CUCSWin32MGR();
    ~CUCSWin32MGR();
    CUCSWin32MGR(const CUCSWin32MGR&) = delete;
    CUCSWin32MGR& operator=(const CUCSWin32MGR&) = delete;

    CCommunicationChannelTcpIp* channel_;
};

}  // namespace UCSWin32
