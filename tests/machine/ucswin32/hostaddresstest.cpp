// The host channel's place to listen, read from its setting.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ucswin32/chostaddress.h"

namespace ucswin32_tests {

namespace {

using UCSWin32::CHostAddress;

// Checks how a listening place is read from a setting of the form address:port. A table pairs each
// setting with the address, port, text and fault expected from it, and one loop parses every row
// with 58099 as the default port and compares all four. An empty fault marks a setting that can be
// used. A second test builds the same object straight from an address and a port.
struct Case {
    const char* setting;
    const char* address;
    uint16_t port;
    const char* text;
    std::string fault;
};

// The digits stand between the quotes just as they followed the colon, so an empty port and a
// leading space both show.
std::string badPort(const std::string& digits) {
    return "bad port \"" + digits + "\" (a port is a number from 0 to 65535)";
}

TEST(HostAddressTest, ASettingNamesAddressAndPortOrItsFault) {
    // 65536 would wrap to 0 in sixteen bits and 4294967377 to 81 in thirty-two, so these rows fail
    // if the range is checked after narrowing.
    const Case cases[] = {
        {"10.1.2.3", "10.1.2.3", 58099, "10.1.2.3:58099", ""},
        {"0.0.0.0:58100", "0.0.0.0", 58100, "0.0.0.0:58100", ""},
        {"127.0.0.1:0", "127.0.0.1", 0, "127.0.0.1:0", ""},
        {"127.0.0.1:65535", "127.0.0.1", 65535, "127.0.0.1:65535", ""},
        {"127.0.0.1:000080", "127.0.0.1", 80, "127.0.0.1:000080", ""},
        {"127.0.0.1:99999", "127.0.0.1", 0, "127.0.0.1:99999", badPort("99999")},
        {"127.0.0.1:65536", "127.0.0.1", 0, "127.0.0.1:65536", badPort("65536")},
        {"127.0.0.1:4294967377", "127.0.0.1", 0, "127.0.0.1:4294967377", badPort("4294967377")},
        {"127.0.0.1:", "127.0.0.1", 0, "127.0.0.1:", badPort("")},
        {"127.0.0.1:-1", "127.0.0.1", 0, "127.0.0.1:-1", badPort("-1")},
        {"127.0.0.1:80a", "127.0.0.1", 0, "127.0.0.1:80a", badPort("80a")},
        {"127.0.0.1: 80", "127.0.0.1", 0, "127.0.0.1: 80", badPort(" 80")},
        {"no.such.address", "no.such.address", 58099, "no.such.address:58099", "not an IPv4 address"},
        {"localhost:80", "localhost", 80, "localhost:80", "not an IPv4 address"},
        {"1.2.3:80", "1.2.3", 80, "1.2.3:80", "not an IPv4 address"},
        {"::1", ":", 1, "::1", "not an IPv4 address"},
        // The address is named first when both are bad.
        {"host:99999", "host", 0, "host:99999", "not an IPv4 address"},
    };
    for (const Case& c : cases) {
        const CHostAddress place = CHostAddress::parse(c.setting, 58099);
        EXPECT_EQ(place.getFault(), c.fault) << c.setting;
        EXPECT_EQ(place.getText(), c.text) << c.setting;
        EXPECT_EQ(place.getAddress(), c.address) << c.setting;
        EXPECT_EQ(place.getPort(), c.port) << c.setting;
    }
}

// A bad address does not stop construction: the object carries the fault for its user to ask for.
TEST(HostAddressTest, AnAddressAndAPortAsTheyAre) {
    const CHostAddress place("127.0.0.1", 0);
    EXPECT_EQ(place.getText(), "127.0.0.1:0");
    EXPECT_EQ(place.getFault(), "");
    EXPECT_EQ(CHostAddress("no.such.address", 58099).getFault(), "not an IPv4 address");
}

}  // namespace

}  // namespace ucswin32_tests
