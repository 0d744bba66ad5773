/*
 * Runs the file-backed serialisers against real files in a temporary folder: objects are streamed
 * out, the bytes on disk are checked, and the files are read back into fresh objects. The fixture
 * has to publish its folder before a reader or writer opens a name, because the tests pass
 * relative names and then look at the same files under AppData. Writers that are read back sit in
 * inner scopes, so that their destructors finish the file first. Other tests go one layer down, to
 * the buffered writer, the binary reader and the XML parser, and pin block limits, ends of files
 * and failures.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsawin32/cfileaccessfactory.h"
#include "seri/cbinaryreader.h"
#include "seri/cbufferedfilereader.h"
#include "seri/cbufferedfilewriter.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvparser.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"
#include "seri/ctextfileoutput.h"
#include "seri/ifilecontainer.h"
#include "support/fileaccess.h"
#include "support/tempdir.h"
#include "testobjects.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"

namespace seri_tests {

using namespace seritest;

namespace {

// A working folder of its own, published as the file access facade.
class ObjectFileTest : public testing::Test {
protected:
    // AppData is created before the facade is entered because the serialisers' relative names land
    // there: "s.xml" written by CTextFileOutput is what read("s.xml") finds as AppData/s.xml.
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() + "/AppData");
        previous_ = testsupport::enterFileAccess(dir_.path() + "/tqx");
    }
    void TearDown() override { testsupport::leaveFileAccess(previous_); }
    std::string read(const std::string& name) const { return dir_.read("AppData/" + name); }
    void write(const std::string& name, const std::string& content) const { dir_.write("AppData/" + name, content); }

    // Destroyed with the fixture, which happens after TearDown, so the facade is left while the
    // folder still exists.
    testsupport::TempDir dir_;
    // What enterFileAccess returned; TearDown hands it back unchanged.
    std::filesystem::path previous_;
};

// An archive type whose members are the files "<archive>.<member>" beside it.
class DotContainer : public IFileContainer {
public:
    // The archive name is a prefix and need not exist as a file: "pack.dot" with member
    // "member.xml" opens "pack.dot.member.xml".
    explicit DotContainer(std::string archive) : archive_(std::move(archive)) {}
    void close() override {}
    int32_t getFileSize(const char*) override { return 0; }
    FSAI::FileEnumeratorPtr enumerate(const std::string&) override { return FSAI::FileEnumeratorPtr(); }
    // Turns a reader that failed to open into a null handle, so callers need one test instead of
    // two. The raw pointer is deleted by hand because no counted pointer holds it yet; ownership
    // passes to the handle in the return.
    MMU::CGenericRcPtr<FSAI::IReader> openReader(const char* member) override {
        FSAI::IReader* r = FSAI::IAbstractFactory::getInstance()->openReader(false, archive_ + "." + member);
        if (r != nullptr && !r->isGood()) {
            delete r;
            r = nullptr;
        }
        return MMU::CGenericRcPtr<FSAI::IReader>(r);
    }
    bool open() override { return true; }

private:
    std::string archive_;
};

// Has the shape registerContainerType takes as its opener. Each call makes a new container, owned
// by the returned handle.
MMU::CGenericRcPtr<IFileContainer> openDot(const char* path) {
    return MMU::CGenericRcPtr<IFileContainer>(new DotContainer(path));
}

}  // namespace

// Mode 0 leaves the choice of format to the name. A name ending in "xml" gives XML even without a
// dot ("sxml"), ".txt" gives text, and "s.dat" and "axml.bin" give binary, so "xml" elsewhere in
// the name does not count.
TEST_F(ObjectFileTest, ModeByNameAndRoundTrip) {
    Sample a;
    Sample::fill(a);
    // fill sets version 2 and sameAs compares versions, so the Sample read from s.txt, still at
    // its default 0, would otherwise count as different.
    a.version = 0;  // the text format does not store the version
    for (const char* name : {"a.XML", "s.xml", "sxml", "s.txt", "s.dat", "noext", "axml.bin"}) {
        {
            // The inner scope destroys the writer before the same name is opened for reading
            // below.
            CTextFileOutput out(name, 0);
            ASSERT_TRUE(out.isGood()) << name;
            out.streamComplexType(&a);
            EXPECT_EQ(out.getState(), IStreamer::eGood) << name;
        }
        Sample b;
        {
            CTextFileInput in(name, 0);
            ASSERT_TRUE(in.isGood()) << name;
            in.streamComplexType(&b);
            EXPECT_EQ(in.getState(), IStreamer::eGood) << name;
        }
        EXPECT_TRUE(a.sameAs(b)) << name;
    }
    EXPECT_EQ(read("s.xml").substr(0, 8), "<root>\r\n");
    EXPECT_EQ(read("sxml").substr(0, 8), "<root>\r\n");
    const std::string xml = read("s.xml");
    EXPECT_EQ(xml.substr(xml.size() - 9), "</root>\r\n");
    EXPECT_EQ(read("s.txt").substr(0, 9), "Sample 7 ");
    // Binary starts with the class name behind a 16-bit little-endian length: 06 00, then six
    // letters, eight bytes in total. The length is passed to std::string because the zero byte
    // would end a plain C string after one character.
    EXPECT_EQ(read("s.dat").substr(0, 8), std::string("\x06\x00Sample", 8));
    EXPECT_EQ(read("axml.bin").substr(0, 8), std::string("\x06\x00Sample", 8));
}

TEST_F(ObjectFileTest, LargeBinaryFileIsWrittenInBlocksAndReadBack) {
    AllTypes big;
    // With the two default elements this makes 5002 doubles, or 40016 bytes, which is more than
    // the 32768 bytes checked below. Multiples of 0.5 are exact in binary, so the values can be
    // compared without a tolerance.
    for (int i = 0; i < 5000; ++i) big.doubles.push_back(i * 0.5);
    {
        CTextFileOutput out("big.bin", 3);
        out.streamObject(&big);
        // Blocks reach a temporary file while writing; the file appears whole when closed.
        std::uintmax_t written = 0;
        // rfind with position 0 is a prefix test. The largest matching file is taken, since the
        // rest of the temporary name is not known here.
        for (const auto& e : std::filesystem::directory_iterator(dir_.path() + "/AppData"))
            if (e.path().filename().string().rfind(".tmp_", 0) == 0) written = std::max(written, e.file_size());
        EXPECT_GE(written, 32768u);
        EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/AppData/big.bin"));
    }
    EXPECT_GE(std::filesystem::file_size(dir_.path() + "/AppData/big.bin"), 32768u);
    AllTypes back;
    // AllTypes starts with two doubles and three strings. Emptying them first means that whatever
    // is found afterwards came from the file.
    back.doubles.clear();
    back.strings.clear();
    CTextFileInput in("big.bin", 3);
    in.streamObject(&back);
    EXPECT_EQ(in.getState(), IStreamer::eGood);
    ASSERT_EQ(back.doubles.size(), big.doubles.size());
    for (size_t i = 0; i < big.doubles.size(); ++i) ASSERT_EQ(back.doubles[i], big.doubles[i]) << i;
}

// Raw blocks of every size around the file writer's block, between staged
// values: the file holds every byte in the order written.
TEST_F(ObjectFileTest, RawBlocksOfABinaryFileKeepTheirPlaceBetweenValues) {
    const int32_t block = CBufferedFileWriter::kBlockBytes;
    // The sizes cover a block that fits easily, one that just misses the limit, one that meets it,
    // one that passes it by a byte, and one spanning several blocks with a remainder.
    for (const int32_t size : {1, block - 1, block, block + 1, 5 * block + 3}) {
        std::string raw(static_cast<std::size_t>(size), '\0');
        // The cast keeps the low eight bits. As 7 is odd, the pattern repeats only after 256
        // bytes, so a small shift or a swapped neighbour shows up in the comparison.
        for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(i * 7 + 1);
        {
            CBufferedFileWriter out("raw.bin", true);
            // These four bytes are staged first, so the raw block starts at offset 4 and not on a
            // block boundary.
            out << uint32_t(0x11223344);
            out.writeRaw(raw.data(), size);
            out << uint16_t(0x5566);
            out.writeRaw(raw.data(), size);
            out.writeRaw(raw.data(), 1);
        }
        // Integers are stored low byte first: 0x11223344 becomes 44 33 22 11 and 0x5566 becomes 66
        // 55.
        const std::string expected =
            std::string("\x44\x33\x22\x11", 4) + raw + std::string("\x66\x55", 2) + raw + raw.substr(0, 1);
        ASSERT_EQ(read("raw.bin"), expected) << size;
        // Removed so that the next size cannot be compared with a file left by this one.
        std::filesystem::remove(dir_.path() + "/AppData/raw.bin");
    }
}

TEST_F(ObjectFileTest, ErrorsWhileReadingAFileNameIt) {
    // This document ends inside Name, so the input is already bad once constructed. The next one
    // is well formed and fails later, when "fast" has to become the number for Speed.
    write("bad.xml", "<root><Sample ID=\"1\"><Name>");
    write("worse.xml", "<root><Sample ID=\"1\"><Name>\"n\"</Name><Speed>fast</Speed></Sample></root>");
    const std::string trace = testsupport::captureTrace([] {
        Sample s;
        {
            CTextFileInput bad("bad.xml", 0);
            EXPECT_FALSE(bad.isGood());
            CTextFileInput worse("worse.xml", 0);
            worse.streamComplexType(&s);
            EXPECT_NE(worse.getState(), IStreamer::eGood);
        }
        // Outside any file, records name none.
        CStringBufferReader text("<root", 5);
        CXMLENVParser parser;
        EXPECT_EQ(parser.parse(text), nullptr);
    });
    std::istringstream lines(trace);
    int bad = 0, worse = 0, other = 0;
    for (std::string line; std::getline(lines, line);) {
        // A result of 0 means the line starts with this text, so the file name has to follow the
        // trace prefix directly.
        if (line.find("SERI/Error/Default> bad.xml: ") == 0) {
            ++bad;
        } else if (line.find("SERI/Error/Default> worse.xml: ") == 0) {
            ++worse;
        } else if (!line.empty()) {
            ++other;
            EXPECT_EQ(line.find(".xml"), std::string::npos) << line;
        }
    }
    // Lower bounds are used because one failure may leave several records.
    EXPECT_GE(bad, 1) << trace;
    EXPECT_GE(worse, 1) << trace;
    EXPECT_GE(other, 1) << trace;
}

TEST_F(ObjectFileTest, MissingEmptyAndTruncatedFiles) {
    Sample s;
    CTextFileInput missing("nothere.xml", 0);
    EXPECT_FALSE(missing.isGood());
    EXPECT_EQ(missing.getState(), IStreamer::eReadWriteError);
    // Streaming from an input that never opened has to return quietly; the call itself is the
    // check.
    missing.streamComplexType(&s);

    write("empty.bin", "");
    CTextFileInput empty("empty.bin", 0);
    EXPECT_FALSE(empty.isGood());

    // Ten bytes: the length 06 00, "Sample", and two more. That is enough for the input to open as
    // good, but nothing is left for the attributes, so the failure appears while streaming.
    write("cut.bin", std::string("\x06\x00Sample\x07\x00", 10));
    CTextFileInput cut("cut.bin", 0);
    ASSERT_TRUE(cut.isGood());
    cut.streamComplexType(&s);
    EXPECT_NE(cut.getState(), IStreamer::eGood);

    CTextFileOutput outside("../escape.bin", 3);
    EXPECT_FALSE(outside.isGood()) << "paths are confined to the working folder";
}

TEST_F(ObjectFileTest, BareNamesAndArchiveMembers) {
    Sample a;
    Sample::fill(a);
    {
        CTextFileOutput out("v.xml", 0);
        out.streamComplexType(&a);
    }
    Sample b;
    {
        // The folder does not exist here, so the read succeeds only by falling back to "v.xml" in
        // the working folder.
        CTextFileInput in("V:\\some\\dir\\v.xml", 0);
        in.streamComplexType(&b);
        EXPECT_EQ(in.getState(), IStreamer::eGood);
    }
    EXPECT_TRUE(a.sameAs(b));
    Sample c;
    {
        CTextFileInput in("v.xml", "C:\\nowhere", 0, false);
        in.streamComplexType(&c);
        EXPECT_EQ(in.getState(), IStreamer::eGood) << "a full path that cannot be opened falls back to the bare name";
    }

    // The container factory is a singleton that outlives the test, so the flag keeps a repeated
    // run in the same process from registering the type twice.
    static bool registered = false;
    if (!registered) {
        IFileContainer::CFactory::getInstance().registerContainerType("DOT", openDot, nullptr);
        registered = true;
    }
    // This is the file DotContainer looks for. The next request spells the extension "DOT", so the
    // lookup also has to work across a difference in case.
    write("pack.dot.member.xml", read("v.xml"));
    Sample d;
    {
        CTextFileInput in("pack.DOT|member.xml", "ignored\\dir", 0, false);
        in.streamComplexType(&d);
        EXPECT_EQ(in.getState(), IStreamer::eGood);
    }
    EXPECT_TRUE(a.sameAs(d));
    Sample e;
    {
        // The first bar separates the archive from the member; "mem" and "ber.xml" are then joined
        // to "member.xml", the same file as above.
        CTextFileInput in("pack.dot|mem|ber.xml", 0);
        in.streamComplexType(&e);
        EXPECT_EQ(in.getState(), IStreamer::eGood) << "further pieces are joined without the separator";
    }
    // No container is opened when the member name is empty, when there is no bar, or when the
    // extension is not registered.
    EXPECT_TRUE(IFileContainer::CFactory::getInstance().open("pack.dot|").isNull());
    EXPECT_TRUE(IFileContainer::CFactory::getInstance().open("v.xml").isNull());
    EXPECT_TRUE(IFileContainer::CFactory::getInstance().openContainer("pack.unknown").isNull());
}

TEST_F(ObjectFileTest, BinaryReaderWindow) {
    std::string data;
    // 5000 values of four bytes make 20000 bytes, so reading them one by one crosses the 8192-byte
    // window at 8192 and 16384.
    for (int32_t i = 0; i < 5000; ++i) data.append(reinterpret_cast<const char*>(&i), 4);
    write("w.bin", data);
    {
        MMU::CGenericRcPtr<FSAI::IReader> file(FSAI::IAbstractFactory::getInstance()->openReader(false, "w.bin"));
        CBinaryReader r(file);
        ASSERT_TRUE(r.isValid());
        for (int32_t i = 0; i < 5000; ++i) {
            int32_t v = -1;
            r >> v;
            ASSERT_EQ(v, i);
        }
        // Reading up to the exact end leaves the reader valid. The next read fails, and its target
        // keeps the 9 it was given.
        EXPECT_TRUE(r.isValid());
        uint8_t c = 9;
        r >> c;
        EXPECT_FALSE(r.isValid());
        EXPECT_EQ(c, 9);
    }
    {
        MMU::CGenericRcPtr<FSAI::IReader> file(FSAI::IAbstractFactory::getInstance()->openReader(false, "w.bin"));
        CBinaryReader r(file);
        int32_t first = -1;
        r >> first;
        std::string block(10000, '\0');
        EXPECT_EQ(r.readRaw(block.data(), 10000), 10000);
        EXPECT_EQ(std::memcmp(block.data(), data.data() + 4, 10000), 0);
        // Four bytes for the first value and 10000 for the block give 10004; divided by four, that
        // makes 2501 the next value.
        EXPECT_EQ(r.getCurrentPos(), 10004);
        int32_t v = -1;
        r >> v;
        EXPECT_EQ(v, 2501);
        std::string rest(20000, '\0');
        // The position is now 10008, so 9992 bytes remain of the 20000 asked for. A further read
        // at the end delivers 0.
        EXPECT_EQ(r.readRaw(rest.data(), 20000), 20000 - 10008);
        EXPECT_EQ(r.readRaw(rest.data(), 4), 0);
    }
    MMU::CGenericRcPtr<FSAI::IReader> none(FSAI::IAbstractFactory::getInstance()->openReader(false, "none.bin"));
    CBinaryReader missing(none);
    EXPECT_FALSE(missing.isValid());
}

// A block read answers the bytes the file still holds. One of at most a window
// leaves the reader good only when the whole block was there, as a fixed-size
// read does; a larger one is not checked against the file size and ends the
// reader only when it is read from the file up to its end.
TEST_F(ObjectFileTest, BinaryReaderBlockAtTheEndOfTheFile) {
    // One read of length bytes at from. delivered is the smaller of length and fileSize - from, as
    // in 20 - 16 = 4 for a request of 8; good is what isValid answers afterwards.
    struct Case {
        int32_t fileSize;
        int32_t from;
        int32_t length;
        int32_t delivered;
        bool good;
    };
    const Case cases[] = {
        {20, 0, 20, 20, true},                   // ends exactly at the end, from the window
        {20, 16, 8, 4, false},                   // cut, from the window
        {20, 0, 30, 20, false},                  // cut, from the window
        {20, 0, 10000, 20, true},                // larger than the window: not asked for, cut, from the window
        {20000, 19990, 20, 10, false},           // cut, behind a reloaded window
        {20000, 100, 8192, 8192, true},          // the size of the window, whole
        {20000, 4, 19996, 19996, false},         // larger than the window, to the end
        {20000, 8000, 12000 + 1, 12000, false},  // larger than the window, cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fileSize) + " bytes, " + std::to_string(c.length) + " from " +
                     std::to_string(c.from));
        std::string data(static_cast<std::size_t>(c.fileSize), '\0');
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
        write("b.bin", data);
        MMU::CGenericRcPtr<FSAI::IReader> file(FSAI::IAbstractFactory::getInstance()->openReader(false, "b.bin"));
        CBinaryReader r(file);
        r.setCurrentPos(c.from);
        std::string block(static_cast<std::size_t>(c.length), '\0');
        EXPECT_EQ(r.readRaw(block.data(), c.length), c.delivered);
        // Just the delivered part is compared, as the rest of the buffer lies beyond the end of
        // the file.
        EXPECT_EQ(block.substr(0, static_cast<std::size_t>(c.delivered)),
                  data.substr(static_cast<std::size_t>(c.from), static_cast<std::size_t>(c.delivered)));
        EXPECT_EQ(r.isValid(), c.good);
    }
}

TEST_F(ObjectFileTest, ParserReadsAnOpenFile) {
    std::string doc = "<r>";
    for (int i = 0; i < 300; ++i) doc += "<e>" + std::to_string(i) + "</e>";
    doc += "</r>";
    write("doc.xml", doc);
    CXMLENVParser parser;
    CXMLENVElement* root = parser.parse(
        MMU::CGenericRcPtr<FSAI::IReader>(FSAI::IAbstractFactory::getInstance()->openReader(false, "doc.xml")));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildCount(), 300);
    // A null handle is a legal argument and gives a null root. The earlier root is examined before
    // this call, and the test does not delete it.
    EXPECT_EQ(parser.parse(MMU::CGenericRcPtr<FSAI::IReader>()), nullptr);
}

TEST_F(ObjectFileTest, SharedStringReaderInXmlMode) {
    // The outer element is OBJECT instead of root, the ID uses single quotes, and Child is left
    // out; the read still ends good.
    const std::string text = "<OBJECT><Sample ID='4'><Name>n</Name><Speed>2</Speed><Values/><Items/></Sample></OBJECT>";
    MMU::CGenericRcPtr<BTI::ITypedReader> reader(
        new CStringBufferReader(text.data(), static_cast<int32_t>(text.size())));
    Sample s;
    {
        CTextFileInput in(reader, 2);
        in.streamComplexType(&s);
        EXPECT_EQ(in.getState(), IStreamer::eGood);
    }
    EXPECT_EQ(s.id, 4);
    EXPECT_EQ(s.name, "n");
}

}  // namespace seri_tests
