#pragma once
// Typed input stream: reads back what the matching writer wrote, in order.
#include <cstdint>
#include <string>

namespace BTI {

class CByteArray;

class ITypedReader {
public:
    virtual ~ITypedReader() = default;

    // Bytes consumed so far.
    virtual int32_t getCurrentPos() = 0;
    // The reader holds data it can still deliver.
    virtual bool isValid() = 0;
    virtual ITypedReader& operator>>(uint8_t& value) = 0;
    virtual ITypedReader& operator>>(CByteArray& value) = 0;
    virtual ITypedReader& operator>>(uint16_t& value) = 0;
    virtual ITypedReader& operator>>(uint32_t& value) = 0;
    virtual ITypedReader& operator>>(std::string& value) = 0;
    virtual ITypedReader& operator>>(int16_t& value) = 0;
    virtual ITypedReader& operator>>(int32_t& value) = 0;
    virtual ITypedReader& operator>>(float& value) = 0;
    virtual ITypedReader& operator>>(double& value) = 0;
    virtual ITypedReader& operator>>(char& value) = 0;
    // Default: reads a signed 16-bit value; any non-zero value is true.
    virtual ITypedReader& operator>>(bool& value);
    // Delivers at most the bytes left; returns the number delivered.
    virtual int32_t readRaw(char* data, int32_t length) = 0;
    virtual int32_t readRaw(unsigned char* data, int32_t length) = 0;
    virtual ITypedReader& setCurrentPos(int32_t pos) = 0;
    // The bytes readRaw would deliver next, where the reader holds all of them
    // in one piece of memory: their address, with their count in length; null
    // otherwise (the default).
    virtual const char* peekRaw(int32_t& length);
    // A reader that shows its bytes moves past length of them as readRaw of
    // them would, without delivering them; returns how many it moved past
    // (the default, showing none, moves past none).
    virtual int32_t skipRaw(int32_t length);
};

}  // namespace BTI
