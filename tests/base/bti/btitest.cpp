#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "bti/cbytearray.h"
#include "bti/cmutex.h"
#include "bti/cmutexlock.h"
#include "bti/itypedreader.h"
#include "bti/itypedwriter.h"
#include "bti/crangevector.h"
#include "bti/numericfunctions.h"

namespace bti_tests {

using namespace BTI;

namespace {

// Records each typed write by kind so the interface defaults can be observed.
class RecordingWriter : public ITypedWriter {
public:
    std::vector<std::string> log;
    void flush() override {}
    int32_t getCurrentPos() override { return static_cast<int32_t>(log.size()); }
    bool isValid() override { return true; }
    using ITypedWriter::operator<<;
    ITypedWriter& operator<<(uint8_t) override { return add("u8"); }
    ITypedWriter& operator<<(const CByteArray&) override { return add("bytes"); }
    ITypedWriter& operator<<(uint16_t) override { return add("u16"); }
    ITypedWriter& operator<<(uint32_t) override { return add("u32"); }
    ITypedWriter& operator<<(const std::string& v) override { return add("string:" + v); }
    ITypedWriter& operator<<(int16_t v) override { return add("i16:" + std::to_string(v)); }
    ITypedWriter& operator<<(int32_t) override { return add("i32"); }
    ITypedWriter& operator<<(float) override { return add("f32"); }
    ITypedWriter& operator<<(double) override { return add("f64"); }
    ITypedWriter& operator<<(char) override { return add("char"); }
    ITypedWriter& setCurrentPos(int32_t) override { return *this; }
    int32_t writeRaw(const char*, int32_t n) override { return n; }
    int32_t writeRaw(const unsigned char*, int32_t n) override { return n; }

private:
    ITypedWriter& add(const std::string& s) {
        log.push_back(s);
        return *this;
    }
};

// Delivers a fixed list of 16-bit values.
class ShortReader : public ITypedReader {
public:
    std::vector<int16_t> values;
    size_t next = 0;
    int32_t getCurrentPos() override { return static_cast<int32_t>(next); }
    bool isValid() override { return next < values.size(); }
    using ITypedReader::operator>>;
    ITypedReader& operator>>(uint8_t&) override { return *this; }
    ITypedReader& operator>>(CByteArray&) override { return *this; }
    ITypedReader& operator>>(uint16_t&) override { return *this; }
    ITypedReader& operator>>(uint32_t&) override { return *this; }
    ITypedReader& operator>>(std::string&) override { return *this; }
    ITypedReader& operator>>(int16_t& v) override {
        if (next < values.size()) v = values[next++];
        return *this;
    }
    ITypedReader& operator>>(int32_t&) override { return *this; }
    ITypedReader& operator>>(float&) override { return *this; }
    ITypedReader& operator>>(double&) override { return *this; }
    ITypedReader& operator>>(char&) override { return *this; }
    int32_t readRaw(char*, int32_t) override { return 0; }
    int32_t readRaw(unsigned char*, int32_t) override { return 0; }
    ITypedReader& setCurrentPos(int32_t) override { return *this; }
};

}  // namespace

TEST(TypedStreamTest, DefaultsWriteBoolAsShortAndCStringAsString) {
    RecordingWriter w;
    w << true << false << "abc";
    EXPECT_EQ(w.log, (std::vector<std::string>{"i16:1", "i16:0", "string:abc"}));

    ShortReader r;
    r.values = {1, 0, 256, -1};
    bool b[4] = {false, true, false, false};
    for (bool& v : b) r >> v;
    EXPECT_TRUE(b[0]);
    EXPECT_FALSE(b[1]);
    EXPECT_TRUE(b[2]);
    EXPECT_TRUE(b[3]);
}

TEST(ByteArrayTest, AllocateCopyAttachDetach) {
    CByteArray a(10);
    ASSERT_EQ(a.getLength(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.getConstData()[i], 0) << "fresh bytes are zero";
    std::memcpy(a.getData(), "0123456789", 10);

    CByteArray b(a);
    ASSERT_EQ(b.getLength(), 10);
    EXPECT_NE(b.getConstData(), a.getConstData());
    EXPECT_EQ(std::memcmp(b.getConstData(), "0123456789", 10), 0);

    CByteArray empty;
    CByteArray emptyCopy(empty);
    EXPECT_EQ(emptyCopy.getLength(), 0);
    EXPECT_EQ(emptyCopy.getConstData(), nullptr);

    const CByteArray& self = b;
    b = self;  // self-assignment keeps the bytes
    EXPECT_EQ(std::memcmp(b.getConstData(), "0123456789", 10), 0);
    b = empty;
    EXPECT_EQ(b.getLength(), 0);

    uint8_t* block = a.detach();
    EXPECT_EQ(a.getLength(), 0);
    EXPECT_EQ(a.getData(), nullptr);
    CByteArray c;
    c.attach(block, 10);
    EXPECT_EQ(c.getConstData(), block);
    EXPECT_EQ(c.getLength(), 10);

    CByteArray max(CByteArray::MAX_LENGTH);
    EXPECT_EQ(max.getLength(), 65535);
}

TEST(ByteArrayDeathTest, LengthAboveSixteenBitsIsRefused) {
    EXPECT_DEATH(CByteArray(65536), "Assertion failed");
    EXPECT_DEATH(
        {
            CByteArray a;
            a.allocate(70000);
        },
        "Assertion failed");
}

TEST(MutexTest, LockUnlocksExactlyOnceAndIsReentrant) {
    CMutex m;
    {
        CMutexLock outer(m);
        CMutexLock inner(m);
    }
    // After both locks left, another thread can take the mutex at once.
    bool taken = false;
    std::thread t([&] {
        m.lock();
        taken = true;
        m.unlock();
    });
    t.join();
    EXPECT_TRUE(taken);
}

TEST(NumericTest, IsEqualIsStrict) {
    EXPECT_FALSE(isEqual(1.0, 1.0, 0.0));
    EXPECT_TRUE(isEqual(1.0, 1.25, 0.5));
    EXPECT_FALSE(isEqual(1.0, 1.5, 0.5));
    EXPECT_TRUE(isEqual(1.0f, 1.25f, 0.5f));
    EXPECT_FALSE(isEqual(1.0f, 1.5f, 0.5f));
}

TEST(NumericTest, NormalizeAngle) {
    struct Case {
        double in, out;
    } cases[] = {{725, 5}, {-725, -5}, {360, 360}, {-360, -360}, {0, 0}, {361, 1}, {-361, -1}, {90, 90}};
    for (const Case& c : cases) {
        double a = c.in;
        normalizeAngle(a);
        EXPECT_DOUBLE_EQ(a, c.out) << c.in;
    }
}

TEST(NumericTest, RoundToStep) {
    struct Case {
        double value, step, out;
    } cases[] = {{2.5, 1, 3},   {-2.5, 1, -3},  {7.4, 5, 5},       {7.5, 5, 10},         {2.4, 0, 2},
                 {-2.5, 0, -3}, {-7.5, 5, -10}, {0.3, 0.25, 0.25}, {1e12, 1, 2147483647}};
    for (const Case& c : cases) {
        double d = c.value;
        roundToStep(d, c.step);
        EXPECT_DOUBLE_EQ(d, c.out) << c.value << " step " << c.step;
        float f = static_cast<float>(c.value);
        roundToStep(f, static_cast<float>(c.step));
        EXPECT_FLOAT_EQ(f, static_cast<float>(c.out)) << c.value << " step " << c.step;
    }
}

TEST(NumericTest, RotatePoint) {
    EXPECT_DOUBLE_EQ(getPi(), 3.14159265358979323846);
    double x = 1, y = 0;
    rotatePoint(x, y, 90);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);

    int32_t ix = 10, iy = 0;
    rotatePointRounded(ix, iy, 90);
    EXPECT_EQ(ix, 0);
    EXPECT_EQ(iy, 10);
    ix = 3, iy = 4;
    rotatePointRounded(ix, iy, 180);
    EXPECT_EQ(ix, -3);
    EXPECT_EQ(iy, -4);
}

TEST(RangeVectorTest, IntersectionsAndNormalisation) {
    struct Case {
        std::vector<double> a, b, expected;
    };
    const Case cases[] = {
        {{-4.5, 4.5}, {-2.5, 3.0}, {-2.5, 3.0}},
        {{-1.0, 1.0}, {1.0, 3.0}, {1.0, 1.0}},  // touching ranges meet in a point
        {{-3, -1, 1, 3}, {-2, -1.5, 1.5, 2}, {-2, -1.5, 1.5, 2}},
        {{0, 1}, {2, 3}, {}},
        {{3, 5, -1, 1}, {0, 4}, {0, 1, 3, 4}},  // unsorted input
    };
    for (const Case& c : cases) {
        std::vector<double> out{99};
        CRangeVector(c.a).intersection(CRangeVector(c.b)).getBoundaries(&out);
        EXPECT_EQ(out, c.expected);
    }
    // Unnormalised edges come back in stored order; normalising merges overlaps.
    CRangeVector v({5, 6, 0, 2, 1, 3});
    std::vector<double> out;
    v.getBoundaries(&out);
    EXPECT_EQ(out, (std::vector<double>{5, 6, 0, 2, 1, 3}));
    v.normalize(1);
    v.getBoundaries(&out);
    EXPECT_EQ(out, (std::vector<double>{0, 3, 5, 6}));
    EXPECT_DEATH(v.getBoundaries(nullptr), "Assertion failed");
}

}  // namespace bti_tests
