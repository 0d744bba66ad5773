#include "bti/cbytearray.h"

#include <cstdlib>
#include <cstring>

#include "fatal/assertionfailed.h"

namespace BTI {

CByteArray::CByteArray() = default;

CByteArray::CByteArray(uint32_t length) { allocate(length); }

CByteArray::CByteArray(const CByteArray& other) { copy(other); }

CByteArray& CByteArray::operator=(const CByteArray& other) {
    copy(other);
    return *this;
}

CByteArray::~CByteArray() { release(); }

void CByteArray::release() {
    std::free(data_);
    data_ = nullptr;
    length_ = 0;
}

void CByteArray::allocate(uint32_t length) {
    TQX_CHECK(length <= MAX_LENGTH);
    release();
    if (length == 0) return;
    data_ = static_cast<uint8_t*>(std::calloc(length, 1));
    TQX_CHECK(data_ != nullptr);
    length_ = static_cast<uint16_t>(length);
}

void CByteArray::attach(uint8_t* data, uint32_t length) {
    TQX_CHECK(length <= MAX_LENGTH);
    release();
    data_ = data;
    length_ = static_cast<uint16_t>(length);
}

uint8_t* CByteArray::detach() {
    uint8_t* data = data_;
    data_ = nullptr;
    length_ = 0;
    return data;
}

void CByteArray::copy(const CByteArray& other) {
    if (this == &other) return;
    allocate(other.length_);
    if (other.length_ > 0) std::memcpy(data_, other.data_, other.length_);
}

}  // namespace BTI
