#include "seri/cxml2objstreamer.h"

#include "bti/cbytearray.h"
#include "seri/ccomplexattribute.h"
#include "seri/cstreamingerror.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlreadercontext.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "seri/seritrace.h"
#include "seri/textnumber.h"
#include "fatal/assertionfailed.h"

namespace SERI {

namespace {
bool sameName(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::string x = a;
    std::string y = b;
    CUtilities::toLower(x);
    CUtilities::toLower(y);
    return x.size() == y.size() && x == y;
}

bool toNumber(const std::string& text, int64_t& value) {
    return scanSigned(text.data(), text.data() + text.size(), value) > 0;
}
}  // namespace

CXML2ObjStreamer::CXML2ObjStreamer(CStringBufferReader* reader, std::vector<IReference*>* references)
    : references_(references), reader_(reader) {
    TQX_CHECK(reader != nullptr);
    getContext();
}

CXML2ObjStreamer::~CXML2ObjStreamer() {
    endObject();
    for (CXmlReaderContext* context : contexts_) delete context;
}

void CXML2ObjStreamer::endObject() {
    if (contexts_.empty()) return;
    delete contexts_.back();
    contexts_.pop_back();
    current_ = contexts_.empty() ? nullptr : contexts_.back();
}

ISerContext* CXML2ObjStreamer::getContext() {
    auto* context = new CXmlReaderContext;
    context->setElementName(tagName_);
    context->setReader(this);
    contexts_.push_back(context);
    current_ = context;
    return context;
}

uint32_t CXML2ObjStreamer::getPosition() { return static_cast<uint32_t>(reader_->getCurrentPos()); }

bool CXML2ObjStreamer::isGood() { return getState() == eGood && reader_->isValid(); }

void CXML2ObjStreamer::setPosition(uint32_t position) { reader_->setCurrentPos(static_cast<int32_t>(position)); }

// A value read that does not move the reader failed (a value that does not
// parse, or no input left): a read error, so the failure is never silent.
template <class T>
void CXML2ObjStreamer::readValue(T& value) {
    const int32_t before = reader_->getCurrentPos();
    if (reader_->isValid()) *reader_ >> value;
    if (reader_->getCurrentPos() == before && getState() == eGood) {
        setState(eReadWriteError);
        CStreamingError::reportReadWriteError(before, nullptr);
    }
}

IInputStreamer& CXML2ObjStreamer::readChar(char& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readByteArray(BTI::CByteArray& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readFloat(float& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readUShort(uint16_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readULong(uint32_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readString(std::string& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readShort(int16_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readLong(int32_t& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readDouble(double& value) {
    readValue(value);
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readUChar(unsigned char& value) {
    uint8_t v = value;
    readValue(v);
    value = v;
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readBool(bool& value) {
    readValue(value);
    return *this;
}

int32_t CXML2ObjStreamer::readBytes(char* buffer, int32_t length) { return reader_->readRaw(buffer, length); }

void CXML2ObjStreamer::badFormat() {
    setState(eBadFormat);
    CStreamingError::reportBadFormat(reader_->getCurrentPos(), nullptr);
}

void CXML2ObjStreamer::readError() {
    setState(eReadWriteError);
    CStreamingError::reportReadWriteError(reader_->getCurrentPos(), nullptr);
}

bool CXML2ObjStreamer::readCheck() {
    if (reader_->isValid()) return true;
    readError();
    return false;
}

const std::string* CXML2ObjStreamer::findAttribute(const CUtilities::AttributeList& attributes, const char* name) {
    for (const auto& attribute : attributes)
        if (attribute.first == name) return &attribute.second;
    return nullptr;
}

bool CXML2ObjStreamer::readStartTag(const std::string& name, CUtilities::AttributeList& attributes, bool& empty) {
    tagName_ = name;
    empty = false;
    if (!CUtilities::readStartTag(name, attributes, *reader_, &empty)) return false;
    if (current_ != nullptr) current_->setElementName(name);
    return true;
}

bool CXML2ObjStreamer::openElement(const std::string& name, CUtilities::AttributeList& attributes, bool& empty) {
    const int32_t remembered = reader_->getCurrentPos();
    if (readStartTag(name, attributes, empty)) return true;
    if (reader_->isValid()) {
        reader_->setCurrentPos(remembered);
        trace(TCSI::TL_WARNING, "CXML2ObjStreamer failed to parse tag: " + tagName_);
        badFormat();
    } else {
        readError();
    }
    return false;
}

bool CXML2ObjStreamer::readEndTag(const std::string& name) {
    std::string token;
    const int32_t position = reader_->getCurrentPos();
    if (!CUtilities::readToken(token, *reader_)) {
        CStreamingError::reportReadWriteError(position, nullptr);
        return false;
    }
    if (token != "<") {
        CStreamingError::reportBadFormat(reader_->getCurrentPos(), nullptr);
        return false;
    }
    if (!CUtilities::readToken(token, *reader_)) {
        CStreamingError::reportReadWriteError(reader_->getCurrentPos(), nullptr);
        return false;
    }
    if (token != "/") {
        CStreamingError::reportBadFormat(reader_->getCurrentPos(), nullptr);
        return false;
    }
    if (!CUtilities::readToken(token, *reader_)) {
        CStreamingError::reportReadWriteError(reader_->getCurrentPos(), nullptr);
        return false;
    }
    if (!sameName(token, name)) {
        CStreamingError::reportBadFormat(reader_->getCurrentPos(), nullptr);
        return false;
    }
    if (!CUtilities::readToken(token, *reader_) || token != ">") {
        CStreamingError::reportReadWriteError(reader_->getCurrentPos(), nullptr);
        return false;
    }
    return true;
}

IInputStreamer& CXML2ObjStreamer::readComplexType(IComplexType* object) {
    if (!readCheck()) return *this;
    const std::string name = object->getClassName();
    CUtilities::AttributeList attributes;
    bool empty = false;
    if (!readStartTag(name, attributes, empty)) {
        badFormat();
        return *this;
    }
    const std::string* id = findAttribute(attributes, "ID");
    int64_t number = 0;
    if (id == nullptr || !toNumber(*id, number)) {
        badFormat();
        return *this;
    }
    object->setObjectId(static_cast<uint16_t>(number));
    const std::string* version = findAttribute(attributes, "VERSION");
    if (version != nullptr && toNumber(*version, number)) object->setVersion(static_cast<int32_t>(number));
    if (!empty) {
        object->read(*this);
        if (!readEndTag(name)) badFormat();
    }
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readSimpleAttribute(ISimpleAttribute* attribute) {
    const int32_t remembered = reader_->getCurrentPos();
    const std::string name = attribute->getName();
    CUtilities::AttributeList attributes;
    bool empty = false;
    if (readStartTag(name, attributes, empty)) {
        if (!empty) {
            attribute->read(*this);
            if (!readEndTag(name)) badFormat();
        }
        if (!attributes.empty()) {
            if (const std::string* alias = findAttribute(attributes, "ALIAS")) {
                if (ISimpleAttribute* clone = attribute->clone()) {
                    clone->setAlias(*alias);
                    getAliasList().push_back(clone);
                }
            } else {
                trace(TCSI::TL_WARNING, "Unknown XML-Attribute: " + attributes[0].first + "::" + attributes[0].second +
                                            " found for ISimpleAttribute: " + name);
            }
        }
        return *this;
    }
    if (reader_->isValid() && !attribute->isAlwaysWritten()) {
        reader_->setCurrentPos(remembered);
        return *this;
    }
    trace(TCSI::TL_WARNING, "CXML2ObjStreamer failed to parse tag: " + tagName_);
    if (attribute->isAlwaysWritten())
        badFormat();
    else
        readError();
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readCollection(ICollectionAttribute* collection) {
    if (!readCheck()) return *this;
    const std::string name = collection->getName();
    CUtilities::AttributeList attributes;
    bool empty = false;
    if (!collection->isAlwaysWritten()) {
        const int32_t remembered = reader_->getCurrentPos();
        if (!readStartTag(name, attributes, empty)) {
            if (reader_->isValid())
                reader_->setCurrentPos(remembered);
            else
                readError();
            return *this;
        }
    } else if (!openElement(name, attributes, empty)) {
        return *this;
    }
    const std::string* size = findAttribute(attributes, "SIZE");
    int64_t n = 0;
    // A count from outside: missing or negative is a bad format.
    if (size == nullptr || !toNumber(*size, n) || n < 0) {
        collection->setSize(0);
        badFormat();
        return *this;
    }
    collection->setSize(static_cast<int32_t>(n));
    if (!empty) {
        collection->read(*this);
        if (!readEndTag(name)) badFormat();
    }
    return *this;
}

IInputStreamer& CXML2ObjStreamer::readComplexAttribute(CComplexAttribute* attribute) {
    if (!readCheck()) return *this;
    const std::string name = attribute->getName();
    CUtilities::AttributeList attributes;
    bool empty = false;
    if (!openElement(name, attributes, empty)) return *this;
    const std::string* type = findAttribute(attributes, "TYPE");
    if (type == nullptr) {
        badFormat();
        return *this;
    }
    if (*type == "NULL") {
        if (!attribute->isPointerForm()) {
            refuseNull(attribute);
            return *this;
        }
        attribute->setNull();
        if (!empty && !readEndTag(name)) badFormat();
        return *this;
    }
    if (attribute->createObject(*type) == nullptr) {
        badFormat();
        return *this;
    }
    if (!empty) {
        attribute->read(*this);
        if (!readEndTag(name)) badFormat();
    }
    return *this;
}

}  // namespace SERI
