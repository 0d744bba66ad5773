#pragma once
// The writing direction of an object streamer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "seri/istreamer.h"

namespace BTI {
class CByteArray;
}

namespace SERI {

struct CFixedPointValue;

class IOutputStreamer : public IStreamer {
public:
    // Entry points: each acts only while the state is good.
    IStreamer& streamObject(ISerializable* object) override;
    IStreamer& streamComplexAttribute(CComplexAttribute* attribute) override;
    IStreamer& streamCollection(ICollectionAttribute* collection) override;
    IStreamer& streamComplexType(IComplexType* object) override;
    IStreamer& streamSimpleAttribute(ISimpleAttribute* attribute) override;
    // Streams every referenced object of the reference table as a complex type.
    void streamReferences() override;

    virtual IOutputStreamer& flush() = 0;
    // The double raw / 2048.
    virtual IOutputStreamer& writeValueObject(const CFixedPointValue& value);
    virtual IOutputStreamer& writeChar(char value) = 0;
    virtual IOutputStreamer& writeByteArray(const BTI::CByteArray& value) = 0;
    virtual IOutputStreamer& writeBool(bool value) = 0;
    virtual IOutputStreamer& writeUChar(unsigned char value) = 0;
    // The single-byte write of each byte in order; a streamer that writes a byte as it is takes
    // the run at once.
    virtual IOutputStreamer& writeUChars(const unsigned char* values, size_t count);
    virtual IOutputStreamer& writeComplexAttribute(CComplexAttribute* attribute) = 0;
    virtual IOutputStreamer& writeString(const std::string& value) = 0;
    virtual IOutputStreamer& writeDouble(double value) = 0;
    virtual IOutputStreamer& writeFloat(float value) = 0;
    virtual IOutputStreamer& writeLong(int32_t value) = 0;
    virtual IOutputStreamer& writeULong(uint32_t value) = 0;
    virtual IOutputStreamer& writeShort(int16_t value) = 0;
    virtual IOutputStreamer& writeUShort(uint16_t value) = 0;
    // The object's own write with this streamer.
    virtual IOutputStreamer& writeObject(ISerializable* object);
    virtual IOutputStreamer& writeSimpleAttribute(ISimpleAttribute* attribute) = 0;
    virtual IOutputStreamer& writeCollection(ICollectionAttribute* collection) = 0;
    virtual IOutputStreamer& writeComplexType(IComplexType* object) = 0;
    virtual int32_t writeBytes(const char* data, int32_t length) = 0;
};

}  // namespace SERI
