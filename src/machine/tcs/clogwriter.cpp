#include "tcs/clogwriter.h"

#include <utility>

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "seri/cbinarybufferwriter.h"
#include "tcs/clogcontroller.h"

namespace TCS {

namespace {
MMU::CPagedPool& logWriterPool() {
    static auto* writers = new MMU::CPagedPool(sizeof(CLogWriter));  // kept to the end of the run
    return *writers;
}
}  // namespace

void* CLogWriter::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CLogWriter));
    return logWriterPool().allocate();
}

void CLogWriter::operator delete(void* address) { logWriterPool().free(address); }

CLogWriter::CLogWriter(CLogController* controller) : controller_(controller) {}

CLogWriter::~CLogWriter() { handOver(); }

void CLogWriter::handOver() {
    writer_.flush();
    if (!bytes_.empty() && controller_ != nullptr) controller_->postLogData(std::move(bytes_));
    bytes_.clear();
}

void CLogWriter::flush() { handOver(); }

int32_t CLogWriter::getCurrentPos() { return writer_.getCurrentPos(); }

bool CLogWriter::isValid() { return writer_.isValid(); }

#define TQX_LOG_WRITE(Type)                                 \
    BTI::ITypedWriter& CLogWriter::operator<<(Type value) { \
        writer_ << value;                                   \
        return *this;                                       \
    }

TQX_LOG_WRITE(uint8_t)
TQX_LOG_WRITE(const char*)
TQX_LOG_WRITE(const BTI::CByteArray&)
TQX_LOG_WRITE(uint16_t)
TQX_LOG_WRITE(uint32_t)
TQX_LOG_WRITE(const std::string&)
TQX_LOG_WRITE(int16_t)
TQX_LOG_WRITE(int32_t)
TQX_LOG_WRITE(float)
TQX_LOG_WRITE(double)
TQX_LOG_WRITE(char)
TQX_LOG_WRITE(bool)

#undef TQX_LOG_WRITE

BTI::ITypedWriter& CLogWriter::setCurrentPos(int32_t pos) {
    writer_.setCurrentPos(pos);
    return *this;
}

int32_t CLogWriter::writeRaw(const char* data, int32_t length) { return writer_.writeRaw(data, length); }

int32_t CLogWriter::writeRaw(const unsigned char* data, int32_t length) { return writer_.writeRaw(data, length); }

}  // namespace TCS
