#pragma once
// Small non-validating XML reader driven by a fixed grammar graph: builds a
// tree of elements with their attributes and text. No entities, no CDATA.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mmu/cgenericrcptr.h"
#include "seri/cxmlenvtokenbuffer.h"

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

    static const CXMLENVGrammarNode* buildGrammar();

private:
    bool begin();
    bool parseChunk(int32_t length);
    bool parseChar(int32_t pos);
    void failAt(int32_t pos);
    CXMLENVElement* finish();

    char readBuffer_[513] = {};
    std::string stopElement_;
    bool whitespaceSeen_ = false;
    CXMLENVTokenBuffer token_;
    const CXMLENVGrammarNode* current_ = nullptr;
    const CXMLENVGrammarNode* start_ = nullptr;
    std::unique_ptr<CXMLENVAttribute> pending_;
    CXMLENVElement* currentElement_ = nullptr;
    std::unique_ptr<CXMLENVElement> document_;
    std::vector<CXMLENVElement*> stack_;
    // Further top-level elements: kept only so that they are released.
    std::vector<std::unique_ptr<CXMLENVElement>> orphans_;
    bool stopped_ = false;
};

}  // namespace SERI
