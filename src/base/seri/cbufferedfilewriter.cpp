/*
 * Collects typed values in pending_ through an inner binary or text writer and moves them to the
 * file in blocks. The inner writer gets pointers to pending_ and to this object, whose
 * onBufferFull() leads back into flush(). Anything that touches the file directly, such as a seek
 * or a large raw write, flushes first so that bytes keep their order. Call close() to learn
 * whether the data was written, since the destructor flushes without reporting a result.
 */
#include "seri/cbufferedfilewriter.h"

#include "bti/cbytearray.h"
#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cstringbufferwriter.h"
#include "seri/seritrace.h"

namespace SERI {

CBufferedFileWriter::CBufferedFileWriter(const std::string& path, bool binary) : CBufferedFileWriter(1, path, binary) {}

CBufferedFileWriter::CBufferedFileWriter(int32_t location, const std::string& path, bool binary) : binary_(binary) {
    FSAI::IAbstractFactory* factory = FSAI::IAbstractFactory::getInstance();
    if (factory != nullptr) file_.reset(factory->openWriter(location != 0, path, true));
    if (!file_) {
        // A folder that cannot be written is not fatal: the writer is not good.
        trace(TCSI::TL_ERROR, "CBufferedFileWriter: cannot open " + path);
        return;
    }
    // The file object stays but inner_ is null, so isValid() is false and later values are
    // dropped.
    if (!file_->isGood()) return;
    // Writing starts behind whatever the file holds once it is open.
    file_->seek(0, 2);
    if (binary_)
        inner_ = std::make_unique<CBinaryBufferWriter>(&pending_, this, kBlockBytes);
    else
        inner_ = std::make_unique<CStringBufferWriter>(&pending_, this, kBlockBytes);
}

CBufferedFileWriter::~CBufferedFileWriter() {
    // The flush needs both inner_ and file_, so it comes before either is released. After close()
    // it returns at once because file_ is null.
    flush();
    inner_.reset();
    file_.reset();
}

bool CBufferedFileWriter::close() {
    if (file_ == nullptr) return false;
    // Validity is taken before the flush and the file's state again after it, so a writer that was
    // already bad cannot report success. A second close() returns false.
    const bool valid = isValid();
    flush();
    const bool written = valid && file_->isGood();
    const bool closed = file_->close();
    inner_.reset();
    file_.reset();
    return written && closed;
}

bool CBufferedFileWriter::isValid() { return file_ != nullptr && inner_ != nullptr && file_->isGood(); }

void CBufferedFileWriter::flush() {
    if (!isValid()) return;
    // The inner writer is flushed before pending_ is examined, so anything it still adds goes out
    // in the same write.
    inner_->flush();
    if (!pending_.empty()) {
        const uint32_t written = file_->write(pending_.data(), static_cast<uint32_t>(pending_.size()));
        if (written != pending_.size())
            trace(TCSI::TL_ERROR, "CBufferedFileWriter: short write of " + std::to_string(written) + " bytes");
        pending_.clear();
    }
}

int32_t CBufferedFileWriter::getCurrentPos() {
    if (file_ == nullptr || inner_ == nullptr) return 0;
    // The inner position counts on from the file's: with the file at 32768 and the inner writer at
    // 10, the result is 32778.
    return file_->tell() + inner_->getCurrentPos();
}

template <class T>
BTI::ITypedWriter& CBufferedFileWriter::forward(const T& value) {
    // Without a valid inner writer the value is dropped silently and the chain of operators simply
    // continues.
    if (inner_ != nullptr && inner_->isValid()) *inner_ << value;
    return *this;
}

BTI::ITypedWriter& CBufferedFileWriter::operator<<(uint8_t value) { return forward(value); }
BTI::ITypedWriter& CBufferedFileWriter::operator<<(const BTI::CByteArray& value) { return forward(value); }
BTI::ITypedWriter& CBufferedFileWriter::operator<<(uint16_t value) { return forward(value); }
BTI::ITypedWriter& CBufferedFileWriter::operator<<(uint32_t value) { return forward(value); }
BTI::ITypedWriter& CBufferedFileWriter::operator<<(const std::string& value) { return forward(value); }
BTI::ITypedWriter& CBufferedFileWriter::operator<<(int16_t value) { return forward(value); }
BTI::ITypedWriter& CBufferedFileWriter::operator<<(int32_t value) { return forward(value); }
BTI::ITypedWriter& CBufferedFileWriter::operator<<(float value) { return forward(value); }
BTI::ITypedWriter& CBufferedFileWriter::operator<<(double value) { return forward(value); }
BTI::ITypedWriter& CBufferedFileWriter::operator<<(char value) { return forward(value); }
BTI::ITypedWriter& CBufferedFileWriter::operator<<(bool value) { return forward(value); }

BTI::ITypedWriter& CBufferedFileWriter::setCurrentPos(int32_t pos) {
    if (!isValid()) return *this;
    // Pending bytes belong at the old position; seeking first would put them at the new one.
    flush();
    file_->seek(pos, 0);
    return *this;
}

int32_t CBufferedFileWriter::writeRaw(const char* data, int32_t length) {
    if (inner_ == nullptr) return 0;
    // In a valid binary file, 40000 bytes skip the inner writer and 100 bytes go through it. Text
    // goes through it at any length.
    if (!binary_ || length < kBlockBytes || !isValid()) return inner_->writeRaw(data, length);
    // A block of its own goes to the file at once, after what is pending,
    // instead of through the pending string.
    flush();
    const uint32_t written = file_->write(data, static_cast<uint32_t>(length));
    if (written != static_cast<uint32_t>(length))
        trace(TCSI::TL_ERROR, "CBufferedFileWriter: short write of " + std::to_string(written) + " bytes");
    return length;
}

int32_t CBufferedFileWriter::writeRaw(const unsigned char* data, int32_t length) {
    return writeRaw(reinterpret_cast<const char*>(data), length);
}

}  // namespace SERI
