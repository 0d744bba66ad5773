/*
 * Keeps the record's bytes in one string and has the binary reader decode straight from it.
 */
#include "spds/cspdreader.h"

namespace SPDS {

CSpdReader::CSpdReader(const char* data, int32_t length) : record_(data, static_cast<std::size_t>(length)) {
    in_.update(record_.data(), getLength());
}

CSpdReader::CSpdReader(std::string&& record) : record_(std::move(record)) { in_.update(record_.data(), getLength()); }

void CSpdReader::append(const char* data, int32_t length) {
    record_.append(data, static_cast<std::size_t>(length));
    // Appending can move the string's storage, so the reader needs the new address as well as the
    // new length.
    in_.update(record_.data(), getLength());
}

BTI::ITypedReader& CSpdReader::setCurrentPos(int32_t pos) {
    in_.setCurrentPos(pos);
    return *this;
}

}  // namespace SPDS
