#pragma once
// A node of the XML grammar graph: matches one byte and yields an action code.
#include <cstdint>

namespace SERI {

class CXMLENVGrammarNode {
public:
    enum : int32_t { eNoMatch = 14 };

    CXMLENVGrammarNode(int32_t code, char match) : code_(code), match_(match) {}

    // The node after the byte (null for none) and its action code in code.
    const CXMLENVGrammarNode* match(unsigned char byte, bool& whitespaceSeen, int32_t& code) const;

    void link(const CXMLENVGrammarNode* next, const CXMLENVGrammarNode* alternative) {
        next_ = next;
        alternative_ = alternative;
    }

private:
    int32_t code_;
    char match_;  // '*' any, 'T' letter, '_' whitespace, else that character
    const CXMLENVGrammarNode* next_ = nullptr;
    const CXMLENVGrammarNode* alternative_ = nullptr;
};

}  // namespace SERI
