#pragma once
// Reads objects in the attribute XML format, sequentially in the order of the
// object's attribute description, with one reader context per object.
#include <string>
#include <vector>

#include "seri/cutilities.h"
#include "seri/iinputstreamer.h"

namespace SERI {

class CStringBufferReader;
class CXmlReaderContext;

class CXML2ObjStreamer : public IInputStreamer {
public:
    CXML2ObjStreamer(CStringBufferReader* reader, std::vector<IReference*>* references);
    ~CXML2ObjStreamer() override;

    // Pops and deletes the current context.
    void endObject() override;
    // Pushes a new context named after the current tag.
    ISerContext* getContext() override;
    uint32_t getPosition() override;
    bool isGood() override;
    void setPosition(uint32_t position) override;
    std::vector<IReference*>* getReferenceTable() override { return references_; }

    IInputStreamer& readChar(char& value) override;
    IInputStreamer& readByteArray(BTI::CByteArray& value) override;
    IInputStreamer& readFloat(float& value) override;
    IInputStreamer& readUShort(uint16_t& value) override;
    IInputStreamer& readULong(uint32_t& value) override;
    IInputStreamer& readString(std::string& value) override;
    IInputStreamer& readShort(int16_t& value) override;
    IInputStreamer& readLong(int32_t& value) override;
    IInputStreamer& readDouble(double& value) override;
    IInputStreamer& readUChar(unsigned char& value) override;
    IInputStreamer& readBool(bool& value) override;
    IInputStreamer& readComplexAttribute(CComplexAttribute* attribute) override;
    IInputStreamer& readCollection(ICollectionAttribute* collection) override;
    IInputStreamer& readSimpleAttribute(ISimpleAttribute* attribute) override;
    IInputStreamer& readComplexType(IComplexType* object) override;
    int32_t readBytes(char* buffer, int32_t length) override;

private:
    template <class T>
    void readValue(T& value);
    bool readCheck();
    bool readStartTag(const std::string& name, CUtilities::AttributeList& attributes, bool& empty);
    // A start tag that does not parse is a bad format (reading resumes before it), or a read error.
    bool openElement(const std::string& name, CUtilities::AttributeList& attributes, bool& empty);
    bool readEndTag(const std::string& name);
    void badFormat();
    void readError();
    static const std::string* findAttribute(const CUtilities::AttributeList& attributes, const char* name);

    std::vector<CXmlReaderContext*> contexts_;
    std::string tagName_;
    std::vector<IReference*>* references_;
    CXmlReaderContext* current_ = nullptr;
    CStringBufferReader* reader_;
};

}  // namespace SERI
