#pragma once
// An element of a parsed XML document: name, text, attributes and children.
// Elements and attributes live in the tree store of their document, which
// destroys them all together; a tree is never taken apart.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "seri/cxmlenvattribute.h"

namespace SERI {

class CXMLENVTreeStore;

class CXMLENVElement {
public:
    CXMLENVElement(const CXMLENVElement&) = delete;
    CXMLENVElement& operator=(const CXMLENVElement&) = delete;

    // First among the direct children not yet used, then depth-first in the
    // subtrees of the children not yet used; names match exactly or ignoring case.
    CXMLENVElement* findChild(std::string_view name, bool markUsed);
    CXMLENVAttribute* findAttribute(std::string_view name);
    int32_t getChildCount() const { return childCount_; }
    // Cuts the text at whitespace into children "e" when there are no children.
    int32_t splitTextIntoElements();
    void countChildNames(std::map<std::string, int>& counts) const;
    // Whether every child has the name of the first (true without children).
    bool childrenShareName();
    // Append an element or attribute of the same tree store.
    void addChild(CXMLENVElement* child) {
        if (lastChild_ == nullptr)
            firstChild_ = child;
        else
            lastChild_->nextSibling_ = child;
        lastChild_ = child;
        if (firstUnused_ == nullptr) firstUnused_ = child;
        ++childCount_;
        childNames_ = kNamesUnknown;
    }
    void addAttribute(CXMLENVAttribute* attribute) {
        if (lastAttribute_ == nullptr)
            firstAttribute_ = attribute;
        else
            lastAttribute_->next = attribute;
        lastAttribute_ = attribute;
        ++attributeCount_;
    }

    std::string& getName() { return name_; }
    std::string& getText() { return text_; }
    bool isUsed() const { return used_; }
    // The child or attribute at index in document order (walks the list), or null.
    CXMLENVElement* getChild(int32_t index) const;
    CXMLENVAttribute* getAttribute(int32_t index) const;
    int32_t getAttributeCount() const { return attributeCount_; }

private:
    friend class CXMLENVTreeStore;
    explicit CXMLENVElement(CXMLENVTreeStore* store) : store_(store) {}
    ~CXMLENVElement() = default;
    // Empty again, for another tree; the strings keep their room.
    void reset() {
        name_.clear();
        used_ = false;
        text_.clear();
        firstAttribute_ = lastAttribute_ = nullptr;
        firstChild_ = lastChild_ = nextSibling_ = firstUnused_ = nullptr;
        attributeCount_ = childCount_ = 0;
        childNames_ = kNamesUnknown;
    }

    std::string name_;
    bool used_ = false;
    std::string text_;
    CXMLENVAttribute* firstAttribute_ = nullptr;
    CXMLENVAttribute* lastAttribute_ = nullptr;
    CXMLENVElement* firstChild_ = nullptr;
    CXMLENVElement* lastChild_ = nullptr;
    CXMLENVElement* nextSibling_ = nullptr;
    // The first child not yet used: a child is marked used only by this element's
    // findChild, never unmarked, so the children before it need no look.
    CXMLENVElement* firstUnused_ = nullptr;
    int32_t attributeCount_ = 0;
    int32_t childCount_ = 0;
    enum : uint8_t { kNamesUnknown, kNamesShared, kNamesMixed };
    uint8_t childNames_ = kNamesUnknown;
    CXMLENVTreeStore* store_;
};

}  // namespace SERI
