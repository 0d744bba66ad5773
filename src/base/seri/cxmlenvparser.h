#pragma once
// Small non-validating XML reader driven by a fixed grammar graph: builds a
// tree of elements with their attributes and text. No entities, no CDATA.
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/cgenericrcptr.h"
#include "seri/cxmlenvtokenbuffer.h"
#include "seri/cxmlenvtreestore.h"

namespace BTI {
class ITypedReader;
}
namespace FSAI {
class IReader;
}

namespace SERI {

class CXMLENVElement;
class CXMLENVGrammarNode;
struct CXMLENVAttribute;

class CXMLENVParser {
public:
    // Open elements deeper than this fail the parse.
    static constexpr size_t MAX_DEPTH = 256;

    CXMLENVParser();
    ~CXMLENVParser();
    CXMLENVParser(const CXMLENVParser&) = delete;
    CXMLENVParser& operator=(const CXMLENVParser&) = delete;

    // Each returns the document element, owned by the parser until the next
    // parse, or null when the document did not parse.
    CXMLENVElement* parse(BTI::ITypedReader& reader);
    CXMLENVElement* parse(const MMU::CGenericRcPtr<FSAI::IReader>& file);
    CXMLENVElement* parse(const char* data, int32_t length);

    // Parsing ends successfully at the end of the first element of that name.
    void setStopElement(const std::string& name) { stopElement_ = name; }

    // The grammar's start node: one constant graph shared read-only by every parser.
    static const CXMLENVGrammarNode* buildGrammar();

private:
    bool begin();
    bool parseChunk(const char* chunk, int32_t length);
    // Takes common markup straight from the chunk; see the source.
    int32_t scan(int32_t pos, int32_t length, size_t& state, bool& going);
    // The action of the byte at pos, whose step through the grammar gave code.
    bool parseChar(int32_t code, int32_t pos);
    // The action of a run of bytes with one code that may be taken at once.
    void takeRun(int32_t code, int32_t from, int32_t to);
    void failAt(int32_t pos);
    CXMLENVElement* finish();

    // The actions by code; those that can fail report the byte at pos and
    // return false, as does the end of the stop element.
    bool openElement(int32_t pos);  // 1
    // named: the token is known to be the open element's name.
    bool closeElement(int32_t pos, bool named = false);  // 2
    bool openElementInFull(int32_t pos);
    bool closeElementInFull(int32_t pos, bool named);
    void takeToken(int32_t from, int32_t to) { token_.refer(chunk_ + from, static_cast<size_t>(to - from)); }
    void endName();                           // 4
    void takeText(int32_t from, int32_t to);  // 5
    void endText();                           // 6
    void openAttribute(int32_t pos);          // 7
    bool closeAttribute(int32_t pos);         // 8
    void endAttributeName();                  // 10
    void openEndTag(int32_t pos);             // 12
    int32_t openNameLength(const unsigned char* bytes, int32_t pos, int32_t length) const;

    char readBuffer_[513] = {};
    // The chunk being parsed: the read buffer, or the caller's memory.
    const char* chunk_ = readBuffer_;
    std::string stopElement_;
    bool whitespaceSeen_ = false;
    CXMLENVTokenBuffer token_;
    // The grammar node the parse stands at, and the start node.
    const CXMLENVGrammarNode* current_;
    const CXMLENVGrammarNode* start_;
    CXMLENVAttribute* pending_ = nullptr;
    CXMLENVElement* currentElement_ = nullptr;
    // Holds the tree with everything the parse made, until the next parse.
    CXMLENVTreeStore store_;
    CXMLENVElement* document_ = nullptr;
    // The open elements, outermost first.
    CXMLENVElement* stack_[MAX_DEPTH] = {};
    size_t depth_ = 0;
    bool stopped_ = false;
};

}  // namespace SERI
