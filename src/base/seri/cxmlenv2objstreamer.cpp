#include "seri/cxmlenv2objstreamer.h"

#include <cstdlib>
#include <map>

#include "bti/cbytearray.h"
#include "seri/ccomplexattribute.h"
#include "seri/cutilities.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvparser.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "seri/seritrace.h"
#include "seri/textnumber.h"
#include "fatal/assertionfailed.h"

namespace SERI {

CXMLENV2ObjStreamer::CXMLENV2ObjStreamer(BTI::ITypedReader* reader, std::vector<IReference*>* references)
    : parser_(std::make_unique<CXMLENVParser>()), references_(references) {
    TQX_CHECK(reader != nullptr);
    document_ = parser_->parse(*reader);
    start();
}

CXMLENV2ObjStreamer::CXMLENV2ObjStreamer(const char* text, int32_t length, std::vector<IReference*>* references)
    : parser_(std::make_unique<CXMLENVParser>()), references_(references) {
    document_ = parser_->parse(text, length);
    start();
}

CXMLENV2ObjStreamer::CXMLENV2ObjStreamer(CXMLENVElement* document, std::vector<IReference*>* references)
    : references_(references), document_(document) {
    start();
}

CXMLENV2ObjStreamer::~CXMLENV2ObjStreamer() = default;

void CXMLENV2ObjStreamer::start() {
    if (document_ == nullptr) {
        setState(eBadFormat);
        trace(TCSI::TL_ERROR, "CXMLENV2ObjStreamer: bad format error detected during xml parsing");
        return;
    }
    stack_.push_back(document_);
    root_ = document_->getName() == "root" ? 1 : 0;
}

void CXMLENV2ObjStreamer::fail(const std::string& record) {
    trace(TCSI::TL_ERROR, record);
    setState(eBadFormat);
}

bool CXMLENV2ObjStreamer::hasAttribute(const std::string& name) {
    return !stack_.empty() && current()->findChild(name, false) != nullptr;
}

const std::string& CXMLENV2ObjStreamer::valueText() {
    static const std::string none;
    if (stack_.empty()) return none;
    CXMLENVElement* element = current();
    if (element->getChildCount() > 0) {
        if (CXMLENVElement* e = element->findChild("e", true)) element = e;
    }
    return element->getText();
}

void CXMLENV2ObjStreamer::refuseValue(const char* type, const std::string& text) {
    fail(std::string("CXMLENV2ObjStreamer: could not read ") + type + " from: " + text.substr(0, 64));
}

bool CXMLENV2ObjStreamer::readUnsigned(const char* type, uint32_t& value) {
    const std::string& text = valueText();
    const char* begin = text.data();
    const char* end = begin + text.size();
    const bool hex = text.size() >= 2 && (text[1] == 'x' || text[1] == 'X');
    if ((hex ? scanHex(begin, end, value) : scanUnsigned(begin, end, value)) == 0) {
        refuseValue(type, text);
        return false;
    }
    return true;
}

bool CXMLENV2ObjStreamer::readSigned(const char* type, int64_t& value) {
    const std::string& text = valueText();
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (text.size() >= 2 && (text[1] == 'x' || text[1] == 'X')) {
        uint32_t v = 0;
        if (scanHex(begin, end, v) == 0) {
            refuseValue(type, text);
            return false;
        }
        value = static_cast<int32_t>(v);
        return true;
    }
    if (scanSigned(begin, end, value) == 0) {
        refuseValue(type, text);
        return false;
    }
    return true;
}

bool CXMLENV2ObjStreamer::readReal(const char* type, double& value) {
    const std::string& text = valueText();
    if (scanDouble(text.data(), text.data() + text.size(), value) == 0) {
        refuseValue(type, text);
        return false;
    }
    return true;
}

IInputStreamer& CXMLENV2ObjStreamer::readChar(char& value) {
    const std::string& text = valueText();
    if (!text.empty()) value = text[0];
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readUChar(unsigned char& value) {
    const std::string& text = valueText();
    if (!text.empty()) value = static_cast<unsigned char>(text[0]);
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readUShort(uint16_t& value) {
    uint32_t v = 0;
    if (readUnsigned("unsigned short", v)) value = static_cast<uint16_t>(v);
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readShort(int16_t& value) {
    // Converted as "%hu": the low 16 bits.
    uint32_t v = 0;
    if (readUnsigned("short", v)) value = static_cast<int16_t>(static_cast<uint16_t>(v));
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readULong(uint32_t& value) {
    uint32_t v = 0;
    if (readUnsigned("unsigned long", v)) value = v;
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readLong(int32_t& value) {
    int64_t v = 0;
    if (readSigned("long", v)) value = static_cast<int32_t>(v);
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readBool(bool& value) {
    int64_t v = 0;
    if (readSigned("bool", v)) value = v != 0;
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readFloat(float& value) {
    double v = 0.0;
    if (readReal("float", v)) value = static_cast<float>(v);
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readDouble(double& value) {
    double v = 0.0;
    if (readReal("double", v)) value = v;
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readString(std::string& value) {
    const std::string& text = valueText();
    const size_t last = text.rfind('"');
    if (!text.empty() && text[0] == '"' && last != std::string::npos && last > 0) {
        const std::string quoted = text.substr(1, last - 1);
        std::string result;
        result.reserve(quoted.size());
        for (size_t i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == '\\') {
                if (++i >= quoted.size()) break;
            }
            result += quoted[i];
        }
        value = std::move(result);
    } else {
        value = text;
    }
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readByteArray(BTI::CByteArray& value) {
    char* bytes = nullptr;
    const int32_t length = CUtilities::decodeBase64(valueText(), &bytes);
    if (length >= 65535) {
        std::free(bytes);
        fail("CXMLENV2ObjStreamer: byte array of " + std::to_string(length) + " bytes refused");
        return *this;
    }
    if (length == 0) {
        std::free(bytes);
        value.allocate(0);
    } else {
        value.attach(reinterpret_cast<uint8_t*>(bytes), static_cast<uint32_t>(length));
    }
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readComplexType(IComplexType* object) {
    if (!isGood()) return *this;
    CXMLENVElement* element = current()->findChild(object->getClassName(), true);
    if (element == nullptr) {
        fail(std::string("CXMLENV2ObjStreamer failed to parse IComplexType: ") + object->getClassName());
        return *this;
    }
    stack_.push_back(element);
    uint32_t number = 0;
    if (CXMLENVAttribute* id = element->findAttribute("ID")) {
        const char* v = id->value.c_str();
        if (scanUnsigned(v, v + id->value.size(), number) > 0) object->setObjectId(static_cast<uint16_t>(number));
    }
    if (CXMLENVAttribute* version = element->findAttribute("VERSION")) {
        int64_t v = 0;
        const char* text = version->value.c_str();
        if (scanSigned(text, text + version->value.size(), v) > 0) object->setVersion(static_cast<int32_t>(v));
    }
    object->read(*this);
    stack_.pop_back();
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readSimpleAttribute(ISimpleAttribute* attribute) {
    if (stack_.empty()) return *this;
    CXMLENVElement* element = current()->findChild(attribute->getName(), true);
    if (element == nullptr) {
        if (attribute->isAlwaysWritten())
            fail(std::string("CXMLENV2ObjStreamer failed to parse ISimpleAttribute: ") + attribute->getName());
        return *this;
    }
    stack_.push_back(element);
    attribute->read(*this);
    CXMLENVAttribute* alias = element->findAttribute("alias");
    if (alias != nullptr && !alias->value.empty()) {
        if (ISimpleAttribute* clone = attribute->clone()) {
            clone->setAlias(alias->value);
            getAliasList().push_back(clone);
        }
    }
    stack_.pop_back();
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readCollection(ICollectionAttribute* collection) {
    if (stack_.empty()) return *this;
    CXMLENVElement* element = current()->findChild(collection->getName(), true);
    if (element == nullptr) {
        if (collection->isAlwaysWritten())
            fail(std::string("CXMLENV2ObjStreamer failed to parse ICollectionAttribute: ") + collection->getName());
        return *this;
    }
    stack_.push_back(element);
    int32_t size = 0;
    if (element->getChildCount() > 0) {
        // The entries of a collection are its children, one element of each name an entry.
        int32_t names = 1;
        if (!element->childrenShareName()) {
            std::map<std::string, int> counts;
            element->countChildNames(counts);
            names = static_cast<int32_t>(counts.size());
        }
        size = element->getChildCount() / names;
    } else if (CXMLENVAttribute* count = element->findAttribute("SIZE")) {
        int64_t n = 0;
        const char* text = count->value.c_str();
        if (scanSigned(text, text + count->value.size(), n) > 0 && n > 0) {
            if (element->splitTextIntoElements() != n) fail("CXMLENV2ObjStreamer: could not parse simple collection");
            size = static_cast<int32_t>(n);
        }
    }
    collection->setSize(size);
    collection->read(*this);
    stack_.pop_back();
    return *this;
}

IInputStreamer& CXMLENV2ObjStreamer::readComplexAttribute(CComplexAttribute* attribute) {
    if (!isGood()) return *this;
    CXMLENVElement* element = current()->findChild(attribute->getName(), true);
    if (element == nullptr) {
        if (attribute->isPointerForm())
            attribute->setNull();
        else
            fail(std::string("CXMLENV2ObjStreamer failed to parse CComplexAttribute: ") + attribute->getName());
        return *this;
    }
    stack_.push_back(element);
    CXMLENVAttribute* type = element->findAttribute("TYPE");
    if (type == nullptr) type = element->findAttribute("v");
    if (type == nullptr || type->value == "null" || type->value == "NULL") {
        // A member object cannot become null.
        if (attribute->isPointerForm())
            attribute->setNull();
        else
            fail(std::string("CXMLENV2ObjStreamer failed to parse CComplexAttribute: ") + attribute->getName());
    } else if (attribute->createObject(type->value) != nullptr) {
        attribute->read(*this);
    } else {
        fail(std::string("CXMLENV2ObjStreamer failed create CComplexAttribute: ") + attribute->getName());
    }
    stack_.pop_back();
    return *this;
}

int32_t CXMLENV2ObjStreamer::readBytes(char*, int32_t) {
    TQX_CHECK(false);
    return 0;
}

}  // namespace SERI
