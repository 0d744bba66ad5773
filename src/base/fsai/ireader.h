#pragma once
#include <cstdint>

namespace FSAI {

// A reader on a byte stream (a file, an archive member).
class IReader {
public:
    virtual ~IReader() = default;
    virtual int32_t tell() = 0;
    virtual bool isGood() = 0;                                // no error so far, end not yet hit by a read
    virtual uint32_t read(void* buffer, uint32_t count) = 0;  // bytes delivered, 0 at the end
    virtual bool seek(int32_t offset, int32_t origin) = 0;    // origin 0 start, 1 current, 2 end
};

}  // namespace FSAI
