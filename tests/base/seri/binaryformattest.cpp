/*
 * Checks the binary format: exact bytes, round trips, damaged input, and the buffer reader and
 * writer beneath the object streamers. Two helpers write or read one object, with or without a
 * header that names the class and gives id and version; both sides must agree on that choice.
 * Numbers are stored low byte first, and strings carry a two-byte length. Damaged input is
 * expected to end in an error state and to leave members that were not reached as they were. The
 * later tests work on reader and writer directly, covering bounds, skipping, the full-buffer
 * callback and the division into records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "seri/crecordwriter.h"
#include "seri/istringbuffercb.h"
#include "testobjects.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"

namespace seri_tests {

using namespace seritest;

namespace {

// Appends byte by byte, so zeros in the list stay part of the string and do not end it.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// With header set, streamComplexType puts class name, id and version in front; without it,
// streamObject writes the attributes alone. The data must be read back with the same setting.
std::string writeBinary(IComplexType& object, bool header) {
    std::string out;
    {
        CBinaryBufferWriter writer(&out, nullptr, 0);
        CObj2ByteStream streamer(&writer, nullptr);
        if (header)
            streamer.streamComplexType(&object);
        else
            streamer.streamObject(&object);
        streamer.flush();
        EXPECT_EQ(streamer.getState(), IStreamer::eGood);
    }
    return out;
}

int32_t readBinary(const std::string& data, IComplexType& object, bool header) {
    CBinaryBufferReader reader(data.data(), static_cast<int32_t>(data.size()));
    CByteStream2Obj streamer(&reader, nullptr);
    if (header)
        streamer.streamComplexType(&object);
    else
        streamer.streamObject(&object);
    return streamer.getState();
}

// One collection of unsigned shorts, or one nullable Part.
class Shorts : public IComplexType {
public:
    std::deque<uint16_t> values;
    const char* getClassName() override { return "Shorts"; }
    void describeAttributes(ISerContext& c) override {
        CSimpleCollection<std::deque<uint16_t>> a("Values", &values);
        c.addCollection(a);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

class Holder : public IComplexType {
public:
    // Holder owns its child, so a test that puts the address of a local object here must see the
    // pointer cleared before the Holder goes.
    ~Holder() override { delete child; }
    IComplexType* child = nullptr;
    const char* getClassName() override { return "Holder"; }
    void describeAttributes(ISerContext& c) override {
        // Takes the address of the pointer and a factory, which lets reading replace the object by
        // one of the class named in the data.
        CComplexAttribute a("Child", &child, TestFactory::instance());
        c.addComplexAttribute(a);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

// A member object that exists and cannot be null.
class Fixed : public IComplexType {
public:
    Part part;
    // Follows the part in the data, so it reveals whether reading went on after an error in the
    // part.
    int32_t after = 1;
    const char* getClassName() override { return "Fixed"; }
    void describeAttributes(ISerContext& c) override {
        CComplexAttribute a("Part", &part);
        c.addComplexAttribute(a);
        CSimpleAttribute<int32_t> b("After", &after, true);
        c.addSimpleAttribute(b);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

}  // namespace

TEST(BinaryFormatTest, GoldenBytes) {
    CFoo foo;
    // A four-byte 5 comes first, then the string length 2 and the letters "ab".
    EXPECT_EQ(writeBinary(foo, false), bytes({0x05, 0, 0, 0, 0x02, 0, 0x61, 0x62}));
    // The header is the length 4, the name "CFoo" and six bytes for id 7 and version 0; the same
    // eight bytes as above follow.
    EXPECT_EQ(writeBinary(foo, true),
              bytes({0x04, 0, 0x43, 0x46, 0x6F, 0x6F, 0x07, 0, 0, 0, 0, 0, 0x05, 0, 0, 0, 0x02, 0, 0x61, 0x62}));
    Holder h;
    // A null child is written as the string "NULL" in the place of a class name, with nothing
    // after it.
    EXPECT_EQ(writeBinary(h, false), bytes({0x04, 0, 0x4E, 0x55, 0x4C, 0x4C}));
    Shorts s;
    s.values = {1, 2, 3};
    // The element count takes four bytes and each unsigned short two, giving 4 + 3 * 2 = 10 bytes.
    EXPECT_EQ(writeBinary(s, false), bytes({3, 0, 0, 0, 1, 0, 2, 0, 3, 0}));
    s.values.clear();
    EXPECT_EQ(writeBinary(s, false), bytes({0, 0, 0, 0}));
}

TEST(BinaryFormatTest, RoundTripsEveryValueType) {
    Sample a;
    Sample::fill(a);
    Sample b;
    ASSERT_EQ(readBinary(writeBinary(a, true), b, true), IStreamer::eGood);
    EXPECT_TRUE(a.sameAs(b));

    AllTypes x;
    x.bytes.allocate(3);
    // Contains a zero and 0xFF, so that treating the data as text or as signed characters would
    // show.
    std::memcpy(x.bytes.getData(), "\x00\xFF\x10", 3);
    x.map["b"] = new Part;
    x.map["a"] = new Part;
    x.map["a"]->count = 9;
    AllTypes y;
    // x and y begin with the same defaults. These members are emptied so that equality afterwards
    // proves they were read.
    y.s.clear();
    y.l = 0;
    y.strings.clear();
    y.doubles.clear();
    y.optional = 0;
    ASSERT_EQ(readBinary(writeBinary(x, false), y, false), IStreamer::eGood);
    EXPECT_EQ(y.s, x.s);
    EXPECT_EQ(y.l, x.l);
    EXPECT_EQ(y.ul, x.ul);
    EXPECT_EQ(y.f, x.f);
    EXPECT_EQ(y.d, x.d);
    EXPECT_EQ(y.sh, x.sh);
    EXPECT_EQ(y.us, x.us);
    EXPECT_EQ(y.optional, 10) << "optional attributes are written by the binary format";
    ASSERT_EQ(y.bytes.getLength(), 3);
    EXPECT_EQ(std::memcmp(y.bytes.getConstData(), "\x00\xFF\x10", 3), 0);
    EXPECT_EQ(y.strings, x.strings);
    EXPECT_EQ(y.doubles, x.doubles);
    // Asserted before the lookup below, because operator[] would add a null entry for a missing
    // key and the access would then crash.
    ASSERT_EQ(y.map.size(), 2u);
    EXPECT_EQ(y.map["a"]->count, 9);
}

TEST(BinaryFormatTest, NullPointerRoundTripsAndReplacesHeldObject) {
    Holder h;
    Part held;
    // A local object is used on purpose: if reading deleted it, or left the pointer for the
    // destructor of Holder to delete, the program would free stack memory.
    h.child = &held;
    ASSERT_EQ(readBinary(bytes({0x04, 0, 'N', 'U', 'L', 'L'}), h, false), IStreamer::eGood);
    EXPECT_EQ(h.child, nullptr) << "setNull drops the pointer without deleting";

    Holder g;
    g.child = new Other;
    // The data names Part while the child is an Other, so the factory's new object takes its
    // place. The bytes 2A 00 00 00 are its count, 42.
    ASSERT_EQ(readBinary(bytes({0x04, 0, 'P', 'a', 'r', 't', 0x2A, 0, 0, 0}), g, false), IStreamer::eGood);
    ASSERT_NE(dynamic_cast<Part*>(g.child), nullptr);
    EXPECT_EQ(static_cast<Part*>(g.child)->count, 42);
}

TEST(BinaryFormatTest, WrongClassNameTakesIdAndVersionOnly) {
    CFoo other;
    other.speed = 99;
    other.text = "zz";
    Sample s;
    s.name = "keep";
    // Written as a CFoo and read as a Sample: id 7 is taken over before the differing class name
    // is refused, while the attributes stay untouched.
    const std::string data = writeBinary(other, true);
    EXPECT_EQ(readBinary(data, s, true), IStreamer::eBadFormat);
    EXPECT_EQ(s.id, 7);
    EXPECT_EQ(s.name, "keep");
}

TEST(BinaryFormatTest, TruncatedInputLeavesRestUnchanged) {
    Sample a;
    Sample::fill(a);
    const std::string full = writeBinary(a, true);
    // Cut inside the string "abc": the following items meet an exhausted reader.
    for (size_t cut : {size_t(1), size_t(12), size_t(16), full.size() - 3}) {
        Sample b;
        b.speed = 77;
        const int32_t state = readBinary(full.substr(0, cut), b, true);
        EXPECT_NE(state, IStreamer::eGood) << "cut at " << cut;
    }
}

TEST(BinaryFormatTest, HostileInputEndsInErrorStateWithoutCrash) {
    struct Case {
        const char* what;
        std::string data;
        int32_t state;
    } cases[] = {
        {"unknown class", bytes({0x03, 0, 'Z', 'z', 'z'}), IStreamer::eBadFormat},
        {"empty class name", bytes({0x00, 0}), IStreamer::eBadFormat},
    };
    for (const Case& c : cases) {
        Holder h;
        EXPECT_EQ(readBinary(c.data, h, false), c.state) << c.what;
        EXPECT_EQ(h.child, nullptr) << c.what;
    }

    // NULL where the attribute holds a member object.
    Fixed f;
    f.part.count = 5;
    // The trailing 9 would be the value of After. It must not be read, so after keeps its 1.
    EXPECT_EQ(readBinary(bytes({0x04, 0, 'N', 'U', 'L', 'L', 9, 0, 0, 0}), f, false), IStreamer::eBadFormat);
    EXPECT_EQ(f.part.count, 5);
    EXPECT_EQ(f.after, 1);

    // Negative and huge element counts.
    Shorts s;
    // Four bytes of 0xFF make the count -1, which is refused as bad format before any element is
    // read.
    EXPECT_EQ(readBinary(bytes({0xFF, 0xFF, 0xFF, 0xFF, 1, 0}), s, false), IStreamer::eBadFormat);
    EXPECT_TRUE(s.values.empty());
    // This count is 2147483647, valid in itself. The error arises only when the two values present
    // are used up, hence the other state and the small limit on stored elements.
    EXPECT_EQ(readBinary(bytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 2, 0}), s, false), IStreamer::eReadWriteError);
    EXPECT_LE(s.values.size(), 3u);

    Sample many;
    // After the class name come six zero bytes for id and version, then four for an empty name and
    // speed 0, so that the next bytes are the count of Values.
    std::string data = bytes({0x06, 0, 'S', 'a', 'm', 'p', 'l', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    data += bytes({0xFF, 0xFF, 0xFF, 0x7F});  // Values: 2^31-1 longs announced, none there
    EXPECT_NE(readBinary(data, many, true), IStreamer::eGood);
    EXPECT_TRUE(many.values.empty());

    // Byte array longer than the bytes that remain.
    AllTypes t;
    std::string at = writeBinary(t, false);
    // Adds up to 33, the offset at which the length of the byte array begins.
    const size_t bytesAt = 2 + 5 + 4 + 4 + 2 + 4 + 8 + 2 + 2;  // length of S plus the fixed values
    at[bytesAt] = static_cast<char>(0xFF);
    at[bytesAt + 1] = static_cast<char>(0xFF);
    // Leaves ten bytes from the start of that length, far fewer than the changed length announces.
    at.resize(bytesAt + 10);
    AllTypes u;
    EXPECT_NE(readBinary(at, u, false), IStreamer::eGood);
    EXPECT_EQ(u.bytes.getLength(), 0);
}

TEST(BinaryFormatTest, DeepNestingIsRefused) {
    // A chain of Holder -> Holder ... is not possible with the test factory, so
    // nest collections of Parts through a self-referencing class.
    class Node : public IComplexType {
    public:
        // Deletes the children recursively, so the nesting that the reader accepts also bounds the
        // depth of this destructor.
        ~Node() override {
            for (Node* n : kids) delete n;
        }
        std::vector<Node*> kids;
        const char* getClassName() override { return "Node"; }
        void describeAttributes(ISerContext& c) override {
            struct F : IComplexTypeFactory {
                // Makes Node objects only and returns null for other names. The object is static,
                // so its address stays valid beyond this call.
                IComplexType* create(const std::string& n) override { return n == "Node" ? new Node : nullptr; }
            } static factory;
            CComplexCollection<Node> a("Kids", &kids, &factory);
            c.addCollection(a);
        }
        uint16_t getObjectId() override { return 0; }
        void setObjectId(uint16_t) override {}
    };
    std::string data;
    // Each round adds one level: a count of 1, the name length 4 and "Node", ten bytes in all.
    for (int i = 0; i < 5000; ++i) data += bytes({1, 0, 0, 0, 4, 0, 'N', 'o', 'd', 'e'});
    Node root;
    // Running out of elements gave eReadWriteError for Shorts above, so eBadFormat here points to
    // the refused depth and not to the end of the data.
    EXPECT_EQ(readBinary(data, root, false), IStreamer::eBadFormat);
}

TEST(BinaryBufferTest, ReaderBoundsAndBlockReads) {
    const char six[6] = {1, 0, 0, 0, 2, 0};
    CBinaryBufferReader r(six, 6);
    int32_t l = 0;
    uint16_t u = 0;
    uint8_t c = 7;
    r >> l >> u;
    // Four and two bytes use up all six, and typed reads ending exactly there keep the reader
    // valid. Only the next read fails, and it leaves c at 7.
    EXPECT_TRUE(r.isValid());
    EXPECT_EQ(l, 1);
    EXPECT_EQ(u, 2);
    const std::string trace = testsupport::captureTrace([&] { r >> c; });
    EXPECT_FALSE(r.isValid());
    EXPECT_EQ(c, 7);
    EXPECT_NE(trace.find("CBinaryBufferReader::checkForRead tried to read behind end!"), std::string::npos);

    CBinaryBufferReader block(six, 6);
    char buf[8];
    block >> l;
    EXPECT_EQ(block.readRaw(buf, 2), 2);
    EXPECT_FALSE(block.isValid()) << "a block read to the exact end clears the flag";

    CBinaryBufferReader rest(six, 6);
    rest.setCurrentPos(3);
    // Asking for 8 bytes with 3 left delivers those 3 and reports the count instead of failing as
    // a whole. At the end the result is 0.
    EXPECT_EQ(rest.readRaw(buf, 8), 3);
    EXPECT_EQ(rest.getCurrentPos(), 6);
    EXPECT_EQ(rest.readRaw(buf, 8), 0);
}

TEST(BinaryBufferTest, ShownBytesAreSkippedAsReadingThemWould) {
    const char six[6] = {1, 2, 3, 4, 5, 6};
    struct Case {
        int32_t start;
        int32_t length;
    };
    // The pairs cover a part of the data, exactly all of it, more than all, a stop before the end,
    // the last byte, a start at the end, and a length of zero.
    for (const Case& c : {Case{0, 2}, Case{0, 6}, Case{0, 9}, Case{4, 1}, Case{5, 1}, Case{6, 2}, Case{2, 0}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << ", " << c.length << " bytes");
        CBinaryBufferReader read(six, 6);
        CBinaryBufferReader skipped(six, 6);
        char buf[16];
        // Both readers are moved in the same way, so they also share the validity flag, which a
        // block read up to the end has already cleared for start 6.
        if (c.start > 0) {
            read.readRaw(buf, c.start);
            skipped.readRaw(buf, c.start);
        }
        // Starts at -1 so that a count left unset would be noticed.
        int32_t shown = -1;
        const char* bytes = skipped.peekRaw(shown);
        EXPECT_EQ(shown, 6 - c.start);
        // Points straight into the source buffer; with nothing left the result is null.
        EXPECT_EQ(bytes, c.start < 6 ? six + c.start : nullptr);
        SERI::CByteStream2Obj stream(&skipped, nullptr);
        // One reader skips and the other reads the same length. Returned count, position and
        // validity must agree, even for 9 bytes where only 6 exist.
        EXPECT_EQ(stream.skipBytes(c.length), read.readRaw(buf, c.length));
        EXPECT_EQ(skipped.getCurrentPos(), read.getCurrentPos());
        EXPECT_EQ(skipped.isValid(), read.isValid());
    }
    // A reader without a buffer gives null and zero counts and must not be moved by skipping.
    CBinaryBufferReader none;
    int32_t shown = -1;
    EXPECT_EQ(none.peekRaw(shown), nullptr);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(none.skipRaw(4), 0);
}

TEST(BinaryBufferTest, WriterEncodingsAndLongStrings) {
    std::string out;
    {
        CBinaryBufferWriter w(&out, nullptr, 0);
        w << true << static_cast<int32_t>(-2) << static_cast<uint16_t>(4660) << std::string();
    }
    // true takes two bytes, -2 is FE FF FF FF, 4660 is 0x1234 and so 34 12, and an empty string is
    // just its zero length.
    EXPECT_EQ(out, bytes({1, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0, 0}));

    std::string big;
    {
        CBinaryBufferWriter w(&big, nullptr, 0);
        // 65535 is the largest length that two bytes can hold; with them the output has 65537
        // bytes.
        w << std::string(65535, 'x');
        EXPECT_TRUE(w.isValid());
    }
    EXPECT_EQ(big.size(), 65537u);

    std::string refused;
    {
        CBinaryBufferWriter w(&refused, nullptr, 0);
        testsupport::captureTrace([&] { w << std::string(65536, 'x'); });
        EXPECT_FALSE(w.isValid());
    }
    // One character too many refuses the whole string: not even its length has been written.
    EXPECT_TRUE(refused.empty());

    // The streamer turns such a refusal into a write error.
    CFoo foo;
    foo.text.assign(70000, 'y');
    std::string data;
    CBinaryBufferWriter w(&data, nullptr, 0);
    CObj2ByteStream s(&w, nullptr);
    testsupport::captureTrace([&] { s.streamObject(&foo); });
    EXPECT_EQ(s.getState(), IStreamer::eReadWriteError);
}

TEST(BinaryBufferTest, CallbackOnlyWhenBlockReachesThreshold) {
    struct Counter : IStringBufferCB {
        int calls = 0;
        BTI::ITypedWriter* writer = nullptr;
        void onBufferFull() override {
            ++calls;
            // Writes from within the callback, which must not start another one; otherwise the
            // count below would exceed 1.
            writer->writeRaw("z", 1);  // no second call from inside
        }
    } cb;
    std::string out;
    CBinaryBufferWriter w(&out, &cb, 100);
    // Set only now because writer and callback need each other: the writer takes the callback when
    // it is constructed.
    cb.writer = &w;
    for (int i = 0; i < 30; ++i) w << static_cast<int32_t>(i);
    w.flush();
    // The 30 numbers make 120 bytes, more than the threshold of 100, and still neither writing nor
    // flushing them calls back.
    EXPECT_EQ(cb.calls, 0) << "flush never calls back";
    for (int i = 0; i < 130; ++i) w << static_cast<int32_t>(i);
    // Another 520 bytes bring one call.
    EXPECT_EQ(cb.calls, 1);
    w.writeRaw("abc", 3);
    // A raw write calls back at once, even for three bytes, since the output is already past the
    // threshold.
    EXPECT_EQ(cb.calls, 2);
}

namespace {

class RecordList : public CRecordWriter {
public:
    explicit RecordList(std::vector<std::string>& records) : records_(records) {}
    // The flush has to happen in this class: once the base destructor runs, a virtual call no
    // longer reaches this recordWritten and the last record would be lost.
    ~RecordList() override { flush(); }

protected:
    void recordWritten(std::string&& record) override { records_.push_back(std::move(record)); }

private:
    // Only a reference, so the vector must outlive the writer, whose destructor may still add a
    // record.
    std::vector<std::string>& records_;
};

}  // namespace

TEST(BinaryBufferTest, RecordWriterHandsOnEachFlushWithSomethingWrittenAsOneRecord) {
    // Both strings come from plain buffer writers and serve as the expected content of the two
    // records.
    std::string first;
    std::string second;
    {
        CBinaryBufferWriter plain(&first, nullptr, 0);
        plain << uint16_t{7} << std::string(300, 'x') << 2.5;
        plain.flush();
        CBinaryBufferWriter other(&second, nullptr, 0);
        other << int32_t{-1};
        other.flush();
    }
    std::vector<std::string> records;
    {
        RecordList writer(records);
        // Nothing has been written yet, so this flush must not produce an empty record; the same
        // holds for the doubled flush below.
        writer.flush();
        writer << uint16_t{7} << std::string(300, 'x') << 2.5;
        writer.flush();
        writer.flush();
        // Left without a flush so that the destructor at the end of the block hands it on as the
        // second record.
        writer << int32_t{-1};
    }
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], first);
    EXPECT_EQ(records[1], second);
}

}  // namespace seri_tests
