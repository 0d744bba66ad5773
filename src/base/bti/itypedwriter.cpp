/*
 * Routes C strings and bools to other overloads; a null pointer is written as an empty string.
 */
#include "bti/itypedwriter.h"

namespace BTI {

ITypedWriter& ITypedWriter::operator<<(const char* value) {
    return *this << std::string(value != nullptr ? value : "");
}

ITypedWriter& ITypedWriter::operator<<(bool value) { return *this << static_cast<int16_t>(value ? 1 : 0); }

}  // namespace BTI
