#pragma once
// A small XML element tree (names, attributes, text) for reading the program's
// configuration files. Refuses anything not well-formed; nesting is limited.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ver/textutilities.h"

namespace VER {

struct CXmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<std::unique_ptr<CXmlElement>> children;
    bool consumed = false;

    const std::string* attribute(const char* attributeName) const {
        for (const auto& [key, value] : attributes) {
            if (VER::equalsIgnoreCase(key.c_str(), attributeName)) return &value;
        }
        return nullptr;
    }
};


// The document's top element, or null when the text is not well-formed.
std::unique_ptr<CXmlElement> parseXmlDocument(const std::string& text);

// The first not yet consumed element of that name (case-insensitive) below e, depth first.
CXmlElement* findChild(CXmlElement& e, const char* name);

}  // namespace VER
