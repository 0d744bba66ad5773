/*
 * Turns each value streamed into it into text at the end of a line buffer. Nothing reaches the
 * standard output until flush or the destructor calls printLine, which takes the process-wide
 * console lock just for the output itself.
 */
#include "tcsi/cstdoutwriter.h"

#include <cstdio>
#include <mutex>

#include "bti/cbytearray.h"

namespace TCSI {

namespace {

// The console lock; never destroyed, so records written during exit find it.
std::mutex& consoleLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

template <typename T>
void appendNumber(std::string& line, const char* format, T value) {
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    // snprintf returns the length the full text would have, so a longer text is cut to the 47
    // characters that fit before the terminator. For -42 it returns 3 and three characters are
    // appended.
    if (n > 0) line.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

}  // namespace

// Room for 128 characters up front saves regrowing the buffer for short records.
CStdOutWriter::CStdOutWriter() { line_.reserve(128); }

CStdOutWriter::~CStdOutWriter() { printLine(); }

void CStdOutWriter::flush() { printLine(); }

void CStdOutWriter::printLine() {
    // Added before the lock is taken, so text and line end go out in one fwrite. An empty buffer
    // still prints as an empty line.
    line_.push_back('\n');
    {
        std::lock_guard<std::mutex> guard(consoleLock());
        std::fwrite(line_.data(), 1, line_.size(), stdout);
        std::fflush(stdout);
    }
    // Emptied so that values streamed after a flush start a new line.
    line_.clear();
}

// Goes out as one raw character, not as a number: 65 prints "A", while the 16-bit 65 prints "65".
BTI::ITypedWriter& CStdOutWriter::operator<<(uint8_t value) {
    line_.push_back(static_cast<char>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::operator<<(const char* value) {
    if (value != nullptr) line_.append(value);
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::operator<<(const BTI::CByteArray& value) {
    // An array without data adds nothing. The length decides how much is copied, so zero bytes
    // inside are kept.
    if (value.getConstData() != nullptr) {
        line_.append(reinterpret_cast<const char*>(value.getConstData()), value.getLength());
    }
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::operator<<(uint16_t value) {
    appendNumber(line_, "%u", static_cast<unsigned>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::operator<<(uint32_t value) {
    appendNumber(line_, "%u", static_cast<unsigned>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::operator<<(const std::string& value) {
    line_.append(value);
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::operator<<(int16_t value) {
    appendNumber(line_, "%d", static_cast<int>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::operator<<(int32_t value) {
    appendNumber(line_, "%d", static_cast<int>(value));
    return *this;
}

// %g gives up to six significant digits: 0.5 prints "0.5" and 1234567 prints "1.23457e+06".
BTI::ITypedWriter& CStdOutWriter::operator<<(float value) {
    appendNumber(line_, "%g", static_cast<double>(value));
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::operator<<(double value) {
    appendNumber(line_, "%g", value);
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::operator<<(char value) {
    line_.push_back(value);
    return *this;
}

BTI::ITypedWriter& CStdOutWriter::operator<<(bool value) {
    line_.push_back(value ? '1' : '0');
    return *this;
}

// Returns the given length even when null data or a length of zero or less added nothing.
int32_t CStdOutWriter::writeRaw(const char* data, int32_t length) {
    if (data != nullptr && length > 0) line_.append(data, static_cast<size_t>(length));
    return length;
}

int32_t CStdOutWriter::writeRaw(const unsigned char* data, int32_t length) {
    return writeRaw(reinterpret_cast<const char*>(data), length);
}

}  // namespace TCSI
