#pragma once
// Owned block of bytes with a 16-bit length (at most 65,535 bytes).
#include <cstdint>

namespace BTI {

class CByteArray {
public:
    static constexpr uint32_t MAX_LENGTH = 0xFFFF;

    CByteArray();
    // Allocates length zero-filled bytes; more than MAX_LENGTH is a broken precondition.
    explicit CByteArray(uint32_t length);
    CByteArray(const CByteArray& other);
    CByteArray& operator=(const CByteArray& other);
    ~CByteArray();

    // Releases the old bytes and allocates length zero-filled new ones.
    void allocate(uint32_t length);
    // Releases the old bytes and takes ownership of data (from std::malloc/calloc).
    void attach(uint8_t* data, uint32_t length);
    // Gives up the block; the caller owns it (release with std::free).
    uint8_t* detach();
    void copy(const CByteArray& other);

    uint8_t* getData() { return data_; }
    const uint8_t* getConstData() const { return data_; }
    uint16_t getLength() const { return length_; }

private:
    void release();

    uint8_t* data_ = nullptr;
    uint16_t length_ = 0;
};

}  // namespace BTI
