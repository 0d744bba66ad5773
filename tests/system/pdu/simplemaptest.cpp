/*
 * Writes a smart map of floats as XML and as bytes and reads both back into other objects. The map
 * is a member of a small complex type whose attribute description serves both directions, so
 * writer and reader agree on the layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdu/csmartmap.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/csimplemap.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/icomplextype.h"
#include "seri/isercontext.h"
#include "support/servicetable.h"

namespace pdu_tests {

namespace {

class Curve : public SERI::IComplexType {
public:
    PDU::CSmartMap<float, float> points;
    const char* getClassName() override { return "Curve"; }
    void describeAttributes(SERI::ISerContext& c) override {
        // The adapter presents the map to the streamer as a collection named Points.
        SERI::CSimpleMap<PDU::CSmartMap<float, float>> m("Points", &points);
        c.addCollection(m);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

}  // namespace

TEST(SimpleMapTest, SmartMapStreamsAsKeyValuePairs) {
    Curve c;
    c.points.insert(2.0f, 20.0f);
    c.points.insert(1.0f, 10.0f);
    // Key 2 was inserted first; the XML check below expects key 1 at the front.
    c.points.sort();

    std::string xml = "<root>";
    {
        // The block ends streamer and writer before the closing tag is appended, so no late output
        // can follow it.
        SERI::CStringBufferWriter w(&xml, nullptr, 0);
        SERI::CObj2XMLENVStreamer s(&w, nullptr);
        s.streamComplexType(&c);
    }
    xml += "</root>";
    EXPECT_NE(xml.find("<Points>\r\n<e><Key>1.000000e+000 </Key>\r\n<Value>1.000000e+001 </Value>\r\n</e>\r\n"),
              std::string::npos)
        << xml;
    Curve x;
    SERI::CStringBufferReader r(xml.data(), static_cast<int32_t>(xml.size()));
    SERI::CXMLENV2ObjStreamer in(&r, nullptr);
    in.streamComplexType(&x);
    EXPECT_EQ(in.getState(), SERI::IStreamer::eGood);
    ASSERT_EQ(x.points.size(), 2u);
    // 1.9 is no key; the nearest one, 2, answers.
    EXPECT_EQ(x.points.find(1.9f)->second, 20.0f);

    std::string bin;
    {
        SERI::CBinaryBufferWriter w(&bin, nullptr, 0);
        SERI::CObj2ByteStream s(&w, nullptr);
        s.streamObject(&c);
    }
    // Four bytes ahead of the pairs, then two pairs of two 4-byte floats: 20 bytes.
    EXPECT_EQ(bin.size(), 4u + 2 * 8);
    Curve y;
    y.points.insert(5.0f, 5.0f);
    SERI::CBinaryBufferReader br(bin.data(), static_cast<int32_t>(bin.size()));
    SERI::CByteStream2Obj bs(&br, nullptr);
    bs.streamObject(&y);
    ASSERT_EQ(y.points.size(), 2u) << "reading clears the map first";
    EXPECT_EQ(y.points.find(0.0f)->second, 10.0f);
}

}  // namespace pdu_tests
