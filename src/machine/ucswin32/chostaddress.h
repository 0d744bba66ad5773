#pragma once
// Where the host channel listens: an IPv4 address and a TCP port, from a
// setting "address" or "address:port". A setting that names no IPv4 address,
// or a port that is no number from 0 to 65535, keeps its fault for the channel
// to report when it sets up its listener.
#include <cstdint>
#include <string>

namespace UCSWin32 {

class CHostAddress {
public:
    // The address and the port as they are (port 0: an ephemeral one).
    CHostAddress(const std::string& address, uint16_t port);
    // "address" listens on defaultPort; "address:port" on the port of decimal
    // digits after the last colon.
    static CHostAddress parse(const std::string& setting, uint16_t defaultPort);

    const std::string& getAddress() const { return address_; }
    uint16_t getPort() const { return port_; }
    // "address:port" as the setting gave them, for messages.
    const std::string& getText() const { return text_; }
    // Why nothing can listen there; empty when an IPv4 address and a port are named.
    const std::string& getFault() const { return fault_; }

private:
    CHostAddress() = default;

    std::string address_;
    uint16_t port_ = 0;
    std::string text_;
    std::string fault_;
};

}  // namespace UCSWin32
