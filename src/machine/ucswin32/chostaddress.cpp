/*
 * Builds a listening place from an address and port or from one setting text, and records a fault
 * as text instead of failing. An address fault takes precedence over a port fault.
 */
#include "ucswin32/chostaddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace UCSWin32 {

namespace {

std::string addressFault(const std::string& address) {
    in_addr parsed{};
    return ::inet_pton(AF_INET, address.c_str(), &parsed) == 1 ? std::string() : "not an IPv4 address";
}

}  // namespace

CHostAddress::CHostAddress(const std::string& address, uint16_t port)
    : address_(address), port_(port), text_(address + ":" + std::to_string(port)), fault_(addressFault(address)) {}

CHostAddress CHostAddress::parse(const std::string& setting, uint16_t defaultPort) {
    const std::size_t colon = setting.rfind(':');
    if (colon == std::string::npos) return CHostAddress(setting, defaultPort);
    CHostAddress place;
    place.address_ = setting.substr(0, colon);
    place.text_ = setting;
    place.fault_ = addressFault(place.address_);
    const std::string digits = setting.substr(colon + 1);
    uint32_t value = 0;
    // A setting that ends in its colon has no digits and so no port.
    bool number = !digits.empty();
    for (const char c : digits) {
        // The bound is tested after each digit, so value stays at or below 655359 and cannot wrap:
        // "70000" stops at its fifth digit.
        if (c < '0' || c > '9' || (value = value * 10 + static_cast<uint32_t>(c - '0')) > 65535) {
            number = false;
            break;
        }
    }
    if (number) {
        place.port_ = static_cast<uint16_t>(value);
    } else if (place.fault_.empty()) {
        place.fault_ = "bad port \"" + digits + "\" (a port is a number from 0 to 65535)";
    }
    return place;
}

}  // namespace UCSWin32
