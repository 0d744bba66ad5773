/*
 * Tests the deflating writer and the inflating reader against each other and against zlib used
 * directly. The writer fills a string given by reference and ends a zlib stream on flush or
 * destruction; inflateAll decodes that string independently of the reader. Tests of the reader
 * mostly take their input from deflateRaw, sometimes cut or altered, and compare the values
 * delivered with isValid and getError. The reader's error codes follow zlib: 1 after a complete
 * stream still counts as good, negative ones do not. The stream carries no type marks, so values
 * have to be read with the types and in the order they were written.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "pla/cdeflatebufferwriter.h"
#include "pla/cinflatebufferreader.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace pla_tests {

using PLA::CDeflateBufferWriter;
using PLA::CInflateBufferReader;

namespace {

// Inflates every zlib stream of buf back to back, as any inflater would.
std::string inflateAll(const std::string& buf, int* streams = nullptr) {
    std::string out;
    std::size_t pos = 0;
    int n = 0;
    while (pos < buf.size()) {
        z_stream zs{};
        EXPECT_EQ(inflateInit(&zs), Z_OK);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(buf.data() + pos));
        // All that remains is offered, later streams included. zlib stops at the end of its own
        // stream, and total_in then tells where the next one starts.
        zs.avail_in = static_cast<uInt>(buf.size() - pos);
        char chunk[1024];
        int r;
        do {
            zs.next_out = reinterpret_cast<Bytef*>(chunk);
            zs.avail_out = sizeof chunk;
            r = inflate(&zs, Z_NO_FLUSH);
            // The last round usually leaves chunk partly filled, so just the bytes zlib wrote are
            // taken.
            out.append(chunk, sizeof chunk - zs.avail_out);
        } while (r == Z_OK);
        EXPECT_EQ(r, Z_STREAM_END);
        pos += zs.total_in;
        inflateEnd(&zs);
        ++n;
        // A broken stream may have consumed nothing, so going on could repeat the same position
        // forever.
        if (r != Z_STREAM_END) break;
    }
    if (streams) *streams = n;
    return out;
}

std::string deflateRaw(const std::string& content) {
    std::string out;
    // The second argument chooses compression; with false the data goes into the zlib stream
    // stored.
    CDeflateBufferWriter w(out, true);
    w.writeRaw(content.data(), static_cast<int32_t>(content.size()));
    w.flush();
    return out;
}

// The bytes zlib has put out, before the end of the stream, once given content in one piece.
int32_t deflatedPrefixLength(const std::string& content) {
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, Z_DEFAULT_COMPRESSION), Z_OK);
    // The 1024 spare bytes give room for data that does not shrink, so a single deflate call can
    // take all the input.
    std::string out(content.size() + 1024, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    zs.avail_in = static_cast<uInt>(content.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_NO_FLUSH), Z_OK);
    const auto length = static_cast<int32_t>(zs.total_out);
    // The stream is dropped unfinished on purpose: total_out was taken before the end, while zlib
    // may still hold data back.
    deflateEnd(&zs);
    return length;
}

}  // namespace

TEST(CompressedBuffer, EncodingOfTypedValues) {
    std::string buf;
    {
        CDeflateBufferWriter w(buf, true);
        w << std::string("abc") << true << static_cast<uint16_t>(0x1234) << static_cast<int32_t>(-2)
          << static_cast<uint8_t>(7) << 'x';
        w.flush();
        EXPECT_TRUE(w.isValid());
    }
    // Strings carry a 16-bit length, low byte first, and a bool takes two bytes: 2+3 + 2 + 2 + 4 +
    // 1 + 1 = 15. The length is passed explicitly because of the zero bytes. The literal is split
    // since "\x00abc" in one piece would be read as a single hex escape.
    const std::string expect(
        "\x03\x00"
        "abc"
        "\x01\x00"
        "\x34\x12"
        "\xfe\xff\xff\xff"
        "\x07"
        "x",
        15);
    EXPECT_EQ(inflateAll(buf), expect);
}

TEST(CompressedBuffer, RoundTripOfAllTypesCompressedAndStored) {
    for (bool compress : {true, false}) {
        std::string buf;
        {
            CDeflateBufferWriter w(buf, compress);
            // Byte 1 is not set, so the checks below look at the length and at byte 2.
            BTI::CByteArray bytes(3);
            bytes.getData()[0] = 9;
            bytes.getData()[2] = 200;
            w << static_cast<uint8_t>(250) << static_cast<int16_t>(-300) << static_cast<uint32_t>(4000000000u) << 1.5f
              << -2.25 << false << std::string(5000, 'q') << bytes << BTI::CByteArray();
            w.flush();
        }
        CInflateBufferReader r(buf.data(), static_cast<int32_t>(buf.size()));
        uint8_t u8 = 0;
        int16_t s16 = 0;
        uint32_t u32 = 0;
        float f = 0;
        double d = 0;
        // Starts as true because false is expected; a read that delivered nothing would show.
        bool b = true;
        std::string s;
        BTI::CByteArray a, empty;
        // Same order and types as the writes. The empty array comes last, so its length is the
        // final thing in the stream.
        r >> u8 >> s16 >> u32 >> f >> d >> b >> s >> a >> empty;
        EXPECT_TRUE(r.isValid());
        EXPECT_EQ(u8, 250);
        EXPECT_EQ(s16, -300);
        EXPECT_EQ(u32, 4000000000u);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(d, -2.25);
        EXPECT_FALSE(b);
        EXPECT_EQ(s, std::string(5000, 'q'));
        ASSERT_EQ(a.getLength(), 3);
        EXPECT_EQ(a.getData()[2], 200);
        EXPECT_EQ(empty.getLength(), 0);
    }
}

TEST(CompressedBuffer, BoolReadsAnyNonZeroAsTrue) {
    // The writer stores true as 01 00; here the word is 2, which must still read as true.
    const std::string buf = deflateRaw(std::string("\x02\x00", 2));
    CInflateBufferReader r(buf.data(), static_cast<int32_t>(buf.size()));
    bool b = false;
    r >> b;
    EXPECT_TRUE(b);
}

TEST(CompressedBuffer, StreamsFlushAndDestruction) {
    std::string buf;
    {
        CDeflateBufferWriter w(buf, true);
        w << static_cast<uint16_t>(1);
        w.flush();
        const std::size_t afterFirst = buf.size();
        w.flush();  // nothing more the second time
        EXPECT_EQ(buf.size(), afterFirst);
        // The position counts within the current stream, so it is back at 0 although buf already
        // holds a finished one.
        EXPECT_EQ(w.getCurrentPos(), 0);
        w << static_cast<uint16_t>(2);
        // Destroying the writer completes the second stream.
    }
    int streams = 0;
    EXPECT_EQ(inflateAll(buf, &streams), std::string("\x01\x00\x02\x00", 4));
    // Exactly two: the repeated flush must not have added an empty stream between the values.
    EXPECT_EQ(streams, 2);
}

TEST(CompressedBuffer, LargeOutputGrowsInWholeChunks) {
    std::string content(200000, '\0');
    // The multiplication scatters the bytes, so a lost, repeated or swapped piece would show in
    // the comparison.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 2654435761u) >> 13);
    std::string buf;
    CDeflateBufferWriter w(buf, false);
    w.writeRaw(content.data(), static_cast<int32_t>(content.size()));
    // While the stream is open the string grows by whole chunks, so its size is not yet the length
    // of the data.
    EXPECT_EQ(buf.size() % CDeflateBufferWriter::CHUNK_SIZE, 0u);
    EXPECT_GT(buf.size(), 0u);
    w.flush();
    // flush has to cut the string back to the bytes used; inflateAll would take any padding for
    // another stream and fail.
    EXPECT_EQ(inflateAll(buf), content);
}

TEST(CompressedBuffer, ValuesWrittenInPiecesGiveTheStreamOfOneWrite) {
    // Pieces below, across and above the size the writer gathers before deflating.
    const std::vector<std::vector<uint32_t>> cases = {
        {1, 2, 4, 2, 1},    std::vector<uint32_t>(3000, 1), {1000, 30, 1},
        {1023, 1, 1, 1024}, {5, 4096, 3, 70000, 2},         {1024, 1024, 1025},
    };
    // Around 1024: three thousand single bytes pass it twice, 1000 + 30 steps over it, 1023 + 1
    // lands on it exactly, and 1025 or 70000 exceed it in one piece.
    for (const auto& pieces : cases) {
        std::string content;
        std::string buf;
        {
            CDeflateBufferWriter w(buf, true);
            for (uint32_t length : pieces) {
                std::string piece(length, '\0');
                // Each byte depends on its place in the whole content and not on how the content
                // is split.
                for (uint32_t i = 0; i < length; ++i)
                    piece[i] = static_cast<char>(((content.size() + i) * 2654435761u) >> 27);
                // Single bytes go through operator<<, so typed values and raw writes are mixed in
                // one stream.
                if (length == 1) {
                    w << static_cast<uint8_t>(piece[0]);
                } else {
                    w.writeRaw(piece.data(), static_cast<int32_t>(length));
                }
                content += piece;
            }
            // Asked while the stream is still open. Gathered bytes have to count as if zlib
            // already had them: after 1, 2, 4, 2, 1 the position must be what zlib reports when
            // given those ten bytes at once.
            EXPECT_EQ(w.getCurrentPos(), deflatedPrefixLength(content)) << pieces.size() << " pieces";
        }
        EXPECT_EQ(inflateAll(buf), content) << pieces.size() << " pieces";
        // Not just the same content but the same bytes, and ending the stream by destruction must
        // equal ending it by flush.
        EXPECT_EQ(buf, deflateRaw(content)) << pieces.size() << " pieces";
    }
}

TEST(CompressedBuffer, SetCurrentPos) {
    testsupport::TraceCapture trace;
    std::string buf;
    CDeflateBufferWriter w(buf, true);
    // Neither class can seek, but they react differently: the writer becomes invalid, while the
    // reader below reports the call and stays usable.
    w.setCurrentPos(3);
    EXPECT_FALSE(w.isValid());
    EXPECT_TRUE(trace.contains("operation setCurrentPos in DeflateBufferWriter not possible!"));
    const std::string data = deflateRaw("abcd");
    CInflateBufferReader r(data.data(), static_cast<int32_t>(data.size()));
    r.setCurrentPos(2);
    EXPECT_TRUE(r.isValid());
    EXPECT_TRUE(trace.contains("operation setCurrentPos in InflateBufferReader not possible!"));
}

TEST(CompressedBuffer, ReadingPastTheEnd) {
    testsupport::TraceCapture trace;
    const std::string buf = deflateRaw(std::string("\x11\x22", 2));
    CInflateBufferReader r(buf.data(), static_cast<int32_t>(buf.size()));
    uint32_t v = 0xAAAAAAAA;
    r >> v;  // only 2 bytes left: delivered, still good (end of stream)
    EXPECT_TRUE(r.isValid());
    // 1 is Z_STREAM_END. The short read is accepted, and the next one, with nothing left to
    // deliver, fails with -2, Z_STREAM_ERROR.
    EXPECT_EQ(r.getError(), 1);
    uint16_t w = 0;
    r >> w;
    EXPECT_FALSE(r.isValid());
    EXPECT_EQ(r.getError(), -2);
    EXPECT_TRUE(trace.contains("PLA::CInflateBufferReader failed - invalid data! z_err: -2"));
}

// A value cut by the end of the stream takes the bytes that arrived, little-endian
// from its lowest byte; the others keep what the value held.
TEST(CompressedBuffer, AValueCutAtTheEndKeepsTheBytesThatDidNotArrive) {
    // The type of before selects the operator>> under test, and its value shows through in the
    // bytes the stream did not supply.
    auto cutRead = [](const std::string& content, auto before) {
        const std::string buf = deflateRaw(content);
        CInflateBufferReader r(buf.data(), static_cast<int32_t>(buf.size()));
        auto value = before;
        r >> value;
        EXPECT_TRUE(r.isValid());
        EXPECT_EQ(r.getError(), 1);
        return value;
    };
    // Compares floating-point values by bit pattern. The copy fills the low bytes of bits, as the
    // machine is taken to be little-endian.
    auto bitsOf = [](auto value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        return bits;
    };
    EXPECT_EQ(cutRead(std::string("\x07\x00", 2), uint32_t{0x11111111}), 0x11110007u);
    // Three bytes 07 00 22 replace the lower part of FFFFFFFF and leave the top byte, giving
    // FF220007.
    EXPECT_EQ(cutRead(std::string("\x07\x00\x22", 3), int32_t{-1}), static_cast<int32_t>(0xFF220007));
    EXPECT_EQ(cutRead(std::string("\x07", 1), uint16_t{0x1111}), 0x1107);
    EXPECT_EQ(cutRead(std::string("\x00", 1), int16_t{-1}), static_cast<int16_t>(0xFF00));
    // 1.0f is 3F800000; the bytes 34 12 replace its lower half, giving 3F801234. In the next line
    // -2.0, C000000000000000, likewise keeps its upper four bytes.
    EXPECT_EQ(bitsOf(cutRead(std::string("\x34\x12", 2), 1.0f)), 0x3F801234u);
    EXPECT_EQ(bitsOf(cutRead(std::string("\x01\x02\x03\x04", 4), -2.0)), 0xC000000004030201u);
    // A bool takes two bytes in the stream, of which one arrives; being non-zero, it is enough for
    // true.
    EXPECT_TRUE(cutRead(std::string("\x01", 1), false));
}

TEST(CompressedBuffer, StringLongerThanContentComesBackEmpty) {
    // The length word announces 16 characters, but three follow.
    const std::string buf =
        deflateRaw(std::string("\x10\x00"
                               "abc",
                               5));
    CInflateBufferReader r(buf.data(), static_cast<int32_t>(buf.size()));
    // An old value, to show that the string is emptied and not left as it was.
    std::string s = "old";
    r >> s;
    EXPECT_EQ(s, "");
    EXPECT_TRUE(r.isValid());
    uint8_t b;
    r >> b;
    // The failed string used up the three characters, so nothing is left for this read.
    EXPECT_EQ(r.getError(), -2);
}

TEST(CompressedBuffer, DamagedInputIsRefusedWithoutDelivering) {
    testsupport::TraceCapture trace;
    const std::string good = deflateRaw(std::string(1000, 'z') + "tail");
    struct Case {
        const char* name;
        std::string data;
    };
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x5A;
    flipped[flipped.size() - 1] ^= 0x01;  // Adler-32 trailer
    const Case cases[] = {
        {"not zlib", std::string("\x00\x00\x01\x02\x03", 5)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"flipped bytes", flipped},
        {"empty", std::string()},
    };
    // Damage may show only after the content has been delivered, as with a wrong checksum, so one
    // more byte is read before validity is checked. 1004 is the full content, 1000 + 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInflateBufferReader r(c.data.data(), static_cast<int32_t>(c.data.size()));
        std::string all(1004, '\0');
        r.readRaw(all.data(), static_cast<int32_t>(all.size()));
        uint8_t more = 0;
        r >> more;
        EXPECT_FALSE(r.isValid());
        // Once the reader has failed, a read returns 0 and must leave the target untouched.
        char x = 'k';
        EXPECT_EQ(r.readRaw(&x, 1), 0);
        EXPECT_EQ(x, 'k');
    }
    EXPECT_TRUE(trace.contains("PLA::CInflateBufferReader failed - invalid data! z_err: "));
}

// Bytes that hardly compress: the reader inflates them in many pieces.
std::string randomBytes(std::size_t size) {
    // The fixed seed gives the same bytes on every run.
    std::mt19937 random(1);
    std::string out(size, '\0');
    std::generate(out.begin(), out.end(), [&random] { return static_cast<char>(random()); });
    return out;
}

TEST(CompressedBuffer, ReadsOfEverySizeGiveTheContentInOrder) {
    const std::string content = randomBytes(20000);
    const std::string buf = deflateRaw(content);
    CInflateBufferReader r(buf.data(), static_cast<int32_t>(buf.size()));
    // Sizes on both sides of 4096, mixed with tiny ones. If every read is filled, the first eight
    // take 12304 bytes and the ninth, asking for 9000, comes back short with 7696.
    const uint32_t sizes[] = {1, 2, 4, 8, 4095, 4096, 4097, 1, 9000, 3};
    std::string got;
    for (std::size_t i = 0; got.size() < content.size(); ++i) {
        std::string piece(sizes[i % std::size(sizes)], '\0');
        const int32_t n = r.readRaw(piece.data(), static_cast<int32_t>(piece.size()));
        ASSERT_TRUE(r.isValid());
        // Also keeps the loop from running forever if a read delivers nothing.
        ASSERT_GT(n, 0);
        got.append(piece, 0, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, content);
    // The position counts inflated bytes, not compressed ones.
    EXPECT_EQ(r.getCurrentPos(), static_cast<int32_t>(content.size()));
    EXPECT_EQ(r.getError(), 1);
    EXPECT_TRUE(r.atEndOfStream());
}

// Small values read before the place where the input is cut stay good; the
// error shows on the read that reaches the cut, and on the check of the end.
TEST(CompressedBuffer, ACutShowsWhereTheReadsReachIt) {
    testsupport::TraceCapture trace;
    const std::string content = randomBytes(20000);
    const std::string buf = deflateRaw(content);
    const std::string cut = buf.substr(0, buf.size() / 2);
    CInflateBufferReader r(cut.data(), static_cast<int32_t>(cut.size()));
    std::string got;
    for (;;) {
        uint32_t v = 0;
        r >> v;
        // The value of the failing read is dropped, so got holds values from good reads only.
        if (!r.isValid()) break;
        // Puts the value back into bytes, low byte first, so got can be compared with content
        // directly.
        for (int k = 0; k < 4; ++k) got += static_cast<char>(v >> (8 * k));
    }
    // Random bytes take about as much room deflated as plain, so half of buf carries close to
    // 10000 of them. The lower bound shows that the cut does not spoil values well before it; the
    // upper one allows one extra value of 4 bytes.
    EXPECT_GT(got.size(), 8192u);
    EXPECT_LT(got.size(), content.size() / 2 + 4);
    EXPECT_EQ(got, content.substr(0, got.size()));
    // zlib wants more input and there is none, although the stream has not ended.
    EXPECT_EQ(r.getError(), Z_BUF_ERROR);
    EXPECT_FALSE(r.atEndOfStream());
    EXPECT_TRUE(trace.contains("PLA::CInflateBufferReader failed - invalid data! z_err: -5"));
}

TEST(CompressedBuffer, InflatedSizeIsCapped) {
    testsupport::TraceCapture trace;
    // 4 MB of zeros deflate to a few kilobytes: a small bomb against a small limit.
    const std::string bomb = deflateRaw(std::string(4 * 1024 * 1024, '\0'));
    // The third argument limits the inflated total. Sixteen reads of 65536 bytes reach 1048576,
    // and going beyond that must fail.
    CInflateBufferReader r(bomb.data(), static_cast<int32_t>(bomb.size()), 1024 * 1024);
    std::string sink(64 * 1024, '\0');
    int64_t total = 0;
    // The bound of 100 ends the loop even if the reader stays valid.
    for (int i = 0; i < 100 && r.isValid(); ++i) total += r.readRaw(sink.data(), static_cast<int32_t>(sink.size()));
    EXPECT_FALSE(r.isValid());
    EXPECT_EQ(r.getError(), CInflateBufferReader::ERROR_LIMIT);
    EXPECT_LE(total, 1024 * 1024);
    EXPECT_TRUE(trace.contains("exceeds"));
}

TEST(CompressedBufferDeath, NullInputAndWriteAfterFailure) {
    // In this style the child process runs the test binary afresh instead of continuing from a
    // bare fork, which matters if threads exist.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(CInflateBufferReader(nullptr, 4), "");
    // setCurrentPos makes the writer invalid; writing after that must end the process and not be
    // ignored.
    EXPECT_DEATH(
        {
            std::string buf;
            CDeflateBufferWriter w(buf, true);
            w.setCurrentPos(1);
            w << static_cast<uint8_t>(1);
        },
        "");
}

TEST(CompressedBuffer, EndOfStreamCheck) {
    std::string buf;
    {
        CDeflateBufferWriter w(buf, true);
        // No flush here: leaving the block destroys the writer, which completes the stream before
        // buf is read.
        w << std::string(300, 'e');
    }
    {
        CInflateBufferReader r(buf.data(), static_cast<int32_t>(buf.size()));
        std::string s;
        r >> s;
        EXPECT_TRUE(r.atEndOfStream());
    }
    {
        // The whole content arrives, but the checksum is missing.
        CInflateBufferReader r(buf.data(), static_cast<int32_t>(buf.size() - 3));
        std::string s;
        r >> s;
        EXPECT_EQ(s.size(), 300u);
        EXPECT_FALSE(r.atEndOfStream());
    }
    {
        // Content left behind what was read.
        CInflateBufferReader r(buf.data(), static_cast<int32_t>(buf.size()));
        uint16_t n;
        // Takes just the length word, 300; the characters stay unread.
        r >> n;
        EXPECT_FALSE(r.atEndOfStream());
    }
}

}  // namespace pla_tests
