// The caps of a port: an assembled record and the complete records waiting.
#include <gtest/gtest.h>

#include <string>

#include "spdi/iprotokollcb.h"
#include "spds/cprotokollport.h"
#include "spds/spdslimits.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"

namespace spds_tests {

namespace {

struct Counter : SPDI::IProtokollCB {
    void onConnectionFailed() override {}
    void onReceived() override { ++received; }
    void onSent() override {}
    int received = 0;
};

TEST(ProtokollPortCapTest, ARecordAboveTheCapIsDroppedToItsEnd) {
    Counter owner;
    SPDS::CProtokollPort port(7, &owner, nullptr);
    const std::string mebibyte(1 << 20, 'm');
    testsupport::TraceCapture capture;
    for (int i = 0; i < 16; ++i) port.appendFragment(false, mebibyte.data(), static_cast<int32_t>(mebibyte.size()));
    port.appendFragment(false, "x", 1);  // one byte above the cap
    EXPECT_TRUE(capture.contains("Port 7"));
    port.appendFragment(true, "rest", 4);
    EXPECT_EQ(owner.received, 0);
    port.appendFragment(true, "next", 4);
    EXPECT_EQ(owner.received, 1);
    EXPECT_EQ(port.getReader()->isValid(), true);
}

TEST(ProtokollPortCapTest, RecordsBeyondTheWaitingCapAreDropped) {
    Counter owner;
    SPDS::CProtokollPort port(9, &owner, nullptr);
    const std::string mebibyte(1 << 20, 'm');
    for (int i = 0; i < 16; ++i) port.appendFragment(true, mebibyte.data(), static_cast<int32_t>(mebibyte.size()));
    EXPECT_EQ(owner.received, 16);
    testsupport::TraceCapture capture;
    port.appendFragment(true, "x", 1);
    EXPECT_EQ(owner.received, 16);
    EXPECT_TRUE(capture.contains("Port 9"));
    port.getReader();  // one taken: room again
    port.appendFragment(true, "x", 1);
    EXPECT_EQ(owner.received, 17);
}

}  // namespace

}  // namespace spds_tests
