#pragma once
// The reading direction of an object streamer.
#include <cstdint>
#include <string>

#include "seri/istreamer.h"

namespace BTI {
class CByteArray;
}

namespace SERI {

struct CFixedPointValue;

class IInputStreamer : public IStreamer {
public:
    // Nested complex attributes, collections and complex types deeper than
    // this are refused as a bad format.
    static constexpr int32_t MAX_NESTING = 100;

    // Entry points: each acts only while the state is good.
    IStreamer& streamObject(ISerializable* object) override;
    IStreamer& streamComplexAttribute(CComplexAttribute* attribute) override;
    IStreamer& streamCollection(ICollectionAttribute* collection) override;
    IStreamer& streamComplexType(IComplexType* object) override;
    IStreamer& streamSimpleAttribute(ISimpleAttribute* attribute) override;
    // Resolves every reference of the table and reads its object.
    void streamReferences() override;

    // x * 2048 truncated; 0 when nothing is read.
    virtual IInputStreamer& readValueObject(CFixedPointValue& value);
    virtual IInputStreamer& readChar(char& value) = 0;
    virtual IInputStreamer& readByteArray(BTI::CByteArray& value) = 0;
    virtual IInputStreamer& readFloat(float& value) = 0;
    virtual IInputStreamer& readUShort(uint16_t& value) = 0;
    virtual IInputStreamer& readULong(uint32_t& value) = 0;
    virtual IInputStreamer& readString(std::string& value) = 0;
    virtual IInputStreamer& readShort(int16_t& value) = 0;
    virtual IInputStreamer& readLong(int32_t& value) = 0;
    virtual IInputStreamer& readDouble(double& value) = 0;
    virtual IInputStreamer& readUChar(unsigned char& value) = 0;
    virtual IInputStreamer& readBool(bool& value) = 0;
    virtual IInputStreamer& readComplexAttribute(CComplexAttribute* attribute) = 0;
    virtual IInputStreamer& readCollection(ICollectionAttribute* collection) = 0;
    virtual IInputStreamer& readSimpleAttribute(ISimpleAttribute* attribute) = 0;
    virtual IInputStreamer& readComplexType(IComplexType* object) = 0;
    // The object's own read with this streamer.
    virtual IInputStreamer& readObject(ISerializable* object);
    virtual int32_t readBytes(char* buffer, int32_t length) = 0;
    // The bytes readBytes would deliver next where the stream holds them in
    // memory, else null (the default); a stream that shows them moves past
    // them with skipBytes as readBytes of them would.
    virtual const char* peekBytes(int32_t& length);
    virtual int32_t skipBytes(int32_t length);

    // Reports a NULL marker met where the attribute cannot be null: bad format.
    void refuseNull(CComplexAttribute* attribute);

private:
    bool enterNested(const char* name);

    int32_t depth_ = 0;
};

}  // namespace SERI
