/*
 * Checks the text helpers of CUtilities and the string buffer reader and writer, by comparing
 * exact text and by reading written text back. A reader is built on a pointer and a length into a
 * local string, so that string has to outlive it. A writer fills its string inside an inner scope,
 * and the string is compared only after the writer is gone. Several cases fix how lenient the
 * decoding is.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <list>

#include "bti/cbytearray.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cutilities.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace seri_tests {

using namespace SERI;

namespace {

// Takes over the buffer that decodeBase64 allocates and releases it with std::free. The length
// comes from the return value, so zero bytes in the decoded data would be kept.
std::string decode(const std::string& text) {
    char* out = nullptr;
    const int32_t n = CUtilities::decodeBase64(text, &out);
    std::string result(out, static_cast<size_t>(n));
    std::free(out);
    return result;
}

}  // namespace

TEST(UtilitiesTest, Base64LinesAndLenientDecoding) {
    std::string out;
    CUtilities::encodeBase64("abc", 3, out);
    EXPECT_EQ(out, "YWJj");
    CUtilities::encodeBase64("a", 1, out);
    EXPECT_EQ(out, "YQ==");
    // 57 bytes are 19 groups of three and encode to 19 * 4 = 76 characters, one full line with no
    // line break after it.
    const std::string bytes57(57, 'x');
    CUtilities::encodeBase64(bytes57.data(), 57, out);
    EXPECT_EQ(out.size(), 76u);
    const std::string bytes58(58, 'x');
    CUtilities::encodeBase64(bytes58.data(), 58, out);
    EXPECT_EQ(out.substr(76, 2), "\r\n");
    // The 58th byte goes on a second line: 76 characters, CR LF, two characters for the byte and
    // two padding signs, with no break at the end.
    EXPECT_EQ(out.size(), 76u + 2 + 2 + 2);
    EXPECT_EQ(decode(out), bytes58);

    EXPECT_EQ(decode("Y W\r\nJj"), "abc");
    EXPECT_EQ(decode("YQ=="), "a");
    EXPECT_EQ(decode("\"YWJj\""), "abc");
    EXPECT_EQ(decode("YWJ\xC3\xA4j"), "abc") << "bytes above 127 have no value";
    // The padding matters: YQ== above yields its one byte, the same YQ without padding yields
    // nothing.
    EXPECT_EQ(decode("YWJjYQ"), "abc") << "an incomplete last group is dropped";
    EXPECT_EQ(decode("===="), "");
}

TEST(UtilitiesTest, NamesAndSplitting) {
    EXPECT_TRUE(CUtilities::endsWithNoCase("NOTES.XML", "xml"));
    EXPECT_TRUE(CUtilities::endsWithNoCase("xmlfile.xml", "xml"));
    EXPECT_FALSE(CUtilities::endsWithNoCase("notes.xml.bak", "xml"));
    // The text is shorter than the ending, so a comparison from the end must not begin before its
    // first character.
    EXPECT_FALSE(CUtilities::endsWithNoCase("ml", "xml"));

    std::list<std::string> pieces;
    EXPECT_TRUE(CUtilities::split("a.b.c", ".", pieces));
    EXPECT_EQ(pieces, (std::list<std::string>{"a", "b", "c"}));
    pieces.clear();
    // A separator at the very end returns false and adds no empty last piece, while an empty piece
    // between two separators is kept, as in a..b below. Without a separator not even the whole
    // text is added.
    EXPECT_FALSE(CUtilities::split("ab.", ".", pieces));
    EXPECT_EQ(pieces, (std::list<std::string>{"ab"}));
    pieces.clear();
    EXPECT_FALSE(CUtilities::split("abc", ".", pieces));
    EXPECT_TRUE(pieces.empty());
    EXPECT_TRUE(CUtilities::split("a..b", ".", pieces));
    EXPECT_EQ(pieces, (std::list<std::string>{"a", "", "b"}));
}

TEST(UtilitiesTest, QuotedStringsAndStartTags) {
    std::string text;
    {
        CStringBufferWriter w(&text, nullptr, 0);
        CUtilities::writeQuotedString("a\"b\\", w);
    }
    EXPECT_EQ(text, "\"a\\\"b\\\\\"");
    CStringBufferReader r(text.data(), static_cast<int32_t>(text.size()));
    std::string back;
    CUtilities::readQuotedString(back, r);
    EXPECT_EQ(back, "a\"b\\");

    // The comment and the blank before the tag are skipped, the tag name matches in any case,
    // either quote sign works, and attribute names come back in upper case (id as ID) with their
    // values unchanged.
    const std::string tag = "<!-- x --> <Message TYPE=\"CMsg\" id='7'/>rest";
    CStringBufferReader t(tag.data(), static_cast<int32_t>(tag.size()));
    CUtilities::AttributeList attributes;
    bool empty = false;
    ASSERT_TRUE(CUtilities::readStartTag("message", attributes, t, &empty));
    EXPECT_TRUE(empty);
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0], (std::pair<std::string, std::string>{"TYPE", "CMsg"}));
    EXPECT_EQ(attributes[1], (std::pair<std::string, std::string>{"ID", "7"}));

    // The three tags are refused for an attribute without a value, a name given twice once case is
    // ignored, and an element other than the one asked for.
    for (const char* bad : {"<A b>", "<A b='1' B='2'>", "<B>"}) {
        CStringBufferReader b(bad, static_cast<int32_t>(std::strlen(bad)));
        CUtilities::AttributeList list;
        EXPECT_FALSE(CUtilities::readStartTag("A", list, b, nullptr)) << bad;
    }

    // Three dashes close this comment, so the first two are followed by a dash and not by the
    // bracket.
    const std::string comment = "<!-- a --->";
    CStringBufferReader c(comment.data(), static_cast<int32_t>(comment.size()));
    std::string trace = testsupport::captureTrace([&] { EXPECT_FALSE(CUtilities::skipComment(c)); });
    EXPECT_NE(trace.find("-- not followed by >"), std::string::npos);

    const std::string end = " </OBJECT >";
    CStringBufferReader e(end.data(), static_cast<int32_t>(end.size()));
    EXPECT_TRUE(CUtilities::readObjectEndTag(e));
}

TEST(StringBufferTest, TextEncodings) {
    std::string text;
    {
        CStringBufferWriter w(&text, nullptr, 0);
        w << true << static_cast<int16_t>(-1) << static_cast<uint16_t>(65535) << static_cast<uint32_t>(4000000000u)
          << static_cast<int32_t>(-7) << 2.5f << 1e-300 << std::string() << 'c' << std::string("l\nx");
        BTI::CByteArray bytes(3);
        std::memcpy(bytes.getData(), "abc", 3);
        w << bytes;
    }
    // Numbers are followed by a blank, which keeps neighbours apart; strings and the Base64 form
    // of the byte array are quoted instead, and the character is written bare. Exponents have
    // three digits.
    EXPECT_EQ(text, "1 -1 65535 4000000000 -7 2.500000e+000 1.000000e-300 \"\"c\"l\nx\"\"YWJj\"");

    CStringBufferReader r(text.data(), static_cast<int32_t>(text.size()));
    bool b = false;
    int16_t s = 0;
    uint16_t us = 0;
    uint32_t ul = 0;
    int32_t l = 0;
    float f = 0;
    double d = 0;
    std::string empty = "x";
    char c = 0;
    std::string line;
    BTI::CByteArray bytes;
    // The text carries no type marks, so the values have to be read in the order and with the
    // types they were written in.
    r >> b >> s >> us >> ul >> l >> f >> d >> empty >> c >> line >> bytes;
    EXPECT_TRUE(b);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(us, 65535);
    EXPECT_EQ(ul, 4000000000u);
    EXPECT_EQ(l, -7);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(d, 1e-300);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(line, "l\nx");
    ASSERT_EQ(bytes.getLength(), 3);
    // The reader also stops being valid once the text is used up, so this alone is no sign of a
    // failed read.
    EXPECT_FALSE(r.isValid());

    const std::string two = "2.5e+00 256 5 ";
    CStringBufferReader t(two.data(), static_cast<int32_t>(two.size()));
    double x = 0;
    // 256 is 0x100 with a low byte of zero; flag starts as true so that the change to false shows.
    bool flag = true;
    int32_t n = 0;
    // Reading a number leaves the blank behind it in place, so the next single byte read is that
    // blank.
    uint8_t blank = 0;
    t >> x >> flag >> n >> blank;
    EXPECT_EQ(x, 2.5) << "two-digit exponents are read too";
    EXPECT_FALSE(flag) << "only the low byte counts";
    EXPECT_EQ(blank, ' ');

    const std::string bad = "abc";
    CStringBufferReader u(bad.data(), 3);
    int32_t keep = 42;
    u >> keep;
    // A failed read leaves the target as it was, so the target alone does not tell failure from
    // success.
    EXPECT_EQ(keep, 42);
    EXPECT_FALSE(u.isValid()) << "a value that does not parse leaves the reader not good";
}

}  // namespace seri_tests
