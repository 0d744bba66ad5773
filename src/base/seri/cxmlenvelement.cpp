#include "seri/cxmlenvelement.h"

#include <cctype>

namespace SERI {

namespace {
bool sameName(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

CXMLENVElement* CXMLENVElement::findChild(const std::string& name, bool markUsed) {
    if (children_.empty()) return nullptr;
    for (auto& child : children_) {
        if (child->used_ || !sameName(child->name_, name)) continue;
        if (markUsed) child->used_ = true;
        return child.get();
    }
    // The parser bounds the nesting depth, so the recursion is bounded too.
    for (auto& child : children_) {
        if (child->used_) continue;
        if (CXMLENVElement* found = child->findChild(name, markUsed)) return found;
    }
    return nullptr;
}

CXMLENVAttribute* CXMLENVElement::findAttribute(const std::string& name) {
    for (auto& attribute : attributes_)
        if (sameName(attribute->name, name)) return attribute.get();
    return nullptr;
}

int32_t CXMLENVElement::splitTextIntoElements() {
    if (text_.empty() || !children_.empty()) return 0;
    int32_t created = 0;
    size_t i = 0;
    while (i < text_.size()) {
        while (i < text_.size() && isSpace(text_[i])) ++i;
        const size_t start = i;
        while (i < text_.size() && !isSpace(text_[i])) ++i;
        if (i > start) {
            auto* e = new CXMLENVElement;
            e->name_.assign(1, 'e');
            e->text_ = text_.substr(start, i - start);
            addChild(e);
            ++created;
        }
    }
    return created;
}

void CXMLENVElement::countChildNames(std::map<std::string, int>& counts) const {
    for (const auto& child : children_) ++counts[child->name_];
}

}  // namespace SERI
