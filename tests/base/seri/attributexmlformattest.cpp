/*
 * Checks the XML attribute format in both directions: objects are written to text, and text is
 * read into objects whose members and final stream state are compared. Two helpers carry the
 * tests, one streaming an object into a string and the other streaming a string into an object and
 * returning the state. An object's describeAttributes names its members for either direction, so
 * the order of its calls shapes the text. The cases run from exact output through tolerated
 * variations, left out attributes and aliases to malformed text, which has to end in an error
 * state.
 */
#include <gtest/gtest.h>

#include "seri/attributes.h"
#include "seri/cobj2xmlstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxml2objstreamer.h"
#include "testobjects.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace seri_tests {

using namespace seritest;
using testsupport::captureTrace;

namespace {

// Compared character for character, so the blank after each number, the CRLF line ends, the uneven
// indent of Element and the empty line after it are all part of the format.
const char* const kSampleAttributeXml =
    "<Sample ID=\"7 \"  VERSION=\"2 \">\r\n"
    "  <Name>\"abc\"</Name>\r\n"
    "  <Speed>1200 </Speed>\r\n"
    "  <Values SIZE=\"2 \">\r\n"
    "    1 -2 \r\n"
    "  </Values>\r\n"
    "  <Child TYPE=\"Part\">\r\n"
    "    <Count>3 </Count>\r\n"
    "  </Child>\r\n"
    "  <Items SIZE=\"1 \">\r\n"
    "        <Element TYPE=\"Part\">\r\n"
    "      <Count>4 </Count>\r\n"
    "    </Element>\r\n"
    "\r\n"
    "  </Items>\r\n"
    "</Sample>\r\n";

// The inner block destroys the streamer and the writer, which holds a pointer to out, before out
// is returned.
std::string writeAttributeXml(IComplexType& object) {
    std::string out;
    {
        CStringBufferWriter writer(&out, nullptr, 0);
        CObj2XMLStreamer s(&writer, nullptr);
        s.streamComplexType(&object);
        // Flushed before the state is checked, so that an error while handing on the buffered text
        // would show as well.
        s.flush();
        EXPECT_EQ(s.getState(), IStreamer::eGood);
    }
    return out;
}

int32_t readAttributeXml(const std::string& text, IComplexType& object,
                         std::vector<ISimpleAttribute*>* aliases = nullptr) {
    CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    CXML2ObjStreamer s(&reader, nullptr);
    s.streamComplexType(&object);
    // The alias attributes have to be deleted by whoever takes the list. A caller that passes
    // aliases takes over that duty; otherwise they are freed here.
    if (aliases != nullptr)
        *aliases = s.getAliasList();
    else
        for (ISimpleAttribute* a : s.getAliasList()) delete a;
    return s.getState();
}

class Options : public IComplexType {
public:
    int32_t a = 1;
    int32_t b = 2;
    uint16_t speed = 0;
    const char* getClassName() override { return "Options"; }
    void describeAttributes(ISerContext& c) override {
        // The last argument matches the member's initial value. Reading text without A does not
        // assign it: a member holding 9 stays 9 and does not become 1.
        CSimpleOptionalAttribute<int32_t> x("A", &a, 1);
        c.addSimpleAttribute(x);
        CSimpleOptionalAttribute<int32_t> y("B", &b, 2);
        c.addSimpleAttribute(y);
        CSimpleAttribute<uint16_t> s("Speed", &speed, true);
        c.addSimpleAttribute(s);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

}  // namespace

TEST(AttributeXmlFormatTest, GoldenTextAndReadBack) {
    Sample a;
    Sample::fill(a);
    EXPECT_EQ(writeAttributeXml(a), kSampleAttributeXml);
    Sample b;
    ASSERT_EQ(readAttributeXml(kSampleAttributeXml, b), IStreamer::eGood);
    EXPECT_TRUE(a.sameAs(b));

    AllTypes x;
    x.map["k"] = new Part;
    // The bytes are not filled, so only the length of 70 is compared after reading.
    x.bytes.allocate(70);
    AllTypes y;
    // A fresh y has the same defaults as x. Emptying or changing members first makes the
    // comparisons show that the values came from the text.
    y.strings.clear();
    y.doubles.clear();
    y.us = 1;
    ASSERT_EQ(readAttributeXml(writeAttributeXml(x), y), IStreamer::eGood);
    EXPECT_EQ(y.s, x.s);
    EXPECT_EQ(y.us, x.us);
    EXPECT_EQ(y.d, x.d);
    EXPECT_EQ(y.bytes.getLength(), 70);
    EXPECT_EQ(y.strings, x.strings);
    EXPECT_EQ(y.map.size(), 1u);
}

TEST(AttributeXmlFormatTest, LenientReading) {
    // Mixes what the reader tolerates: names in another case, single quotes, comments between
    // elements, blanks left out after numbers, and empty collections written as one tag or as a
    // pair.
    const std::string text =
        "<!-- c --><sample Id='3'><name>\"x\"</name><!-- before --><SPEED>5</SPEED><values size=\"0\"/>"
        "<child type=\"NULL\"/><items Size='0'></items></sample>";
    Sample s;
    ASSERT_EQ(readAttributeXml(text, s), IStreamer::eGood);
    EXPECT_EQ(s.id, 3);
    EXPECT_EQ(s.speed, 5);
    EXPECT_EQ(s.child, nullptr);

    Options o;
    // Neither value equals its default of 1 or 2, so both optional attributes must appear in the
    // text.
    o.a = 7;
    o.b = 8;
    EXPECT_EQ(
        writeAttributeXml(o),
        "<Options ID=\"0 \"  VERSION=\"0 \">\r\n  <A>7 </A>\r\n  <B>8 </B>\r\n  <Speed>0 </Speed>\r\n</Options>\r\n");
    Options p;
    // 9 is neither the initial value nor the default, which makes an unwanted reset visible.
    p.a = 9;
    p.b = 9;
    ASSERT_EQ(readAttributeXml("<Options ID=\"1\"><Speed>4</Speed></Options>", p), IStreamer::eGood);
    EXPECT_EQ(p.a, 9);
    EXPECT_EQ(p.b, 9);
    EXPECT_EQ(p.speed, 4);
    // An empty element is no error either and leaves the 4 from the previous read in place.
    ASSERT_EQ(readAttributeXml("<Options ID=\"1\"><Speed/></Options>", p), IStreamer::eGood);
    EXPECT_EQ(p.speed, 4);
}

TEST(AttributeXmlFormatTest, ACollectionThatMayBeLeftOutKeepsItsContainer) {
    Steps s;
    ASSERT_EQ(readAttributeXml("<Steps ID='0'><Mandatory SIZE='1'>3</Mandatory></Steps>", s), IStreamer::eGood);
    // Optional is missing from the text, so the element 5 that the container held before reading
    // survives.
    EXPECT_EQ(s.optional, std::vector<int32_t>{5});
    EXPECT_EQ(s.mandatory, std::vector<int32_t>{3});
    // Reads into the same object again: the elements present in the text replace the old content,
    // and SIZE 0 is accepted for the mandatory collection.
    ASSERT_EQ(readAttributeXml("<Steps ID='0'><Optional SIZE='2'>1 2</Optional><Mandatory SIZE='0'/></Steps>", s),
              IStreamer::eGood);
    EXPECT_EQ(s.optional, (std::vector<int32_t>{1, 2}));
    // Written it always is; the other one may not be left out.
    EXPECT_NE(writeAttributeXml(s).find("<Optional SIZE=\"2 \">"), std::string::npos);
    // Here Mandatory is missing, and that alone keeps the state from being good.
    EXPECT_NE(readAttributeXml("<Steps ID='0'><Optional SIZE='0'/></Steps>", s), IStreamer::eGood);
}

TEST(AttributeXmlFormatTest, AliasesAndUnknownXmlAttributes) {
    Options o;
    // Passing this list makes the test the owner of the attribute, hence the delete below.
    std::vector<ISimpleAttribute*> aliases;
    ASSERT_EQ(readAttributeXml("<Options ID='0'><Speed ALIAS='speed'>1</Speed></Options>", o, &aliases),
              IStreamer::eGood);
    ASSERT_EQ(aliases.size(), 1u);
    EXPECT_EQ(aliases[0]->getAlias(), "speed");
    delete aliases[0];

    const std::string trace =
        captureTrace([&] { readAttributeXml("<Options ID='0'><Speed Foo='1'>1</Speed></Options>", o); });
    // The name is reported in capitals although the text has Foo. The attribute is only traced,
    // with its value after the two colons.
    EXPECT_NE(trace.find("Unknown XML-Attribute: FOO::1 found for ISimpleAttribute: Speed"), std::string::npos);
}

TEST(AttributeXmlFormatTest, BadTextEndsInErrorState) {
    // The texts cover a missing ID, a string without quotes, a missing, negative or huge SIZE, an
    // unknown or missing TYPE, a doubled ID, a string cut after a backslash, and a number of
    // twenty digits that overflows. Most build on a valid beginning so that reading gets as far as
    // the faulty spot.
    struct Case {
        const char* text;
        int32_t state;
    } cases[] = {
        {"<Sample VERSION='1'></Sample>", IStreamer::eBadFormat},
        {"<Sample ID='1'><Name>abc</Name>", IStreamer::eBadFormat},
        {"<Sample ID='1'><Speed>1</Speed>", IStreamer::eBadFormat},
        {"<Sample ID='1'><Name>\"a\"</Name><Speed>1</Speed><Values>1</Values>", IStreamer::eBadFormat},
        {"<Sample ID='1'><Name>\"a\"</Name><Speed>1</Speed><Values SIZE='-5'/>", IStreamer::eBadFormat},
        {"<Sample ID='1'><Name>\"a\"</Name><Speed>1</Speed><Values SIZE='2147483647'>1 2</Values></Sample>",
         IStreamer::eBadFormat},
        {"<Sample ID='1'><Name>\"a\"</Name><Speed>1</Speed><Values SIZE='0'/><Child TYPE='Nope'/></Sample>",
         IStreamer::eBadFormat},
        {"<Sample ID='1'><Name>\"a\"</Name><Speed>1</Speed><Values SIZE='0'/><Child/></Sample>", IStreamer::eBadFormat},
        {"<Sample ID='1'><Name>\"a\"</Name><Speed>1</Speed><Values SIZE='0'/><Items SIZE='99999999'>"
         "<Element TYPE='Part'><Count>1</Count></Element></Items></Sample>",
         IStreamer::eBadFormat},
        {"<Sample ID='1' ID='2'>", IStreamer::eBadFormat},
        {"<Sample ID='1'><Name>\"a\\", IStreamer::eBadFormat},
        {"<Sample ID='1'><Name>\"a\"</Name><Speed>99999999999999999999</Speed></Sample>", IStreamer::eBadFormat},
    };
    for (const Case& c : cases) {
        Sample s;
        int32_t state = 0;
        captureTrace([&] { state = readAttributeXml(c.text, s); });
        EXPECT_EQ(state, c.state) << c.text;
        // A SIZE of 2147483647 must not size the container. At most the two elements really
        // present, 1 and 2, may have been stored.
        EXPECT_LE(s.values.size(), 2u);
    }
}

TEST(AttributeXmlFormatTest, NullIntoMemberObjectIsRefused) {
    class Fixed : public IComplexType {
    public:
        Part part;
        const char* getClassName() override { return "Fixed"; }
        void describeAttributes(ISerContext& c) override {
            // Built from the address of a member object and without a factory, so there is no
            // pointer that NULL could clear.
            CComplexAttribute a("Part", &part);
            c.addComplexAttribute(a);
        }
        uint16_t getObjectId() override { return 0; }
        void setObjectId(uint16_t) override {}
    } f;
    // Differs from what a reset would leave, so the last check shows that the refused NULL did not
    // touch the member.
    f.part.count = 6;
    int32_t state = 0;
    captureTrace([&] { state = readAttributeXml("<Fixed ID='0'><Part TYPE=\"NULL\"/></Fixed>", f); });
    EXPECT_EQ(state, IStreamer::eBadFormat);
    EXPECT_EQ(f.part.count, 6);
}

}  // namespace seri_tests
