#include "bti/itypedreader.h"

namespace BTI {

ITypedReader& ITypedReader::operator>>(bool& value) {
    int16_t raw = 0;
    *this >> raw;
    value = raw != 0;
    return *this;
}

}  // namespace BTI
