// Cutting records into datagrams, and the writer that makes records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "spdi/iprotokollcb.h"
#include "spds/cspddatagramm.h"
#include "spds/cspdreader.h"
#include "spds/cspdsender.h"
#include "spds/cspdwriter.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"

namespace spds_tests {

namespace {

using SPDS::CSpdDatagramm;

struct NoCalls : SPDI::IProtokollCB {
    void onConnectionFailed() override {}
    void onReceived() override {}
    void onSent() override {}
};

uint32_t lengthOf(const std::string& d) {
    const auto* b = reinterpret_cast<const unsigned char*>(d.data());
    return b[3] | (b[4] << 8) | (b[5] << 16) | (static_cast<uint32_t>(b[6]) << 24);
}

// All datagrams of a record: (size, last, payload length) of each.
struct Cut {
    std::size_t size;
    int last;
    uint32_t length;
    bool operator==(const Cut&) const = default;
};
std::vector<Cut> cut(uint8_t port, std::size_t n) {
    NoCalls calls;
    std::string record(n, 'x');
    for (std::size_t i = 0; i < n; ++i) record[i] = static_cast<char>(i * 7);
    std::unique_ptr<CSpdDatagramm> d(CSpdDatagramm::create(port, record.data(), record.size(), &calls));
    std::vector<Cut> cuts;
    std::string joined;
    for (bool more = d->first(0); more; more = d->next(0)) {
        const std::string& g = d->getDatagram();
        EXPECT_EQ(static_cast<uint8_t>(g[0]), port);
        EXPECT_EQ(g[1], 0);
        cuts.push_back({g.size(), g[2], lengthOf(g)});
        joined += g.substr(7);
    }
    EXPECT_EQ(joined, record);
    return cuts;
}

TEST(DatagramTest, RecordsAreCutAtTheDatagramLimitOfTheirPort) {
    struct Case {
        uint8_t port;
        std::size_t n;
        std::vector<Cut> cuts;
    };
    const Case cases[] = {
        {2, 1886, {{1893, 1, 1886}}},
        {2, 1887, {{1893, 0, 1886}, {8, 1, 1}}},
        {89, 1893, {{1900, 1, 1893}}},
        {89, 1894, {{1900, 0, 1893}, {8, 1, 1}}},
        {4, 3 * 1886 + 5, {{1893, 0, 1886}, {1893, 0, 1886}, {1893, 0, 1886}, {12, 1, 5}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cut(c.port, c.n), c.cuts) << "port " << int(c.port) << ", " << c.n << " bytes";
}

TEST(DatagramTest, HeaderOfAFiveByteRecordOnPortFour) {
    NoCalls calls;
    std::unique_ptr<CSpdDatagramm> d(CSpdDatagramm::create(4, "abcde", 5, &calls));
    ASSERT_TRUE(d->first(0));
    EXPECT_EQ(d->getDatagram(), std::string("\x04\x00\x01\x05\x00\x00\x00"
                                            "abcde",
                                            12));
    EXPECT_FALSE(d->next(0));
}

TEST(DatagramTest, ThePoolRefusesTheObjectAfterItsLast) {
    NoCalls calls;
    std::vector<std::unique_ptr<CSpdDatagramm>> all;
    for (int i = 0; i < CSpdDatagramm::kPoolSize; ++i) {
        all.emplace_back(CSpdDatagramm::create(1, "a", 1, &calls));
        ASSERT_NE(all.back(), nullptr);
    }
    EXPECT_EQ(CSpdDatagramm::create(1, "a", 1, &calls), nullptr);
    all.pop_back();
    std::unique_ptr<CSpdDatagramm> again(CSpdDatagramm::create(1, "a", 1, &calls));
    EXPECT_NE(again, nullptr);
}

// The records on their way out hold at most kMaxHeldBytes together: a record
// beyond is refused, with one Error line however many follow it, and fits again
// once others have gone out.
TEST(DatagramTest, RecordsOnTheirWayOutHoldAtMostTheirLimit) {
    NoCalls calls;
    const std::size_t quarter = CSpdDatagramm::kMaxHeldBytes / 4;
    std::vector<std::unique_ptr<CSpdDatagramm>> held;
    for (int i = 0; i < 4; ++i) {
        held.emplace_back(CSpdDatagramm::create(4, std::string(quarter, 'q'), &calls));
        ASSERT_NE(held.back(), nullptr);
    }
    EXPECT_EQ(CSpdDatagramm::getHeldBytes(), CSpdDatagramm::kMaxHeldBytes);
    testsupport::TraceCapture capture;
    EXPECT_EQ(CSpdDatagramm::create(4, "a", 1, &calls), nullptr);
    EXPECT_EQ(CSpdDatagramm::create(80, "b", 1, &calls), nullptr);
    EXPECT_EQ(capture.count("records on their way out exceed"), 1) << capture.text();
    held.pop_back();
    std::unique_ptr<CSpdDatagramm> again(CSpdDatagramm::create(4, std::string(quarter, 'q'), &calls));
    EXPECT_NE(again, nullptr);
    again.reset();
    held.clear();
    EXPECT_EQ(CSpdDatagramm::getHeldBytes(), 0u);
}

struct RecordingSender : SPDS::CSpdSender {
    bool send(uint8_t port, std::string record, SPDI::IProtokollCB*) override {
        records.emplace_back(port, record);
        return true;
    }
    std::vector<std::pair<uint8_t, std::string>> records;
};

TEST(SpdWriterTest, EachFlushWithContentIsOneRecordAndTheReaderReadsItBack) {
    NoCalls calls;
    RecordingSender sender;
    {
        SPDS::CSpdWriter writer(22, &calls, &sender);
        writer.flush();  // nothing written: nothing sent
        writer << int32_t{-2} << std::string("text") << true;
        writer.flush();
        writer << 1.5;
    }
    ASSERT_EQ(sender.records.size(), 2u);
    EXPECT_EQ(sender.records[0].first, 22);
    EXPECT_EQ(sender.records[1].second.size(), 8u);

    const std::string& first = sender.records[0].second;
    SPDS::CSpdReader reader(first.data(), 3);
    reader.append(first.data() + 3, static_cast<int32_t>(first.size() - 3));
    int32_t i = 0;
    std::string s;
    bool b = false;
    reader >> i >> s >> b;
    EXPECT_EQ(i, -2);
    EXPECT_EQ(s, "text");
    EXPECT_TRUE(b);
    EXPECT_EQ(reader.getRemaining(), 0);
}

}  // namespace

}  // namespace spds_tests
