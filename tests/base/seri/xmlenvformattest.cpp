/*
 * Writes test objects as XML with one element per attribute and reads such text back, checking the
 * exact output and how much deviation the reader tolerates. writeXmlEnv and readXmlEnv wrap the
 * two streamers around strings in memory, and an object's describeAttributes drives both
 * directions. Several objects hold other values before they are read into, so a value that was
 * read can be told from one that was kept. Bad input is judged by the streamer's state together
 * with the captured trace.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "seri/attributes.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstreamingerror.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/cxmlenvparser.h"
#include "testobjects.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace seri_tests {

using namespace seritest;
using testsupport::captureTrace;

namespace {

// The exact text for the values of Sample::fill, used as expected output and as input. Numbers
// carry a trailing blank and strings do not, the numbers of a vector are e elements, and objects
// held by pointer name their type in the v attribute. A change in the writer's layout has to be
// matched here byte for byte.
const char* const kSampleXml =
    "<root>\r\n"
    "<Sample ID=\"7\" VERSION=\"2\">\r\n"
    "<Name>abc</Name>\r\n"
    "<Speed>1200 </Speed>\r\n"
    "<Values>\r\n"
    "<e>1 </e>\r\n"
    "<e>-2 </e>\r\n"
    "</Values>\r\n"
    "<Child v=\"Part\">\r\n"
    "<Count>3 </Count>\r\n"
    "</Child>\r\n"
    "<Items>\r\n"
    "<Element v=\"Part\">\r\n"
    "<Count>4 </Count>\r\n"
    "</Element>\r\n"
    "</Items>\r\n"
    "</Sample>\r\n"
    "</root>\r\n";

// The root element is added by hand, since the streamer contributes only the object's own element.
// Flushing and closing the inner scope come before the end tag is appended, so that no buffered
// text can land behind it.
std::string writeXmlEnv(IComplexType& object) {
    std::string out = "<root>\r\n";
    {
        CStringBufferWriter writer(&out, nullptr, 0);
        CObj2XMLENVStreamer s(&writer, nullptr);
        s.streamComplexType(&object);
        s.flush();
        EXPECT_EQ(s.getState(), IStreamer::eGood);
    }
    out += "</root>\r\n";
    return out;
}

// The header flag chooses the entry point: streamComplexType also takes the id and version from
// the object's start tag, streamObject only what is inside the element. The state is returned
// unchecked because some callers expect a failure.
int32_t readXmlEnv(const std::string& text, IComplexType& object, bool header = true) {
    CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    CXMLENV2ObjStreamer s(&reader, nullptr);
    if (header)
        s.streamComplexType(&object);
    else
        s.streamObject(&object);
    return s.getState();
}

// An object whose attributes may all be missing from the text. Level and Label start at the
// defaults given in describeAttributes, 5 and x, so a fresh object writes neither. Speed has no
// default and is written even at its initial value, yet a missing Speed leaves the member alone
// when read.
class Tunable : public IComplexType {
public:
    int32_t level = 5;
    std::string label = "x";
    uint16_t speed = 1;
    const char* getClassName() override { return "Tunable"; }
    // One description serves writing and reading: each attribute object holds a pointer to its
    // member, through which the value is taken or stored.
    void describeAttributes(ISerContext& c) override {
        CSimpleOptionalAttribute<int32_t> a("Level", &level, 5);
        c.addSimpleAttribute(a);
        CSimpleOptionalAttribute<std::string> b("Label", &label, "x");
        c.addSimpleAttribute(b);
        CSimpleAttribute<uint16_t> s("Speed", &speed, false);
        c.addSimpleAttribute(s);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

}  // namespace

TEST(XmlEnvFormatTest, GoldenDocumentAndReadBack) {
    Sample a;
    Sample::fill(a);
    EXPECT_EQ(writeXmlEnv(a), kSampleXml);

    Sample b;
    ASSERT_EQ(readXmlEnv(kSampleXml, b), IStreamer::eGood);
    EXPECT_TRUE(a.sameAs(b));

    Sample c;
    ASSERT_EQ(readXmlEnv(kSampleXml, c, false), IStreamer::eGood);
    EXPECT_EQ(c.speed, 1200);
    EXPECT_EQ(c.id, 0) << "the object body does not read id and version";
}

TEST(XmlEnvFormatTest, ReaderIsLenient) {
    // Differs from the written form in ways the reader has to accept: attributes out of order, an
    // unknown element, names in other case, TYPE in place of v, a hexadecimal count, a quoted name
    // with escapes, and the vector's numbers listed in one text instead of in e elements.
    const std::string shuffled =
        "<root><sample id='3'><extra>zz</extra><ITEMS><Element TYPE=\"Part\"><count>0x1F</count></Element></ITEMS>"
        "<speed>1x5</speed><name>\"a\\\"b\\\\\"</name><values SIZE=\"3\"> 1 2 3 </values></sample></root>";
    Sample s;
    ASSERT_EQ(readXmlEnv(shuffled, s), IStreamer::eGood);
    EXPECT_EQ(s.id, 3);
    // Reading 1x5 stops at the x and keeps the 1; the rest of the text is not an error.
    EXPECT_EQ(s.speed, 1);
    EXPECT_EQ(s.name, "a\"b\\");
    EXPECT_EQ(s.values, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(s.items.size(), 1u);
    // 0x1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(s.items[0]->count, 31);
    EXPECT_EQ(s.child, nullptr) << "a missing pointer attribute reads as null";

    Sample neg;
    ASSERT_EQ(
        readXmlEnv("<root><Sample><Name> lead trail </Name><Speed>-1</Speed><Values/><Items/></Sample></root>", neg),
        IStreamer::eGood);
    // The blank in front of unquoted text is dropped, the one after it belongs to the value.
    EXPECT_EQ(neg.name, "lead trail ");
    // A negative number is not refused for the unsigned 16-bit member but wraps around: 65536 - 1
    // = 65535.
    EXPECT_EQ(neg.speed, 65535);

    // A real number of the integer's value reads as the integer.
    Sample real;
    ASSERT_EQ(readXmlEnv("<root><Sample><Name>a</Name><Speed>3.0e0</Speed><Values/><Items/></Sample></root>", real),
              IStreamer::eGood);
    EXPECT_EQ(real.speed, 3);
}

TEST(XmlEnvFormatTest, OptionalAttributesAndAliases) {
    Tunable t;
    EXPECT_EQ(writeXmlEnv(t),
              "<root>\r\n<Tunable ID=\"0\" VERSION=\"0\">\r\n<Speed>1 </Speed>\r\n</Tunable>\r\n</root>\r\n");
    Tunable u;
    u.level = 9;
    u.speed = 4;
    ASSERT_EQ(readXmlEnv("<root><Tunable><Label>\"y\"</Label></Tunable></root>", u), IStreamer::eGood);
    EXPECT_EQ(u.level, 9) << "an absent optional attribute keeps the member";
    EXPECT_EQ(u.speed, 4);
    EXPECT_EQ(u.label, "y");
}

TEST(XmlEnvFormatTest, ACollectionThatMayBeLeftOutKeepsItsContainer) {
    Steps s;
    ASSERT_EQ(readXmlEnv("<root><Steps><Mandatory SIZE=\"1\">3</Mandatory></Steps></root>", s), IStreamer::eGood);
    EXPECT_EQ(s.optional, std::vector<int32_t>{5});
    EXPECT_EQ(s.mandatory, std::vector<int32_t>{3});
    // A collection that is present replaces the old content, so the result is 1, 2 and not 5, 1,
    // 2. An empty Mandatory element is enough to satisfy the reader.
    ASSERT_EQ(readXmlEnv("<root><Steps><Optional SIZE=\"2\">1 2</Optional><Mandatory/></Steps></root>", s),
              IStreamer::eGood);
    EXPECT_EQ(s.optional, (std::vector<int32_t>{1, 2}));
    EXPECT_NE(writeXmlEnv(s).find("<Optional>"), std::string::npos);
    // Mandatory is absent here, not just empty as above, and the read has to fail.
    EXPECT_NE(readXmlEnv("<root><Steps><Optional/></Steps></root>", s), IStreamer::eGood);
}

TEST(XmlEnvFormatTest, AliasIsCollected) {
    const std::string text = "<root><Tunable><Speed alias=\"speedVar\">2</Speed></Tunable></root>";
    CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    CXMLENV2ObjStreamer s(&reader, nullptr);
    Tunable t;
    s.streamComplexType(&t);
    ASSERT_EQ(s.getAliasList().size(), 1u);
    EXPECT_EQ(s.getAliasList()[0]->getAlias(), "speedVar");
    EXPECT_STREQ(s.getAliasList()[0]->getName(), "Speed");
    // The caller owns the entries of the alias list, so the test frees this one and does not touch
    // it again.
    delete s.getAliasList()[0];
    EXPECT_EQ(s.getUserData(), 1);
}

TEST(XmlEnvFormatTest, MapsAreWrappedAndReadInBothLayouts) {
    AllTypes x;
    // The map keeps its keys sorted, so the entry for a has to be written before the one for b,
    // although b is added first.
    x.map["b"] = new Part;
    x.map["a"] = new Part;
    x.map["b"]->count = 2;
    const std::string text = writeXmlEnv(x);
    const size_t a = text.find("<e><Key>a</Key>\r\n<Value v=\"Part\">");
    const size_t b = text.find("<e><Key>b</Key>");
    EXPECT_NE(a, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_NE(text.find("</Value>\r\n</e>\r\n"), std::string::npos);

    AllTypes y;
    // Emptied first, so that equal contents after the read can only have come from the text.
    y.strings.clear();
    y.doubles.clear();
    ASSERT_EQ(readXmlEnv(text, y), IStreamer::eGood);
    ASSERT_EQ(y.map.size(), 2u);
    EXPECT_EQ(y.map["b"]->count, 2);
    EXPECT_EQ(y.strings, x.strings);
    EXPECT_EQ(y.l, x.l);
    EXPECT_EQ(y.ul, x.ul);
    EXPECT_EQ(y.f, x.f);
    EXPECT_EQ(y.d, x.d);
    EXPECT_EQ(y.sh, x.sh);

    // Unwrapped keys and values: three of each give three entries.
    class MapOnly : public IComplexType {
    public:
        // The reader creates the Part objects through the factory and leaves them to the owner of
        // the map, which has to delete them.
        ~MapOnly() override {
            for (auto& e : map) delete e.second;
        }
        std::map<std::string, Part*> map;
        const char* getClassName() override { return "MapOnly"; }
        void describeAttributes(ISerContext& c) override {
            CComplexMap<std::string, Part> m("Map", &map, TestFactory::instance());
            c.addCollection(m);
        }
        uint16_t getObjectId() override { return 0; }
        void setObjectId(uint16_t) override {}
    } z;
    // Keys and values pair up by their order: the third Key belongs to the third Value, which
    // gives k3 the count 3.
    const std::string flat =
        "<root><MapOnly><Map><Key>k1</Key><Value v='Part'><Count>1</Count></Value><Key>k2</Key><Value v='Part'>"
        "<Count>2</Count></Value><Key>k3</Key><Value v='Part'><Count>3</Count></Value></Map></MapOnly></root>";
    EXPECT_EQ(readXmlEnv(flat, z), IStreamer::eGood);
    ASSERT_EQ(z.map.size(), 3u);
    EXPECT_EQ(z.map["k3"]->count, 3);
}

TEST(XmlEnvFormatTest, BadDocumentsEndInBadFormat) {
    // Pairs a document with trace text naming the step that failed. Reading stops at the first
    // failure, so several documents simply leave out what would come later: the one with the speed
    // "fast" has no Values or Items, and neither is reported.
    struct Case {
        const char* text;
        const char* trace;
    } cases[] = {
        {"<root><Sample", "bad format error detected during xml parsing"},
        {"<root><Other/></root>", "failed to parse IComplexType: Sample"},
        {"<root><Sample><Speed>1</Speed><Values/><Items/></Sample></root>", "failed to parse ISimpleAttribute: Name"},
        {"<root><Sample><Name>a</Name><Speed>1</Speed><Items/></Sample></root>",
         "failed to parse ICollectionAttribute: Values"},
        {"<root><Sample><Name>a</Name><Speed>1</Speed><Values/><Child v='Nope'/></Sample></root>",
         "failed create CComplexAttribute: Child"},
        {"<root><Sample><Name>a</Name><Speed>1</Speed><Values SIZE='4'>1 2 3</Values></Sample></root>",
         "could not parse simple collection"},
        {"<root><Sample><Name>a</Name><Speed>fast</Speed></Sample></root>", "could not read unsigned short"},
        // A real number of another value is no integer.
        {"<root><Sample><Name>a</Name><Speed>1e30</Speed></Sample></root>", "could not read unsigned short"},
        {"<root><Sample><Name>a</Name><Speed>2.5</Speed></Sample></root>", "could not read unsigned short"},
        {"<root><Sample><Name>a</Name><Speed>1</Speed><Values SIZE='2147483647'>1</Values></Sample></root>",
         "could not parse simple collection"},
    };
    for (const Case& c : cases) {
        Sample s;
        int32_t state = 0;
        const std::string trace = captureTrace([&] { state = readXmlEnv(c.text, s); });
        EXPECT_EQ(state, IStreamer::eBadFormat) << c.text;
        EXPECT_NE(trace.find(c.trace), std::string::npos) << c.text << "\n" << trace;
        // A declared size must not decide how large the vector grows. With SIZE 4 there are three
        // numbers to read, and with SIZE 2147483647 only one, so more than three entries would
        // mean that the size was believed.
        EXPECT_LE(s.values.size(), 3u);
    }
}

TEST(XmlEnvFormatTest, StringsWithMarkupCharactersRoundTrip) {
    // Written bare, some of these names would break out of their element: the second would close
    // Name and set the speed to 9, which is why the speed is checked to be still 0.
    for (const char* text : {"a<b", "</Name><Speed>9</Speed>", "x\\<y", "plain \\ text", "\"q\" > r"}) {
        Sample a;
        a.name = text;
        Sample b;
        ASSERT_EQ(readXmlEnv(writeXmlEnv(a), b), IStreamer::eGood) << text;
        EXPECT_EQ(b.name, text);
        EXPECT_EQ(b.speed, 0);
    }
    Sample c;
    c.name = "a<b";
    // A name with a markup character is put in quotes, because the parser takes a < between quotes
    // as text.
    EXPECT_NE(writeXmlEnv(c).find("<Name>\"a<b\"</Name>"), std::string::npos);
}

TEST(XmlEnvFormatTest, StreamingErrorReport) {
    const std::string trace = captureTrace([] { CStreamingError::reportBadFormat(120, "Speed"); });
    EXPECT_NE(trace.find("Speed : BadFormat Error during streaming at position 120"), std::string::npos);
}

}  // namespace seri_tests
