#pragma once
// One attribute of an XML element, as it stood in the document.
#include <string>

namespace SERI {

struct CXMLENVAttribute {
    std::string name;
    std::string value;
    // The element's next attribute in document order.
    CXMLENVAttribute* next = nullptr;
};

}  // namespace SERI
