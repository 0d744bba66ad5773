/*
 * Drives CXMLENVParser over small documents and inspects the element tree, the trace written on
 * errors and the grammar graph underneath. The parser owns the tree and reuses its elements, so an
 * element pointer is good only until the same parser parses again or is destroyed. A null result
 * means that the document was refused or held no element, but some errors are only traced and
 * still leave a tree. Searches with findChild can mark elements as used, which makes the order of
 * the calls part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "seri/cstringbufferreader.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvgrammarnode.h"
#include "seri/cxmlenvparser.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace seri_tests {

using namespace SERI;
using testsupport::captureTrace;

namespace {

// The length is passed along, so the parser is told where the text ends and need not look for a
// terminating zero.
CXMLENVElement* parse(CXMLENVParser& p, const std::string& text) {
    return p.parse(text.data(), static_cast<int32_t>(text.size()));
}

}  // namespace

// The grammar graph walked byte by byte from its start node, as a parse walks it: the action
// codes, back at the start node where a match gives no node. One graph for every parser.
TEST(XmlEnvParserTest, TheGrammarGraphGivesEachBytesActionCode) {
    const CXMLENVGrammarNode* start = CXMLENVParser::buildGrammar();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start, CXMLENVParser::buildGrammar());
    struct Case {
        const char* text;
        std::vector<int32_t> codes;
        bool atStart;
    };
    // Each list holds one code per byte of its text. In the third text the < between the quotes
    // gets the same 5 as the bytes around it, so quotes hide markup; in the last one a digit
    // cannot begin a name and the walk falls back to the start.
    const Case cases[] = {
        {"<a b='c'/>", {6, 1, 4, 7, 10, 0, 11, 8, 0, 2}, true},
        {"<ab>x</ab>", {6, 1, 3, 4, 5, 6, 0, 12, 13, 2}, true},
        {" \"<\"", {5, 5, 5, 5}, true},
        {"<!--x--->", {6, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // an odd run of dashes does not end it
        {"<!--x---->", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"<1", {6, CXMLENVGrammarNode::eNoMatch}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CXMLENVGrammarNode* node = start;
        // Declared outside the byte loop, so that the matches of one text share it and the next
        // text begins afresh.
        bool whitespaceSeen = false;
        std::vector<int32_t> codes;
        for (const char* byte = c.text; *byte != 0; ++byte) {
            int32_t code = -1;
            const CXMLENVGrammarNode* next = node->match(static_cast<unsigned char>(*byte), whitespaceSeen, code);
            codes.push_back(code);
            node = next != nullptr ? next : start;
        }
        EXPECT_EQ(c.codes, codes);
        EXPECT_EQ(c.atStart, node == start);
    }
}

TEST(XmlEnvParserTest, TextAttributesAndChildren) {
    CXMLENVParser p;
    CXMLENVElement* a = parse(p, "<a> x  y </a>");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getName(), "a");
    // Blanks before the text are dropped, those inside and after it are kept.
    EXPECT_EQ(a->getText(), "x  y ");

    a = parse(p, "<a>x<b/>y</a>");
    ASSERT_NE(a, nullptr);
    // The text on both sides of a child is joined into one string, so the tree does not tell where
    // the child stood in it.
    EXPECT_EQ(a->getText(), "xy");
    ASSERT_EQ(a->getChildCount(), 1);
    EXPECT_EQ(a->getChild(0)->getName(), "b");

    a = parse(p, "<a>\"1<2\"</a>");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getText(), "\"1<2\"");

    a = parse(p, "<a x='<>\r\n' y=\"\" z=\"&lt;\"/>");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->getAttributeCount(), 3);
    // Values are kept byte for byte: brackets and line ends may stand between the quotes, and an
    // entity such as &lt; is not decoded.
    EXPECT_EQ(a->getAttribute(0)->value, "<>\r\n");
    EXPECT_EQ(a->getAttribute(1)->value, "");
    EXPECT_EQ(a->getAttribute(2)->value, "&lt;");
    // Attribute names are looked up in any case, and a name that is not there gives null.
    EXPECT_EQ(a->findAttribute("X"), a->getAttribute(0));
    EXPECT_EQ(a->findAttribute("ID"), nullptr);

    // The declaration and the comments before and after the top element are skipped and do not
    // count as further elements.
    a = parse(p, "<?xml version=\"1.0\"?><!-- note --><a k=\"v\" /><!-- trailing -->");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getAttributeCount(), 1);
}

TEST(XmlEnvParserTest, RejectedDocuments) {
    // Tells whether a tree is still returned, because a traced error does not always refuse the
    // document. A mismatched end tag on the top element leaves the tree, the same mismatch one
    // level down gives null. End tags are compared with case, unlike lookups by name. A byte above
    // 127 is accepted in text but not as the start of a name.
    struct Case {
        const char* text;
        bool tree;
        const char* message;
    } cases[] = {
        {"<a>1<2</a>", false, "Error at char: 2"},
        {"<a x=\"1\"y=\"2\"/>", false, "Error at char: y"},
        {"<a b></a>", false, "CXMLENVParser::parse(). Error"},
        {"<a / >", false, "Error at char:  "},
        {"<1a/>", false, "Error at char: 1"},
        {"< a/>", false, "Error at char:  "},
        {"<_a/>", false, "Error at char: _"},
        {"<a></>", false, "Error at char: >"},
        {"<!-- x --->", false, ""},
        {"<a></A>", true, "Begin-End-Tag mismatch. Begin: a End: A"},
        {"<r><a></A></r>", false, "Begin-End-Tag mismatch"},
        {"<a/><b/>", false, "More than one Top-Element"},
        {"<a/></a>", true, "Unbalanced Elements"},
        {"<a><b>", false, "CXMLENVParser::parse(). Error"},
        {"<a>\xE4</a>", true, ""},
        {"<\xE4/>", false, "Error at char"},
    };
    for (const Case& c : cases) {
        // Each text gets its own parser, so its outcome cannot depend on the text before it.
        CXMLENVParser p;
        CXMLENVElement* tree = nullptr;
        const std::string trace = captureTrace([&] { tree = parse(p, c.text); });
        EXPECT_EQ(tree != nullptr, c.tree) << c.text;
        EXPECT_NE(trace.find(c.message), std::string::npos) << c.text << "\n" << trace;
    }
    CXMLENVParser p;
    EXPECT_EQ(parse(p, ""), nullptr);
    EXPECT_EQ(parse(p, "just text"), nullptr);
}

TEST(XmlEnvParserTest, StopElementAndLongTokens) {
    CXMLENVParser p;
    // Parsing ends once the element m is complete. The rest, with its unclosed x and r, is not
    // judged, whereas unclosed elements otherwise give null.
    p.setStopElement("m");
    CXMLENVElement* r = parse(p, "<r><m/><x>");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getChildCount(), 1);

    CXMLENVParser q;
    // Longer than two chunks of 512 bytes: the name fills bytes 1 to 1300 and so touches three
    // chunks. Read through the reader below, the name, the value and the text each have to be put
    // together across chunk borders.
    const std::string longName(1300, 'n');
    const std::string longValue(2000, 'v');
    const std::string text =
        "<" + longName + " k=\"" + longValue + "\">" + std::string(1500, 't') + "</" + longName + ">";
    r = parse(q, text);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getName(), longName);
    EXPECT_EQ(r->getAttribute(0)->value, longValue);
    EXPECT_EQ(r->getText(), std::string(1500, 't'));

    // The same bytes through a typed reader, in 512-byte chunks.
    CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    r = q.parse(reader);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getText().size(), 1500u);
}

TEST(XmlEnvParserTest, NestingDepthIsBounded) {
    std::string deep;
    // Far more open elements than a parser should follow; the document has to end in a traced
    // error and a null tree.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    CXMLENVParser p;
    CXMLENVElement* tree = nullptr;
    const std::string trace = captureTrace([&] { tree = parse(p, deep); });
    EXPECT_EQ(tree, nullptr);
    EXPECT_NE(trace.find("nested too deeply"), std::string::npos);

    std::string ok;
    // 200 levels still have to parse, so the limit may lie anywhere from 200 to just below 100000.
    // Using the same parser also shows that it recovers from the refused document.
    for (int i = 0; i < 200; ++i) ok += "<a>";
    for (int i = 0; i < 200; ++i) ok += "</a>";
    EXPECT_NE(parse(p, ok), nullptr);
}

TEST(XmlEnvParserTest, FindChildSplitAndCount) {
    CXMLENVParser p;
    CXMLENVElement* r = parse(p, "<r><e>1</e><x><e>deep</e></x><E>2</E></r>");
    ASSERT_NE(r, nullptr);
    // With true, the child found is marked as used and passed over by the next search. Direct
    // children come first and match in any case, so the answers are 1, then the 2 in E, then the e
    // inside x, then null.
    EXPECT_EQ(r->findChild("e", true)->getText(), "1");
    EXPECT_EQ(r->findChild("e", true)->getText(), "2");
    EXPECT_EQ(r->findChild("e", true)->getText(), "deep");
    EXPECT_EQ(r->findChild("e", true), nullptr);

    // An element that names its object's type holds that object's attributes:
    // a name missing beside it is not taken from inside it.
    CXMLENVElement* pattern =
        parse(p,
              "<Pattern><Title>P</Title><Child><Element v=\"Segment\"><Property v=\"ParameterSet\"/>"
              "</Element></Child><Extra><Property v=\"ParameterSet\"/></Extra></Pattern>");
    ASSERT_NE(pattern, nullptr);
    // With false the element is not marked, so the following search with true returns the same one
    // before it is used up.
    CXMLENVElement* own = pattern->findChild("Property", false);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own, pattern->getChild(2)->getChild(0)) << "the wrapper is looked through";
    EXPECT_EQ(pattern->findChild("Property", true), own);
    EXPECT_EQ(pattern->findChild("Property", true), nullptr) << "the segment's set stays the segment's";
    // Seen from the typed element itself its Property is a direct child and is found; only a
    // search from outside stops at the v attribute.
    CXMLENVElement* segment = pattern->getChild(1)->findChild("Element", true);
    ASSERT_NE(segment, nullptr);
    EXPECT_NE(segment->findChild("Property", true), nullptr);

    CXMLENVElement* v = parse(p, "<v> 1  2 3 </v>");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->splitTextIntoElements(), 3);
    EXPECT_EQ(v->getChild(2)->getText(), "3");
    // The text has already been split, so a second call adds nothing, and the count of three e
    // children below confirms it.
    EXPECT_EQ(v->splitTextIntoElements(), 0);
    std::map<std::string, int> counts;
    v->countChildNames(counts);
    EXPECT_EQ(counts["e"], 3);
}

// The entries of a collection share one name; their own children are found through them in
// entry order, and a child of the collection itself whenever its name is asked for.
TEST(XmlEnvParserTest, FindChildThroughEntriesOfOneName) {
    CXMLENVParser p;
    CXMLENVElement* m = parse(p,
                              "<m><e><Key>a</Key><Value>1</Value></e><e><Key>b</Key></e>"
                              "<e><Object v=\"T\"><Value>in</Value></Object><Value>3</Value></e></m>");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->childrenShareName());
    EXPECT_EQ(m->findChild("Key", true)->getText(), "a");
    EXPECT_EQ(m->findChild("VALUE", true)->getText(), "1");
    EXPECT_EQ(m->findChild("Key", true)->getText(), "b");
    // The second entry has no Value, so the search moves on to the third. There the Value inside
    // the typed Object is passed over and the direct one taken.
    EXPECT_EQ(m->findChild("Value", true)->getText(), "3") << "not from the typed object before it";
    EXPECT_EQ(m->findChild("Key", true), nullptr);
    // Searching through the entries for their children has not marked the entries themselves, so
    // the first one is still available.
    EXPECT_EQ(m->findChild("E", true), m->getChild(0)) << "the entries' own name, in any case";

    // The same parser's next tree, whose children differ in name, on the elements of the first.
    m = parse(p, "<m><e><Key>deep</Key></e><Key>direct</Key></m>");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->childrenShareName());
    // A direct child wins over a nested one, even though the nested one comes first in the
    // document.
    EXPECT_EQ(m->findChild("Key", true)->getText(), "direct");
    EXPECT_EQ(m->findChild("Key", true)->getText(), "deep");
}

TEST(XmlEnvParserTest, ParsingAgainGivesAFreshTree) {
    // The second tree reuses the first one's room: nothing of it may show.
    CXMLENVParser p;
    std::string big = "<r a=\"1\" b=\"2\">";
    for (int i = 0; i < 300; ++i)
        big += "<c k=\"value-" + std::to_string(i) + "\">text of child " + std::to_string(i) + "</c>";
    big += "</r>";
    CXMLENVElement* r = parse(p, big);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->getChildCount(), 300);
    ASSERT_NE(r->findChild("c", true), nullptr);
    // Splits "text of child 5" into four children of that element, which the last check of this
    // test expects to be gone again.
    r->getChild(5)->splitTextIntoElements();

    r = parse(p, "<s><c/><d x=\"y\">t</d></s>");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getName(), "s");
    EXPECT_EQ(r->getText(), "");
    EXPECT_EQ(r->getAttributeCount(), 0);
    ASSERT_EQ(r->getChildCount(), 2);
    CXMLENVElement* c = r->getChild(0);
    EXPECT_FALSE(c->isUsed());
    EXPECT_EQ(c->getText(), "");
    EXPECT_EQ(c->getChildCount(), 0);
    EXPECT_EQ(c->getAttributeCount(), 0);
    CXMLENVElement* d = r->getChild(1);
    EXPECT_EQ(d->getText(), "t");
    ASSERT_EQ(d->getAttributeCount(), 1);
    EXPECT_EQ(d->getAttribute(0)->name, "x");
    EXPECT_EQ(d->getAttribute(0)->value, "y");
    // An index just past the end gives null and not an attribute or child left over from the
    // larger tree.
    EXPECT_EQ(d->getAttribute(1), nullptr);
    EXPECT_EQ(d->getChild(0), nullptr);

    // A failed parse leaves nothing behind either.
    EXPECT_EQ(parse(p, "<a><b>"), nullptr);
    r = parse(p, big);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getChildCount(), 300);
    EXPECT_EQ(r->getChild(299)->getAttribute(0)->value, "value-299");
    EXPECT_FALSE(r->getChild(0)->isUsed());
    EXPECT_EQ(r->getChild(5)->getChildCount(), 0);
}

TEST(XmlEnvParserTest, ErrorTracebackIsTheSameFromMemoryAndFromAReader) {
    // The traceback ends at the bad byte and does not reach back before the
    // 512 bytes read with it, however the bytes are handed over.
    for (size_t at : {100u, 530u, 700u, 1030u}) {
        // The start tag takes three bytes, so the second < stands at index at and the bad digit at
        // index at + 1.
        const std::string text = "<a>" + std::string(at - 3, 'x') + "<1/></a>";
        CXMLENVParser p;
        const std::string fromMemory = captureTrace([&] { EXPECT_EQ(parse(p, text), nullptr); });
        CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
        const std::string fromReader = captureTrace([&] { EXPECT_EQ(p.parse(reader), nullptr); });
        EXPECT_EQ(fromMemory, fromReader) << at;
        const size_t bad = at + 1;
        // The traceback begins 200 bytes before the bad byte or at the start of its chunk,
        // whichever is later. For at = 530 the bad byte is 531; 531 % 512 is 19, so the chunk
        // starts at 512, which is later than 331, and 20 bytes are expected.
        const size_t from = std::max(bad - bad % 512, bad > 200 ? bad - 200 : 0);
        EXPECT_NE(fromMemory.find(text.substr(from, bad - from + 1) + "\n"), std::string::npos) << at << fromMemory;
    }
}

}  // namespace seri_tests
