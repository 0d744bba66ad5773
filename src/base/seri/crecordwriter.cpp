/*
 * Moves the bytes collected by the held writer out as one record; a flush with nothing written
 * passes none on.
 */
#include "seri/crecordwriter.h"

#include <utility>

namespace SERI {

void CRecordWriter::flush() {
    out_.flush();
    if (record_.empty()) return;
    recordWritten(std::move(record_));
    // A moved-from string has no specified content, so it is emptied before the next record
    // collects.
    record_.clear();
}

BTI::ITypedWriter& CRecordWriter::setCurrentPos(int32_t pos) {
    out_.setCurrentPos(pos);
    return *this;
}

}  // namespace SERI
