/*
 * Stands in for a real writer where output is unwanted: it accepts each value, keeps no state and
 * reports success.
 */
#pragma once
// Writer that drops every value.
#include <cstddef>

#include "bti/itypedwriter.h"

namespace TCSI {

class CNullWriter : public BTI::ITypedWriter {
public:
    // There is nothing to set up, as the class adds no fields. A subclass that grows the object
    // needs its own operator new and delete, because the inherited pair serves one block size.
    CNullWriter() = default;
    // From a paged pool of blocks of the class's size; another size is fatal.
    static void* operator new(std::size_t size);
    static void operator delete(void* address);
    void flush() override {}
    // Stays 0 whatever was written or passed to setCurrentPos, so it cannot be used to measure
    // output.
    int32_t getCurrentPos() override { return 0; }
    bool isValid() override { return true; }
    ITypedWriter& operator<<(uint8_t) override { return *this; }
    ITypedWriter& operator<<(const char*) override { return *this; }
    ITypedWriter& operator<<(const BTI::CByteArray&) override { return *this; }
    ITypedWriter& operator<<(uint16_t) override { return *this; }
    ITypedWriter& operator<<(uint32_t) override { return *this; }
    ITypedWriter& operator<<(const std::string&) override { return *this; }
    ITypedWriter& operator<<(int16_t) override { return *this; }
    ITypedWriter& operator<<(int32_t) override { return *this; }
    ITypedWriter& operator<<(float) override { return *this; }
    ITypedWriter& operator<<(double) override { return *this; }
    ITypedWriter& operator<<(char) override { return *this; }
    ITypedWriter& operator<<(bool) override { return *this; }
    ITypedWriter& setCurrentPos(int32_t) override { return *this; }
    // Returns the full length so that a caller comparing counts sees a complete write.
    int32_t writeRaw(const char*, int32_t length) override { return length; }
    int32_t writeRaw(const unsigned char*, int32_t length) override { return length; }
};

}  // namespace TCSI
