#include "tcsi/ctracewriter.h"

#include <cstdio>

#include "bti/cbytearray.h"
#include "mmu/cpagedpool.h"
#include "platform/thread.h"
#include "fatal/assertionfailed.h"
#include "tcsi/itracecontroller.h"

namespace TCSI {

namespace {
MMU::CPagedPool& writerPool() {
    static auto* writers = new MMU::CPagedPool(sizeof(CTraceWriter));  // kept to the end of the run
    return *writers;
}
// "%d.%03d " of the seconds and milliseconds, by hand on the common path.
void formatTime(char (&text)[32], int seconds, int milliseconds) {
    if (seconds < 0 || milliseconds < 0 || milliseconds > 999) {
        std::snprintf(text, sizeof text, "%d.%03d ", seconds, milliseconds);
        return;
    }
    char digits[12];
    int count = 0;
    unsigned value = static_cast<unsigned>(seconds);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char* out = text;
    while (count > 0) *out++ = digits[--count];
    *out++ = '.';
    *out++ = static_cast<char>('0' + milliseconds / 100);
    *out++ = static_cast<char>('0' + milliseconds / 10 % 10);
    *out++ = static_cast<char>('0' + milliseconds % 10);
    *out++ = ' ';
    *out = '\0';
}

}  // namespace

void* CTraceWriter::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CTraceWriter));
    return writerPool().allocate();
}

void CTraceWriter::operator delete(void* address) { writerPool().free(address); }

CTraceWriter::CTraceWriter(uint32_t sourceId, int32_t level, int32_t category, Sink sink)
    : CTraceWriter(sourceId, platform::Thread::currentId(), level, category, std::move(sink)) {}

CTraceWriter::CTraceWriter(uint32_t sourceId, uint32_t threadId, int32_t level, int32_t category, Sink sink)
    : sink_(std::move(sink)) {
    writeHeader(sourceId, threadId, level, category);
}

CTraceWriter::~CTraceWriter() {
    if (!sink_.isNull()) *sink_ << static_cast<char>(TAG_END);
}

void CTraceWriter::writeHeader(uint32_t sourceId, uint32_t threadId, int32_t level, int32_t category) {
    if (sink_.isNull()) return;
    BTI::ITypedWriter& sink = *sink_;
    sink << sourceId << static_cast<uint8_t>(level) << static_cast<uint8_t>(category) << threadId;
    if (ITraceController* controller = controller_.get()) {
        uint32_t seconds = 0;
        uint32_t milliseconds = 0;
        controller->getUptime(seconds, milliseconds);
        char time[32];
        formatTime(time, static_cast<int>(seconds), static_cast<int>(milliseconds));
        tag(TAG_STRING);
        sink << time;
    }
}

void CTraceWriter::tag(ETag t) { *sink_ << static_cast<char>(t); }

void CTraceWriter::flush() { TQX_CHECK(false); }

int32_t CTraceWriter::getCurrentPos() { return sink_.isNull() ? 0 : sink_->getCurrentPos(); }

bool CTraceWriter::isValid() { return !sink_.isNull() && sink_->isValid(); }

BTI::ITypedWriter& CTraceWriter::setCurrentPos(int32_t pos) {
    if (!sink_.isNull()) sink_->setCurrentPos(pos);
    return *this;
}

#define TQX_TRACE_WRITE(Type, Tag)                            \
    BTI::ITypedWriter& CTraceWriter::operator<<(Type value) { \
        if (!sink_.isNull()) {                                \
            tag(Tag);                                         \
            *sink_ << value;                                  \
        }                                                     \
        return *this;                                         \
    }

TQX_TRACE_WRITE(uint8_t, TAG_UINT8)
TQX_TRACE_WRITE(const char*, TAG_STRING)
TQX_TRACE_WRITE(const BTI::CByteArray&, TAG_BYTES)
TQX_TRACE_WRITE(uint16_t, TAG_UINT16)
TQX_TRACE_WRITE(uint32_t, TAG_UINT32)
TQX_TRACE_WRITE(const std::string&, TAG_STRING)
TQX_TRACE_WRITE(int16_t, TAG_INT16)
TQX_TRACE_WRITE(int32_t, TAG_INT32)
TQX_TRACE_WRITE(float, TAG_FLOAT)
TQX_TRACE_WRITE(double, TAG_DOUBLE)
TQX_TRACE_WRITE(char, TAG_INT8)
TQX_TRACE_WRITE(bool, TAG_BOOL)

#undef TQX_TRACE_WRITE

int32_t CTraceWriter::writeRaw(const char* data, int32_t length) {
    return writeRaw(reinterpret_cast<const unsigned char*>(data), length);
}

int32_t CTraceWriter::writeRaw(const unsigned char* data, int32_t length) {
    if (sink_.isNull()) return 0;
    if (length < 0 || data == nullptr) length = 0;
    if (length > 0xFFFF) length = 0xFFFF;
    tag(TAG_BYTES);
    *sink_ << static_cast<uint16_t>(length);
    if (length == 0) return 0;
    return sink_->writeRaw(data, length);
}

}  // namespace TCSI
