/*
 * Couples a typed reader with the streamer interface that objects use to read themselves. A
 * structured read checks the name in the text and calls read on the object or attribute, which in
 * turn calls the value reads. The context leads added attributes back to this streamer or to an
 * outer one.
 */
#pragma once
// Reads objects in the text object format, in the order of the attribute
// description, comparing the names it meets with the names it expects.
#include <string>
#include <vector>

#include "seri/cscontext.h"
#include "seri/iinputstreamer.h"

namespace BTI {
class ITypedReader;
}

namespace SERI {

// The reader, the outer streamer and the reference table are plain pointers that are not deleted
// here. The context may point at this very object, so a copy would still lead attributes to the
// original.
class CString2ObjStreamer : public IInputStreamer {
public:
    CString2ObjStreamer(BTI::ITypedReader* reader, std::vector<IReference*>* references);
    CString2ObjStreamer(BTI::ITypedReader* reader, IStreamer* outer, std::vector<IReference*>* references);

    void endObject() override {}
    ISerContext* getContext() override { return &context_; }
    uint32_t getPosition() override { return static_cast<uint32_t>(readerPos()); }
    // Tells about the reader, not about the state; a loop over elements has to test both.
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
    // Defined in the .cpp file, so it can be instantiated only there.
    template <class T>
    void readValue(T& value);
    int32_t readerPos();
    char next();
    char skipAndRead();
    bool matchName(const char* name);
    bool compareNameUpToEquals(const char* name);
    bool structuredCheck();

    CSContext context_;
    // Handed out by getReferenceTable; the reads here do not use it.
    std::vector<IReference*>* references_;
    BTI::ITypedReader* reader_;
};

}  // namespace SERI
