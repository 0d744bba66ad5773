/*
 * Declares the input streamer that joins a typed reader to the object model: the reader supplies
 * values, and attributes, collections and objects ask for them through the read methods. Progress
 * lives in the reader's position and errors in the streamer's state, and isGood() combines both.
 */
#pragma once
// Reads objects in the binary object format.
#include <vector>

#include "seri/cscontext.h"
#include "seri/iinputstreamer.h"

namespace BTI {
class ITypedReader;
}

namespace SERI {

class CByteStream2Obj : public IInputStreamer {
public:
    // Both pointers are kept but not deleted by this class, so they must outlive the streamer. The
    // reader must not be null.
    CByteStream2Obj(BTI::ITypedReader* reader, std::vector<IReference*>* references);

    // Collections call this after each item; the binary format has no end mark to consume, so
    // nothing happens.
    void endObject() override {}
    ISerContext* getContext() override { return &context_; }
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
    const char* peekBytes(int32_t& length) override;
    int32_t skipBytes(int32_t length) override;

protected:
    // The body is in the .cpp file, so calls that need a new value type belong there as well.
    template <class T>
    void readValue(T& value);

    CSContext context_;
    std::vector<IReference*>* references_;
    BTI::ITypedReader* reader_;
};

}  // namespace SERI
