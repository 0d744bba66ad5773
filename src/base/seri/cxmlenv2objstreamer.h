#pragma once
// Reads objects in the XML environment format from an element tree: every
// item is found by name among the elements not yet used, so order, letter
// case and extra elements do not matter. The streamer is its own context.
#include <memory>
#include <vector>

#include "seri/iinputstreamer.h"
#include "seri/isercontext.h"

namespace BTI {
class ITypedReader;
}

namespace SERI {

class CXMLENVElement;
class CXMLENVParser;

class CXMLENV2ObjStreamer : public IInputStreamer, public ISerContext {
public:
    // Parses the whole document from the reader with a parser of its own.
    CXMLENV2ObjStreamer(BTI::ITypedReader* reader, std::vector<IReference*>* references);
    // Parses the whole document where it stands, in one piece; text outlives the streamer.
    CXMLENV2ObjStreamer(const char* text, int32_t length, std::vector<IReference*>* references);
    // For a tree parsed by the caller, whose parser must outlive the streamer.
    CXMLENV2ObjStreamer(CXMLENVElement* document, std::vector<IReference*>* references);
    ~CXMLENV2ObjStreamer() override;

    void endObject() override {}
    ISerContext* getContext() override { return this; }
    uint32_t getPosition() override { return 0; }
    bool isGood() override { return getState() == eGood; }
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

    int32_t getUserData() override { return root_; }
    bool hasAttribute(const std::string& name) override;
    void addCollection(ICollectionAttribute& attribute) override { streamCollection(&attribute); }
    void addComplexAttribute(CComplexAttribute& attribute) override { streamComplexAttribute(&attribute); }
    void addSimpleAttribute(ISimpleAttribute& attribute) override { streamSimpleAttribute(&attribute); }

private:
    void start();
    CXMLENVElement* current() const { return stack_.back(); }
    const std::string& valueText();
    bool readUnsigned(const char* type, uint32_t& value);
    bool readSigned(const char* type, int64_t& value);
    bool readReal(const char* type, double& value);
    void refuseValue(const char* type, const std::string& text);
    void fail(const std::string& record);

    int32_t root_ = 0;
    std::unique_ptr<CXMLENVParser> parser_;
    std::vector<IReference*>* references_;
    CXMLENVElement* document_ = nullptr;
    std::vector<CXMLENVElement*> stack_;
};

}  // namespace SERI
