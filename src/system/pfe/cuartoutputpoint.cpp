#include "pfe/cuartoutputpoint.h"

#include <algorithm>
#include <cstring>

#include "iopi/cexceptionhandlerregistry.h"
#include "iopi/iuartdevicecb.h"

namespace PFE {

namespace {
void reportOverflow() {
    IOPI::CExceptionHandlerRegistry::invokeHandler(IOPI::CExceptionHandlerRegistry::kSerialBufferOverflow);
}
}  // namespace

CUartOutputPoint::CStreamWriter::~CStreamWriter() {
    if (owner_ != nullptr && owner_->writer_ == this) owner_->writer_ = nullptr;
}

int32_t CUartOutputPoint::CStreamWriter::write(const char* data, int32_t count) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (count < 0 || (data == nullptr && count > 0)) count = 0;
    const int32_t taken = std::min(count, kBufferSize - fill_);
    if (taken > 0) std::memcpy(buffer_.data() + fill_, data, static_cast<size_t>(taken));
    fill_ += taken;
    if (taken < count) reportOverflow();
    if (owner_ != nullptr) {
        if (IOPI::IUartDeviceCB* callback = owner_->getCB()) callback->onDataSent();
    }
    onWritten(taken);
    return taken;
}

int32_t CUartOutputPoint::CStreamWriter::take(char* buffer, int32_t count) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    const int32_t n = std::clamp(count, 0, fill_ - readPos_);
    if (n > 0) std::memcpy(buffer, buffer_.data() + readPos_, static_cast<size_t>(n));
    readPos_ += n;
    // Everything taken: the whole buffer is free again.
    if (readPos_ == fill_) readPos_ = fill_ = 0;
    return n;
}

void CUartOutputPoint::CStreamWriter::setReadPos(int32_t position) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    readPos_ = std::clamp(position, 0, fill_);
}

void CUartOutputPoint::CStreamWriter::setFill(int32_t fill) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    fill_ = std::clamp(fill, 0, kBufferSize);
    readPos_ = std::min(readPos_, fill_);
}

CUartOutputPoint::CStreamReader::~CStreamReader() {
    if (owner_ != nullptr && owner_->reader_ == this) owner_->reader_ = nullptr;
}

int32_t CUartOutputPoint::CStreamReader::read(char* buffer, uint32_t count) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    const int32_t wanted = static_cast<int32_t>(std::min<uint32_t>(count, kBufferSize));
    const int32_t n = std::min(wanted, fill_ - readPos_);
    if (n > 0) std::memcpy(buffer, buffer_.data() + readPos_, static_cast<size_t>(n));
    readPos_ += n;
    if (readPos_ == fill_) readPos_ = fill_ = 0;
    int32_t result = -1;
    if (n == wanted) {
        pending_ = false;
        delivered_ = requested_ = 0;
        destination_ = nullptr;
        if (owner_ != nullptr) {
            if (IOPI::IUartDeviceCB* callback = owner_->getCB()) callback->onDataReceived();
        }
        result = wanted;
    } else {
        pending_ = true;
        destination_ = buffer;
        delivered_ = n;
        requested_ = wanted;
    }
    onRead(result);
    return result;
}

void CUartOutputPoint::CStreamReader::reset() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    readPos_ = fill_ = delivered_ = requested_ = 0;
    pending_ = false;
    destination_ = nullptr;
}

void CUartOutputPoint::CStreamReader::dropRequest() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    delivered_ = requested_ = 0;
    pending_ = false;
    destination_ = nullptr;
}

int32_t CUartOutputPoint::CStreamReader::available() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return fill_ - readPos_;
}

int32_t CUartOutputPoint::CStreamReader::deliver(const char* data, int32_t count) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (count < 0 || (data == nullptr && count > 0)) return 0;
    const int32_t kept = std::min(count, kBufferSize - fill_);
    if (kept > 0) std::memcpy(buffer_.data() + fill_, data, static_cast<size_t>(kept));
    fill_ += kept;
    if (kept < count) reportOverflow();
    if (pending_ && requested_ == count) {
        const int32_t n = std::min(requested_ - delivered_, fill_ - readPos_);
        std::memcpy(destination_ + delivered_, buffer_.data() + readPos_, static_cast<size_t>(n));
        delivered_ += n;
        readPos_ += n;
        if (readPos_ == fill_) readPos_ = fill_ = 0;
        if (delivered_ == requested_) {
            pending_ = false;
            delivered_ = requested_ = 0;
            destination_ = nullptr;
            if (owner_ != nullptr) {
                if (IOPI::IUartDeviceCB* callback = owner_->getCB()) callback->onDataReceived();
            }
        }
    } else {
        pending_ = false;
    }
    return count;
}

CUartOutputPoint::CUartOutputPoint() : identity_(std::make_unique<CNumericIOPoint>()) {}

CUartOutputPoint::~CUartOutputPoint() {
    if (reader_ != nullptr) reader_->owner_ = nullptr;
    if (writer_ != nullptr) writer_->owner_ = nullptr;
}

void CUartOutputPoint::bindInputs() { identity_->readAttributes(*this); }

void CUartOutputPoint::activate() {
    identity_->registerIOPoint(static_cast<IOPI::IUartDevice*>(this));
    CExpression::activate();
}

bool CUartOutputPoint::stop() {
    if (reader_ != nullptr) reader_->reset();
    if (writer_ != nullptr) {
        std::lock_guard<std::recursive_mutex> guard(writer_->lock_);
        writer_->readPos_ = writer_->fill_ = 0;
    }
    return identity_->stop();
}

void CUartOutputPoint::attachStreamReader(CStreamReader* reader) {
    if (reader != nullptr && reader->owner_ != nullptr && reader->owner_ != this) reader->owner_->reader_ = nullptr;
    reader_ = reader;
    if (reader != nullptr) reader->owner_ = this;
}

void CUartOutputPoint::attachStreamWriter(CStreamWriter* writer) {
    if (writer != nullptr && writer->owner_ != nullptr && writer->owner_ != this) writer->owner_->writer_ = nullptr;
    writer_ = writer;
    if (writer != nullptr) writer->owner_ = this;
}

}  // namespace PFE
