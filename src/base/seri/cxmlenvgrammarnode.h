#pragma once
// A node of the XML reader's grammar graph: matches one byte and yields an
// action code. The graph is a constant table (CXMLENVParser::buildGrammar),
// so matching runs at compile time too.
#include <cstdint>

namespace SERI {

class CXMLENVGrammarNode {
public:
    enum : int32_t { eNoMatch = 14 };

    // match: '*' any byte, 'T' a letter, '_' whitespace, else that character.
    constexpr CXMLENVGrammarNode(int32_t code, char match, const CXMLENVGrammarNode* next,
                                 const CXMLENVGrammarNode* alternative)
        : code_(code), match_(match), next_(next), alternative_(alternative) {}

    // The node after the byte (null for none) and its action code in code,
    // eNoMatch when neither the node nor its alternatives match.
    constexpr const CXMLENVGrammarNode* match(unsigned char byte, bool& whitespaceSeen, int32_t& code) const;

    constexpr int32_t getCode() const { return code_; }
    constexpr char getMatch() const { return match_; }
    constexpr const CXMLENVGrammarNode* getNext() const { return next_; }
    constexpr const CXMLENVGrammarNode* getAlternative() const { return alternative_; }

    // Letters are A-Z and a-z; whitespace is space, tab, LF, VT, FF and CR.
    static constexpr bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static constexpr bool isSpace(unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

private:
    int32_t code_;
    char match_;
    const CXMLENVGrammarNode* next_;
    const CXMLENVGrammarNode* alternative_;
};

constexpr const CXMLENVGrammarNode* CXMLENVGrammarNode::match(unsigned char byte, bool& whitespaceSeen,
                                                              int32_t& code) const {
    switch (match_) {
        case '*':
            // The next node first; what it does not take stays here.
            if (next_ != nullptr) {
                const CXMLENVGrammarNode* result = next_->match(byte, whitespaceSeen, code);
                if (code != eNoMatch) return result;
            }
            code = code_;
            return this;
        case 'T':
            if (isLetter(byte)) {
                code = code_;
                return next_;
            }
            break;
        case '_':
            if (isSpace(byte)) {
                whitespaceSeen = true;
                code = code_;
                return this;
            } else {
                const bool seen = whitespaceSeen;
                whitespaceSeen = false;
                if (seen && next_ != nullptr) {
                    const CXMLENVGrammarNode* result = next_->match(byte, whitespaceSeen, code);
                    if (code != eNoMatch) return result;
                }
            }
            break;
        default:
            if (byte == static_cast<unsigned char>(match_)) {
                code = code_;
                return next_;
            }
            break;
    }
    if (alternative_ != nullptr) return alternative_->match(byte, whitespaceSeen, code);
    code = eNoMatch;
    return nullptr;
}

}  // namespace SERI
