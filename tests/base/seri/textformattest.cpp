/*
 * Pins the text format in both directions. writeText and readText each run one object through a
 * string-backed stream; the tests compare the text with a fixed expectation, read it back, and
 * then feed altered or cut texts to see which state results and how much of the object was filled.
 * Nested objects are made through a factory by the class name in the text.
 */
#include <gtest/gtest.h>

#include "seri/cobj2stringstreamer.h"
#include "seri/cstring2objstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "testobjects.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace seri_tests {

using namespace seritest;
using testsupport::captureTrace;

namespace {

class CBar : public IComplexType {
public:
    int32_t value = 0;
    const char* getClassName() override { return "CBar"; }
    void describeAttributes(ISerContext& c) override {
        CSimpleAttribute<int32_t> a("Value", &value, true);
        c.addSimpleAttribute(a);
    }
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}
};

// Knows one class; null for other names is what makes "Mode=Unknown" fail below.
class BarFactory : public IComplexTypeFactory {
public:
    IComplexType* create(const std::string& name) override { return name == "CBar" ? new CBar : nullptr; }
};
// At namespace scope so that the pointer given to the attributes stays valid for as long as the
// tests run.
BarFactory barFactory;

class CFooText : public IComplexType {
public:
    ~CFooText() override {
        delete mode;
        delete sub;
    }
    int32_t speed = 0;
    IComplexType* mode = nullptr;
    IComplexType* sub = nullptr;
    uint16_t id = 0;
    // The name in the stream is "CFoo", not the C++ class name, so the texts below start with it.
    const char* getClassName() override { return "CFoo"; }
    void describeAttributes(ISerContext& c) override {
        CSimpleAttribute<int32_t> a("Speed", &speed, true);
        c.addSimpleAttribute(a);
        CComplexAttribute m("Mode", &mode, &barFactory);
        c.addComplexAttribute(m);
        CComplexAttribute s("Sub", &sub, &barFactory);
        c.addComplexAttribute(s);
    }
    uint16_t getObjectId() override { return id; }
    void setObjectId(uint16_t v) override { id = v; }
};

std::string writeText(IComplexType& object) {
    std::string out;
    {
        CStringBufferWriter writer(&out, nullptr, 0);
        CObj2StringStreamer s(&writer, nullptr);
        s.streamComplexType(&object);
        // Flushed before the state is read, so that a failure while emptying the buffer is counted
        // too.
        s.flush();
        EXPECT_EQ(s.getState(), IStreamer::eGood);
    }
    return out;
}

// Returns the state instead of asserting it, since several tests expect failure. The object keeps
// what was read before the error.
int32_t readText(const std::string& text, IComplexType& object) {
    CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    CString2ObjStreamer s(&reader, nullptr);
    s.streamComplexType(&object);
    return s.getState();
}

}  // namespace

TEST(TextFormatTest, GoldenTextAndReadBack) {
    CFooText foo;
    foo.id = 7;
    foo.speed = 1200;
    auto* bar = new CBar;
    bar->value = 3;
    foo.sub = bar;
    const std::string text = writeText(foo);
    // Simple values are followed by a space before the line break, while "Mode=NULL" is not. The
    // value of the nested object is indented by four spaces.
    EXPECT_EQ(text, "CFoo 7 \r\n  Speed=1200 \r\nMode=NULL\r\nSub=CBar\r\n    Value=3 \r\n\r\n");

    CFooText back;
    back.mode = new CBar;
    // Reading "Mode=NULL" sets the pointer to null without deleting the old object, so the test
    // keeps its address and deletes it itself.
    IComplexType* heldMode = back.mode;
    ASSERT_EQ(readText(text, back), IStreamer::eGood);
    delete heldMode;
    EXPECT_EQ(back.id, 7);
    EXPECT_EQ(back.speed, 1200);
    EXPECT_EQ(back.mode, nullptr);
    ASSERT_NE(dynamic_cast<CBar*>(back.sub), nullptr);
    EXPECT_EQ(static_cast<CBar*>(back.sub)->value, 3);

    // Whitespace may change freely.
    CFooText loose;
    ASSERT_EQ(readText("CFoo\t7 Speed= 5 Mode=NULL Sub=CBar Value=2 ", loose), IStreamer::eGood);
    EXPECT_EQ(loose.speed, 5);
}

TEST(TextFormatTest, AllValueTypesRoundTrip) {
    AllTypes x;
    x.map["k"] = new Part;
    x.map["k"]->count = 12;
    x.bytes.allocate(100);
    // Marks the last of the 100 bytes, so a block cut short would be noticed.
    x.bytes.getData()[99] = 0xAB;
    const std::string text = writeText(x);
    // After the count 3 the quoted strings follow without separators: "x", then "", then "y z",
    // which puts four quotes in a row in the middle.
    EXPECT_NE(text.find("  Strings 3 =\"x\"\"\"\"y z\"\r\n"), std::string::npos) << text;
    // The exponent is written with three digits.
    EXPECT_NE(text.find("  F=2.500000e+000 \r\n"), std::string::npos) << text;
    AllTypes y;
    y.strings.clear();
    ASSERT_EQ(readText(text, y), IStreamer::eGood);
    EXPECT_EQ(y.s, x.s);
    EXPECT_EQ(y.l, x.l);
    EXPECT_EQ(y.ul, x.ul);
    EXPECT_EQ(y.f, x.f);
    EXPECT_EQ(y.d, x.d);
    EXPECT_EQ(y.sh, x.sh);
    EXPECT_EQ(y.us, x.us);
    ASSERT_EQ(y.bytes.getLength(), 100);
    EXPECT_EQ(y.bytes.getConstData()[99], 0xAB);
    EXPECT_EQ(y.strings, x.strings);
    EXPECT_EQ(y.doubles, x.doubles);
    ASSERT_EQ(y.map.size(), 1u);
    EXPECT_EQ(y.map["k"]->count, 12);
}

TEST(TextFormatTest, NameDifferencesAndTruncation) {
    CFooText a;
    EXPECT_EQ(readText("CFoo 1 Sped=9 Mode=NULL", a), IStreamer::eBadFormat);
    EXPECT_EQ(a.speed, 9) << "the value after the = is still read";

    CFooText b;
    // A different class name is traced but is no error: the state stays good and Speed keeps its
    // 0.
    std::string trace = captureTrace([&] { EXPECT_EQ(readText("CBaz 1 Speed=9", b), IStreamer::eGood); });
    EXPECT_EQ(b.speed, 0);
    EXPECT_NE(trace.find("class name differs"), std::string::npos);

    CFooText c;
    // The text ends where Mode should follow. That is a read error, not a format error, and the
    // Speed already read is kept.
    EXPECT_EQ(readText("CFoo 1 Speed=4 ", c), IStreamer::eReadWriteError);
    EXPECT_EQ(c.speed, 4);

    CFooText d;
    captureTrace([&] { EXPECT_EQ(readText("CFoo 1 Speed=4 Mode=Unknown Sub=NULL", d), IStreamer::eBadFormat); });

    Sample s;
    captureTrace(
        [&] { EXPECT_NE(readText("Sample 1 Name=\"a\" Speed=1 Values 2147483647 = 1 2 ", s), IStreamer::eGood); });
    EXPECT_EQ(s.values.size(), 2u);
    Sample t;
    captureTrace([&] {
        // Values is empty with count 0. Items announces 99999 elements, but the first has a class
        // the factory does not know, so the read fails there.
        EXPECT_NE(readText("Sample 1 Name=\"a\" Speed=1 Values 0 = Child=NULL Items 99999 =Element=Nope ", t),
                  IStreamer::eGood);
    });
}

}  // namespace seri_tests
