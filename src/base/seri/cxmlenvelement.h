#pragma once
// An element of a parsed XML document: name, text, attributes and children.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "seri/cxmlenvattribute.h"

namespace SERI {

class CXMLENVElement {
public:
    CXMLENVElement() = default;
    CXMLENVElement(const CXMLENVElement&) = delete;
    CXMLENVElement& operator=(const CXMLENVElement&) = delete;

    // First among the direct children not yet used, then depth-first in the
    // subtrees of the children not yet used; names match exactly or ignoring case.
    CXMLENVElement* findChild(const std::string& name, bool markUsed);
    CXMLENVAttribute* findAttribute(const std::string& name);
    int32_t getChildCount() const { return static_cast<int32_t>(children_.size()); }
    // Cuts the text at whitespace into children "e" when there are no children.
    int32_t splitTextIntoElements();
    void countChildNames(std::map<std::string, int>& counts) const;
    void addChild(CXMLENVElement* child) { children_.emplace_back(child); }
    void addAttribute(CXMLENVAttribute* attribute) { attributes_.emplace_back(attribute); }

    std::string& getName() { return name_; }
    std::string& getText() { return text_; }
    bool isUsed() const { return used_; }
    const std::vector<std::unique_ptr<CXMLENVAttribute>>& getAttributes() const { return attributes_; }
    const std::vector<std::unique_ptr<CXMLENVElement>>& getChildren() const { return children_; }

private:
    std::string name_;
    bool used_ = false;
    std::string text_;
    std::vector<std::unique_ptr<CXMLENVAttribute>> attributes_;
    std::vector<std::unique_ptr<CXMLENVElement>> children_;
};

}  // namespace SERI
