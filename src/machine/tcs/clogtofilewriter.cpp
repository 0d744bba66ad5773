#include "tcs/clogtofilewriter.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "tcs/clogtofilecontroller.h"

namespace TCS {

namespace {
MMU::CPagedPool& rowWriterPool() {
    static auto* writers = new MMU::CPagedPool(sizeof(CLogToFileWriter));  // kept to the end of the run
    return *writers;
}

constexpr const char kBufferFull[] = "Buffer full!";
}  // namespace

void* CLogToFileWriter::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CLogToFileWriter));
    return rowWriterPool().allocate();
}

void CLogToFileWriter::operator delete(void* address) { rowWriterPool().free(address); }

CLogToFileWriter::CLogToFileWriter(const char* fileName, CLogToFileController* controller)
    : fileName_(fileName != nullptr ? fileName : ""), controller_(controller) {
    row_[0] = '\0';
}

CLogToFileWriter::~CLogToFileWriter() {
    if (controller_ != nullptr) controller_->addRow(fileName_, std::string(row_, static_cast<size_t>(length_)));
}

void CLogToFileWriter::append(const char* text, int32_t length) {
    std::memcpy(row_ + length_, text, static_cast<size_t>(length));
    length_ += length;
    row_[length_] = '\0';
}

void CLogToFileWriter::appendInteger(int32_t value) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", value);
    if (hasRoom(10) && n + 1 <= kRowSize - length_) append(text, n);
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(const char* value) {
    const int32_t n = static_cast<int32_t>(std::strlen(value != nullptr ? value : ""));
    if (hasRoom(n + 1)) {
        append(value, n);
    } else if (hasRoom(static_cast<int32_t>(sizeof kBufferFull))) {
        append(kBufferFull, static_cast<int32_t>(sizeof kBufferFull) - 1);
    }
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(const std::string& value) {
    const int32_t n = static_cast<int32_t>(value.size());
    if (hasRoom(n + 1)) append(value.data(), n);
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(uint8_t value) { return *this << static_cast<char>(value); }

BTI::ITypedWriter& CLogToFileWriter::operator<<(char value) {
    if (hasRoom(1)) append(&value, 1);
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(int16_t value) {
    appendInteger(value);
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(uint16_t value) {
    appendInteger(value);
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(int32_t value) {
    appendInteger(value);
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(uint32_t value) {
    appendInteger(static_cast<int32_t>(value));
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(bool value) {
    appendInteger(static_cast<int16_t>(value ? 1 : 0));
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(float value) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    if (hasRoom(10) && n >= 0 && n < static_cast<int>(sizeof text) && n + 1 <= kRowSize - length_) append(text, n);
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(double value) {
    char text[400];
    const int n = std::snprintf(text, sizeof text, "%f", value);
    if (hasRoom(10) && n >= 0 && n < static_cast<int>(sizeof text) && n + 1 <= kRowSize - length_) append(text, n);
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::operator<<(const BTI::CByteArray&) {
    TQX_CHECK(false);
    return *this;
}

BTI::ITypedWriter& CLogToFileWriter::setCurrentPos(int32_t) {
    TQX_CHECK(false);
    return *this;
}

int32_t CLogToFileWriter::writeRaw(const char*, int32_t) {
    TQX_CHECK(false);
    return 0;
}

int32_t CLogToFileWriter::writeRaw(const unsigned char*, int32_t) {
    TQX_CHECK(false);
    return 0;
}

}  // namespace TCS
