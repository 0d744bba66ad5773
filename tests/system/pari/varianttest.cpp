/*
 * Checks the variant value by itself, without scripts or messages: building, converting,
 * comparing, adding and copying, then its place in the memory pool and its byte stream.
 * Conversions cut towards zero and stop at the 32-bit limits, and comparing or adding in a chosen
 * type builds on that. Calls that break a precondition are expected to end the process, so they
 * sit in a death test. The last part writes a variant to bytes and reads it back through the same
 * streamer class, and the reader's state tells a good stream from a bad one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "pari/cvariant.h"

using PARI::CVariant;
using PARI::CVariantPtr;

TEST(Variant, EmptyValuesByTypeCode) {
    CVariantPtr f(CVariant::fromType(3));
    EXPECT_TRUE(f->isFloat());
    EXPECT_EQ(f->asFloat(), 0.0f);
    CVariantPtr s(CVariant::fromType(4));
    EXPECT_EQ(s->asString(), "");
    CVariantPtr v(CVariant::fromType(6));
    EXPECT_TRUE(v->getDoubleVector().empty());
    // A code without a value of its own is kept as it is. The streamer is stricter and refuses an
    // unknown code when reading.
    CVariantPtr odd(CVariant::fromType(12));
    EXPECT_EQ(odd->getType(), 12);
    // A new variant handed to its pointer is counted once, so the pointer is its single owner.
    EXPECT_EQ(f->getRefCount(), 1u);
}

TEST(Variant, Conversions) {
    // The fraction is cut, not rounded: -3.9 gives -3 and not -4.
    EXPECT_EQ(CVariant(-3.9f).asLong(), -3);
    EXPECT_TRUE(CVariant(int32_t{-1}).asBool());
    EXPECT_FALSE(CVariant(0.0f).asBool());
    EXPECT_EQ(CVariant(true).asLong(), 1);
    EXPECT_EQ(CVariant(int32_t{7}).asFloat(), 7.0f);

    struct Case {
        float in;
        double out;
    };
    // asDouble() keeps five decimals and cuts the rest towards zero: 1.234567 gives 1.23456, where
    // rounding would give 1.23457, and -0.000009 gives 0. The scaled number has to fit 32 bits, so
    // a large value such as 1.0e6 ends at 2147483647 / 100000 = 21474.83647.
    const Case cases[] = {{3.14159265f, 3.14159}, {0.1f, 0.1},          {-2.5f, -2.5},
                          {-0.000009f, 0.0},      {1.234567f, 1.23456}, {12.345678f, 12.34567},
                          {-0.000019f, -0.00001}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(CVariant(c.in).asDouble(), c.out) << c.in;

    // Beyond the 32-bit range the conversions saturate instead of overflowing.
    EXPECT_DOUBLE_EQ(CVariant(1.0e6f).asDouble(), std::numeric_limits<int32_t>::max() / 100000.0);
    EXPECT_EQ(CVariant(3.0e10f).asLong(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CVariant(-3.0e10f).asLong(), std::numeric_limits<int32_t>::min());
    // The constructor with a type code converts while building, under the same rules: 5.0e9 is
    // held at the limit and -2.7 is cut to -2.
    EXPECT_EQ(CVariant(5.0e9f, CVariant::TYPE_LONG).asLong(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CVariant(-2.7f, CVariant::TYPE_LONG).asLong(), -2);
    EXPECT_TRUE(CVariant(0.5f, CVariant::TYPE_BOOL).asBool());
}

TEST(Variant, Comparisons) {
    // Vectors are equal only to themselves: two separate empty ones differ, while one compared
    // with itself is equal.
    CVariant v1(std::vector<int32_t>{}), v2(std::vector<int32_t>{});
    EXPECT_FALSE(CVariant::equals(&v1, &v2));
    EXPECT_TRUE(CVariant::equals(&v1, &v1));
    CVariant n1, n2;
    // Two variants without a value are equal, and so are two null pointers, but a variant without
    // a value is not the same as no variant.
    EXPECT_TRUE(CVariant::equals(&n1, &n2));
    EXPECT_TRUE(CVariant::equals(nullptr, nullptr));
    EXPECT_FALSE(CVariant::equals(&n1, nullptr));
    CVariant one(int32_t{1}), yes(true);
    // equals() wants the same type, so the long 1 and the bool true differ.
    EXPECT_FALSE(CVariant::equals(&one, &yes));
    CVariant a(1.2f), b(1.7f);
    // As longs both 1.2 and 1.7 are cut to 1 and are equal; as floats they differ. An unknown type
    // code makes the comparison false instead of failing.
    EXPECT_TRUE(CVariant::equalsAs(&a, &b, CVariant::TYPE_LONG));
    EXPECT_FALSE(CVariant::equalsAs(&a, &b, CVariant::TYPE_FLOAT));
    EXPECT_FALSE(CVariant::equalsAs(&a, &b, 9));
    CVariant s1("ab"), s2("b");
    EXPECT_TRUE(CVariant::lessThan(&s1, &s2, CVariant::TYPE_STRING));
    EXPECT_TRUE(CVariant::greaterThan(&b, &a, CVariant::TYPE_FLOAT));
    // For the same reason 1.7 is greater than 1.2 as a float but not as a long, where both are 1.
    EXPECT_FALSE(CVariant::greaterThan(&b, &a, CVariant::TYPE_LONG));
    EXPECT_FALSE(CVariant::lessThan(nullptr, &a, CVariant::TYPE_LONG));
}

TEST(Variant, Add) {
    CVariantPtr ab(new CVariant("ab"));
    CVariantPtr cd(new CVariant("cd"));
    CVariantPtr abcd(ab->add(cd));
    EXPECT_EQ(abcd->asString(), "abcd");
    CVariantPtr five(new CVariant(int32_t{5}));
    CVariantPtr f27(new CVariant(2.7f));
    // The left side decides the type of the sum. With the long first, 2.7 is cut to 2 and 5 + 2
    // gives 7; with the float first, the sum keeps its fraction and is 7.7.
    CVariantPtr seven(five->add(f27));
    ASSERT_TRUE(seven->isLong());
    EXPECT_EQ(seven->asLong(), 7);
    CVariantPtr sum(f27->add(five));
    EXPECT_FLOAT_EQ(sum->asFloat(), 7.7f);
    // A missing right side gives no result, here for a long on the left.
    EXPECT_EQ(five->add(CVariantPtr()), nullptr);
}

TEST(Variant, CopyAndAssignmentAreDeep) {
    CVariant a(std::vector<std::string>{"x", "y"});
    CVariant b(a);
    // Changing the copy must not reach the original, which still has two strings.
    b.stringVectorRef().push_back("z");
    EXPECT_EQ(a.getStringVector().size(), 2u);
    auto* bytes = new BTI::CByteArray(3);
    bytes->getData()[0] = 7;
    CVariant c(bytes);
    CVariant d(int32_t{1});
    d = c;
    // Assignment copies the bytes as well: writing 9 through d leaves the 7 in c.
    d.byteArrayRef().getData()[0] = 9;
    EXPECT_EQ(c.getByteArray().getConstData()[0], 7);
    // Assigning a double stores a float and replaces the byte array held before.
    d = 2.5;
    EXPECT_TRUE(d.isFloat());
    d.clear();
    EXPECT_TRUE(d.isNull());
}

TEST(Variant, PoolIndex) {
    // 0xFFFF stands for null in both directions, so it can never be the index of a real variant.
    EXPECT_EQ(CVariant::fromIndex(0xFFFF), nullptr);
    EXPECT_EQ(CVariant::toIndex(nullptr), 0xFFFF);
    CVariantPtr v(new CVariant(int32_t{3}));
    const uint16_t index = v->toIndex();
    // Without this check an index of 0xFFFF would turn the comparison below into one with null.
    ASSERT_NE(index, 0xFFFF);
    EXPECT_EQ(CVariant::fromIndex(index), v.get());
}

// Each statement runs in a child process that must die; the empty pattern accepts any output.
TEST(VariantDeath, BrokenPreconditions) {
    CVariant s("x");
    EXPECT_DEATH((void)s.asLong(), "");
    CVariant l(int32_t{1});
    EXPECT_DEATH((void)l.asString(), "");
    EXPECT_DEATH(CVariant(1.0f, CVariant::TYPE_STRING), "");
    EXPECT_DEATH(CVariant(static_cast<BTI::CByteArray*>(nullptr)), "");
    CVariant b(true);
    EXPECT_DEATH((void)b.add(CVariantPtr()), "");
    // Unlike 0xFFFF, an index outside the pool is not answered with null but ends the process.
    EXPECT_DEATH((void)CVariant::fromIndex(40000), "");
}

#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "support/servicetable.h"

namespace pari_tests {

namespace {

// The streamer works on the address of the caller's pointer, so an empty pointer can be written as
// well. flush() must come before the return, so that bytes the writer still holds end up in the
// string.
std::string writeVariant(CVariantPtr& variable) {
    std::string bytes;
    SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
    SERI::CObj2ByteStream out(&writer, nullptr);
    CVariant::CStreamer streamer(&variable);
    streamer.write(out);
    writer.flush();
    return bytes;
}

// Returns the stream's state, not the variant: the tests below expect 1 after a good read and 3
// for a bad format. The variant itself goes into the caller's pointer, which stays null if none
// could be made.
int32_t readVariant(const std::string& bytes, CVariantPtr& variable) {
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj in(&reader, nullptr);
    CVariant::CStreamer streamer(&variable);
    streamer.read(in);
    return in.getState();
}

}  // namespace

TEST(VariantStreamer, RoundTripsAndEmptyVariables) {
    CVariantPtr empty;
    const std::string none = writeVariant(empty);
    // The length is given because the text consists of zero bytes; without it the string would end
    // at the first one and be empty.
    EXPECT_EQ(none, std::string("\x00\x00", 2));  // only VARIANT_TYPE 0
    CVariantPtr back;
    EXPECT_EQ(readVariant(none, back), 1);
    EXPECT_TRUE(back.isNull());

    CVariantPtr strings(new CVariant(std::vector<std::string>{"a", "bc"}));
    CVariantPtr copy;
    EXPECT_EQ(readVariant(writeVariant(strings), copy), 1);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->getStringVector(), (std::vector<std::string>{"a", "bc"}));

    // A type code no variant has is a bad format, not a variant.
    CVariantPtr odd;
    EXPECT_EQ(readVariant(std::string("\x09\x00", 2), odd), 3);
    EXPECT_TRUE(odd.isNull());

    // toString() appends, so three calls fill one string, and each value ends with a blank that
    // separates it from the next.
    std::string text;
    CVariant(int32_t{5}).toString(text);
    CVariant(2.5f).toString(text);
    CVariant(true).toString(text);
    EXPECT_EQ(text, "5 2.500000e+000 1 ");
}

}  // namespace pari_tests
