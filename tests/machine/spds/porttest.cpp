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
    port.keepHeadsAbove(kLimit, SPDS::kRecordHeadBytes);
    std::string bytes(300000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    using ERecord = SPDI::IProtokollPort::ERecord;
    ERecord kind = ERecord::eNoRoom;
    const auto read = [&port, &kind] {
        auto reader = port.takeRecord(kind);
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
        EXPECT_EQ(kind, c.kept < 200000 ? ERecord::eAboveLimit : ERecord::eWhole);
        port.appendFragment(true, "next", 4);
        EXPECT_EQ(read(), "next");
        EXPECT_EQ(kind, ERecord::eWhole);
    }
    // An owner whose heads are as long as its limit gets a longer record's first limit bytes.
    port.keepHeadsAbove(kLimit, kLimit);
    port.appendFragment(true, bytes.data(), 250000);
    EXPECT_TRUE(read() == bytes.substr(0, kLimit));
    EXPECT_EQ(kind, ERecord::eAboveLimit);
}

// The records waiting at a port hold at most its record cap together, each
// counted with its cost: the default cap, or the limit of an owner that keeps
// heads. Beyond it a port drops the record; one whose owner keeps heads queues
// the record's short head instead, marked to be refused, in its order.
TEST(ProtokollPortCapTest, RecordsBeyondTheWaitingCapAreDroppedOrQueuedAsHeadsToBeRefused) {
    using ERecord = SPDI::IProtokollPort::ERecord;
    for (const int32_t limit : {0, 4 * SPDS::kDefaultRecordBytes}) {
        SCOPED_TRACE(limit);
        Counter owner;
        SPDS::CProtokollPort port(9, &owner, nullptr);
        if (limit > 0) port.keepHeadsAbove(limit, SPDS::kRecordHeadBytes);
        const int32_t cap = limit > 0 ? limit : SPDS::kDefaultRecordBytes;
        const std::string sixteenth(static_cast<std::size_t>(cap / 16 - SPDS::kRecordCostBytes), 'm');
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(port.appendFragment(true, sixteenth.data(), static_cast<int32_t>(sixteenth.size())));
        EXPECT_EQ(owner.received, 16);
        const std::string beyond(2 * SPDS::kNoRoomHeadBytes, 'b');
        testsupport::TraceCapture capture;
        EXPECT_TRUE(port.appendFragment(true, beyond.data(), static_cast<int32_t>(beyond.size())));
        // Dropped with an Error line; a head is refused by its owner, which traces that.
        EXPECT_EQ(capture.count("/Error/"), limit > 0 ? 0 : 1) << capture.text();
        if (limit == 0) {
            EXPECT_TRUE(capture.contains("Port 9: records not taken by the owner exceed " + std::to_string(cap)))
                << capture.text();
        }
        EXPECT_EQ(owner.received, limit > 0 ? 17 : 16);
        port.getReader();  // one taken: room again
        EXPECT_TRUE(port.appendFragment(true, "x", 1));
        // The rest in order: the whole ones, the head, the one after it.
        std::vector<std::pair<std::size_t, ERecord>> taken;
        ERecord kind = ERecord::eWhole;
        for (auto reader = port.takeRecord(kind); !reader.isNull(); reader = port.takeRecord(kind)) {
            char bytes[SPDS::kNoRoomHeadBytes + 1];
            std::size_t size = 0;
            for (int32_t n = reader->readRaw(bytes, sizeof bytes); n > 0; n = reader->readRaw(bytes, sizeof bytes))
                size += static_cast<std::size_t>(n);
            taken.emplace_back(size, kind);
        }
        std::vector<std::pair<std::size_t, ERecord>> expected(15, {sixteenth.size(), ERecord::eWhole});
        if (limit > 0) expected.emplace_back(SPDS::kNoRoomHeadBytes, ERecord::eNoRoom);
        expected.emplace_back(1, ERecord::eWhole);
        EXPECT_EQ(taken, expected);
        EXPECT_EQ(port.getWaitingBytes(), 0);
    }
}

// A stream of one-byte records is bounded by what each costs, not only by its bytes.
TEST(ProtokollPortCapTest, TinyRecordsAreBoundedByTheirCost) {
    Counter owner;
    SPDS::CProtokollPort port(9, &owner, nullptr);
    testsupport::TraceCapture capture;
    for (int32_t i = 0; i < SPDS::kDefaultRecordBytes; ++i) port.appendFragment(true, "t", 1);
    EXPECT_EQ(owner.received, (SPDS::kDefaultRecordBytes - 1) / (1 + SPDS::kRecordCostBytes) + 1);
    EXPECT_LE(port.getWaitingBytes(), SPDS::kDefaultRecordBytes + SPDS::kRecordCostBytes);
}

// The heads of records that found no room are bounded too: one more than the
// most asks for the connection to be closed, with one Error line; the heads
// waiting stay, and once they are taken heads are queued again.
TEST(ProtokollPortCapTest, OneHeadBeyondTheMostThatFoundNoRoomClosesTheConnection) {
    Counter owner;
    SPDS::CProtokollPort port(4, &owner, nullptr);
    port.keepHeadsAbove(SPDS::kRecordHeadBytes, SPDS::kRecordHeadBytes);
    const std::string full(static_cast<std::size_t>(SPDS::kRecordHeadBytes), 'f');
    ASSERT_TRUE(port.appendFragment(true, full.data(), static_cast<int32_t>(full.size())));
    for (int32_t i = 0; i < SPDS::kMostNoRoomRecords; ++i) ASSERT_TRUE(port.appendFragment(true, "r", 1));
    testsupport::TraceCapture capture;
    EXPECT_FALSE(port.appendFragment(true, "r", 1));
    EXPECT_EQ(capture.count("/Error/"), 1) << capture.text();
    EXPECT_TRUE(
        capture.contains("Port 4: 256 records that found no room wait for their refusal; the connection is "
                         "closed"))
        << capture.text();
    EXPECT_EQ(owner.received, 1 + SPDS::kMostNoRoomRecords);
    SPDI::IProtokollPort::ERecord kind = SPDI::IProtokollPort::ERecord::eWhole;
    port.takeRecord(kind);
    port.takeRecord(kind);
    EXPECT_EQ(kind, SPDI::IProtokollPort::ERecord::eNoRoom);
    EXPECT_TRUE(port.appendFragment(true, "r", 1));
}

}  // namespace

}  // namespace spds_tests
