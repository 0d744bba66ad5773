// The caps of a port: an assembled record and the complete records waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
    const std::string quarter(SPDS::kDefaultRecordBytes / 4, 'm');
    testsupport::TraceCapture capture;
    for (int i = 0; i < 4; ++i) port.appendFragment(false, quarter.data(), static_cast<int32_t>(quarter.size()));
    port.appendFragment(false, "x", 1);  // one byte above the cap
    EXPECT_TRUE(capture.contains("Port 7"));
    port.appendFragment(true, "rest", 4);
    EXPECT_EQ(owner.received, 0);
    port.appendFragment(true, "next", 4);
    EXPECT_EQ(owner.received, 1);
    EXPECT_EQ(port.getReader()->isValid(), true);
}

// An owner that keeps heads gets a record above its limit as its first bytes,
// once, when the record ends (also when the limit is passed in its last
// fragment), and the next record whole; a record of the limit's size is whole.
TEST(ProtokollPortCapTest, AnOwnerThatKeepsHeadsGetsTheHeadOfARecordAboveItsLimit) {
    Counter owner;
    SPDS::CProtokollPort port(4, &owner, nullptr);
    constexpr int32_t kLimit = 200000;
    port.keepHeadsAbove(kLimit);
    std::string bytes(300000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const auto read = [&port] {
        auto reader = port.getReader();
        std::string out(1 << 20, '\0');
        out.resize(
            static_cast<std::size_t>(std::max(0, reader->readRaw(out.data(), static_cast<int32_t>(out.size())))));
        return out;
    };
    const struct {
        const char* what;
        std::vector<int32_t> fragments;  // the last one ends the record
        std::size_t kept;
    } cases[] = {
        {"above in a middle fragment", {150000, 100000, 50000}, SPDS::kRecordHeadBytes},
        {"above in the last fragment", {150000, 100000}, SPDS::kRecordHeadBytes},
        {"above in its only fragment", {250000}, SPDS::kRecordHeadBytes},
        {"the limit's size", {150000, 50000}, 200000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = owner.received;
        std::size_t at = 0;
        for (std::size_t i = 0; i < c.fragments.size(); ++i) {
            EXPECT_EQ(owner.received, before);
            port.appendFragment(i + 1 == c.fragments.size(), bytes.data() + at, c.fragments[i]);
            at += static_cast<std::size_t>(c.fragments[i]);
        }
        EXPECT_EQ(owner.received, before + 1);
        EXPECT_TRUE(read() == bytes.substr(0, c.kept));
        port.appendFragment(true, "next", 4);
        EXPECT_EQ(read(), "next");
    }
}

// The records waiting at a port hold at most its record cap together: the
// default one, or the limit of an owner that keeps heads.
TEST(ProtokollPortCapTest, RecordsBeyondTheWaitingCapAreDropped) {
    for (const int32_t limit : {0, 4 * SPDS::kDefaultRecordBytes}) {
        SCOPED_TRACE(limit);
        Counter owner;
        SPDS::CProtokollPort port(9, &owner, nullptr);
        if (limit > 0) port.keepHeadsAbove(limit);
        const int32_t cap = limit > 0 ? limit : SPDS::kDefaultRecordBytes;
        const std::string sixteenth(static_cast<std::size_t>(cap / 16), 'm');
        for (int i = 0; i < 16; ++i)
            port.appendFragment(true, sixteenth.data(), static_cast<int32_t>(sixteenth.size()));
        EXPECT_EQ(owner.received, 16);
        testsupport::TraceCapture capture;
        port.appendFragment(true, "x", 1);
        EXPECT_EQ(owner.received, 16);
        EXPECT_TRUE(capture.contains("Port 9"));
        port.getReader();  // one taken: room again
        port.appendFragment(true, "x", 1);
        EXPECT_EQ(owner.received, 17);
    }
}

}  // namespace

}  // namespace spds_tests
