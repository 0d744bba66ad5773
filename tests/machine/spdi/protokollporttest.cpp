// The port interface and the in-memory port that owners' tests use.
#include <gtest/gtest.h>

#include "spdi/iprotokollcb.h"
#include "spdi/iprotokollport.h"
#include "support/protocolport.h"
#include "support/servicetable.h"

namespace spdi_tests {

namespace {

struct Calls : SPDI::IProtokollCB {
    void onConnectionFailed() override { log += "F"; }
    void onReceived() override { log += "R"; }
    void onSent() override { log += "S"; }
    std::string log;
};

TEST(ProtokollPortDeathTest, NullCallbackIsFatal) {
    EXPECT_DEATH(testsupport::ProtocolPort(2, nullptr), "Assertion failed");
}

TEST(ProtokollPortTest, RecordsTravelBothWaysThroughTheInMemoryPort) {
    Calls calls;
    testsupport::FakeSerialProtokollMGR manager;
    SPDI::IProtokollPort* port = manager.openPort(22, &calls);
    ASSERT_EQ(port->getPortNumber(), 22);
    EXPECT_EQ(port->getCallback(), &calls);

    {
        auto writer = port->getWriter();
        *writer << int32_t{7} << std::string("ab");
        writer->flush();
        *writer << uint8_t{1};
    }  // the release sends the rest as a second record
    auto written = manager.port(22)->takeWritten();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], std::string("\x07\x00\x00\x00\x02\x00"
                                      "ab",
                                      8));
    EXPECT_EQ(written[1], std::string("\x01", 1));
    { auto unused = port->getWriter(); }  // nothing written: no record
    EXPECT_EQ(manager.port(22)->writtenCount(), 0u);
    EXPECT_EQ(calls.log, "SS");

    manager.port(22)->feedInts({4, 9});
    EXPECT_EQ(calls.log, "SSR");
    auto reader = port->getReader();
    int32_t a = 0, b = 0;
    *reader >> a >> b;
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 9);
    EXPECT_TRUE(port->getReader().isNull());

    manager.port(22)->setOutcome(testsupport::ProtocolPort::Outcome::Deferred);
    *port->getWriter() << uint8_t{5};
    EXPECT_EQ(calls.log, "SSR");
    EXPECT_TRUE(manager.port(22)->failSent());
    EXPECT_FALSE(manager.port(22)->completeSent());
    EXPECT_EQ(calls.log, "SSRF");

    manager.closePort(port);
    EXPECT_EQ(manager.port(22), nullptr);
    EXPECT_EQ(manager.closed(), std::vector<uint8_t>{22});
    delete port;
}

}  // namespace

}  // namespace spdi_tests
