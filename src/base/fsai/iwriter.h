#pragma once
#include <cstdint>

namespace FSAI {

// A writer on a byte stream.
class IWriter {
public:
    virtual ~IWriter() = default;
    virtual int32_t tell() = 0;
    virtual bool isGood() = 0;
    virtual bool seek(int32_t offset, int32_t origin) = 0;
    virtual uint32_t write(const void* buffer, uint32_t count) = 0;
    // Carries what was written through to the storage device; true when done.
    virtual bool sync() { return isGood(); }
    // Hands what was written to the file, without waiting for the device; true when done.
    virtual bool flush() { return isGood(); }
    // Ends the writing: true when every byte written is in the file. The writer
    // takes nothing more; deleting it closes it as well, but tells nobody.
    virtual bool close() { return flush(); }
};

}  // namespace FSAI
