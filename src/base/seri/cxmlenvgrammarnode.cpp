/*
 * Advances the grammar graph by one byte: a node takes the byte itself or passes it recursively to
 * its next node or alternative, yielding the node for the following byte and an action code. The
 * caller carries whitespaceSeen from byte to byte.
 */
#include "seri/cxmlenvgrammarnode.h"

namespace SERI {

namespace {
bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

const CXMLENVGrammarNode* CXMLENVGrammarNode::match(unsigned char byte, bool& whitespaceSeen, int32_t& code) const {
    switch (match_) {
        case '*': {
            if (next_ != nullptr) {
                const CXMLENVGrammarNode* result = next_->match(byte, whitespaceSeen, code);
                // Test the code, not the pointer: a matching node without a next node also returns
                // null.
                if (code != eNoMatch) return result;
            }
            // Reached only when the next node refuses the byte, so a repeat ends as soon as its
            // follower matches.
            code = code_;
            return this;
        }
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
                // Cleared before the byte is passed on: next_ is tried only directly after
                // whitespace, and alternatives see false.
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
