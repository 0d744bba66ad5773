#include "seri/cxmlenvelement.h"

#include <cctype>

#include "seri/cxmlenvtreestore.h"

namespace SERI {

namespace {
bool sameName(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
}  // namespace

CXMLENVElement* CXMLENVElement::getChild(int32_t index) const {
    CXMLENVElement* child = firstChild_;
    for (; child != nullptr && index > 0; --index) child = child->nextSibling_;
    return index == 0 ? child : nullptr;
}

CXMLENVAttribute* CXMLENVElement::getAttribute(int32_t index) const {
    CXMLENVAttribute* attribute = firstAttribute_;
    for (; attribute != nullptr && index > 0; --index) attribute = attribute->next;
    return index == 0 ? attribute : nullptr;
}

bool CXMLENVElement::childrenShareName() {
    if (childNames_ == kNamesUnknown) {
        childNames_ = kNamesShared;
        for (const CXMLENVElement* child = firstChild_; child != nullptr; child = child->nextSibling_) {
            if (child->name_ != firstChild_->name_) {
                childNames_ = kNamesMixed;
                break;
            }
        }
    }
    return childNames_ == kNamesShared;
}

CXMLENVElement* CXMLENVElement::findChild(std::string_view name, bool markUsed) {
    if (firstUnused_ == nullptr) return nullptr;
    // The entries of a collection share their name: a name other than theirs is looked for in
    // their subtrees only, without a look at each entry.
    const bool direct = !childrenShareName() || sameName(firstChild_->name_, name);
    for (CXMLENVElement* child = direct ? firstUnused_ : nullptr; child != nullptr; child = child->nextSibling_) {
        if (child->used_ || !sameName(child->name_, name)) continue;
        if (markUsed) {
            child->used_ = true;
            while (firstUnused_ != nullptr && firstUnused_->used_) firstUnused_ = firstUnused_->nextSibling_;
        }
        return child;
    }
    // Wrappers are looked through; an element that holds an object of its own
    // (it names the object's type) is not: its attributes are that object's, and
    // a missing optional attribute must not be taken from a child object. The
    // parser bounds the nesting depth, so the recursion is bounded too. A child
    // whose children are all used has nothing to find.
    for (CXMLENVElement* child = firstUnused_; child != nullptr; child = child->nextSibling_) {
        if (child->used_ || child->firstUnused_ == nullptr || child->findAttribute("v") != nullptr ||
            child->findAttribute("TYPE") != nullptr)
            continue;
        if (CXMLENVElement* found = child->findChild(name, markUsed)) return found;
    }
    return nullptr;
}

CXMLENVAttribute* CXMLENVElement::findAttribute(std::string_view name) {
    for (CXMLENVAttribute* attribute = firstAttribute_; attribute != nullptr; attribute = attribute->next)
        if (sameName(attribute->name, name)) return attribute;
    return nullptr;
}

int32_t CXMLENVElement::splitTextIntoElements() {
    if (text_.empty() || firstChild_ != nullptr) return 0;
    int32_t created = 0;
    size_t i = 0;
    while (i < text_.size()) {
        while (i < text_.size() && isSpace(text_[i])) ++i;
        const size_t start = i;
        while (i < text_.size() && !isSpace(text_[i])) ++i;
        if (i > start) {
            CXMLENVElement* e = store_->newElement();
            e->name_.assign(1, 'e');
            e->text_.assign(text_, start, i - start);
            addChild(e);
            ++created;
        }
    }
    return created;
}

void CXMLENVElement::countChildNames(std::map<std::string, int>& counts) const {
    for (const CXMLENVElement* child = firstChild_; child != nullptr; child = child->nextSibling_)
        ++counts[child->name_];
}

}  // namespace SERI
