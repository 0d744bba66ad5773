/*
 * Supplies inheritable defaults: a bool goes through the 16-bit overload, and raw bytes are not
 * exposed.
 */
#include "bti/itypedreader.h"

namespace BTI {

ITypedReader& ITypedReader::operator>>(bool& value) {
    int16_t raw = 0;
    *this >> raw;
    value = raw != 0;
    return *this;
}

const char* ITypedReader::peekRaw(int32_t& length) {
    length = 0;
    return nullptr;
}

int32_t ITypedReader::skipRaw(int32_t) { return 0; }

}  // namespace BTI
