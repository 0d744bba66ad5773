#include "asl/cfillbuffer.h"

#include <string>

#include "asl/asltrace.h"
#include "asl/cdqpreader.h"
#include "asl/cdqpwriter.h"
#include "asl/cpage.h"
#include "asl/idqpfootcb.h"

namespace ASL {

void CFillBuffer::execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) {
    const size_t count = page_ != nullptr ? page_->getByteCount() : 0;
    if (count == 0 || count % 2 != 0 || count > kMaxPageBytes) {
        take(callback, executor);
        trace(TCSI::TL_ERROR, "CFillBuffer: a page of " + std::to_string(count) + " bytes cannot be sent");
        callback_->commandFailed();
        finish();
        return;
    }
    words_ = static_cast<uint8_t>(count / 2);
    bytes_.assign({'M', words_});
    bytes_.insert(bytes_.end(), page_->getData().begin(), page_->getData().begin() + 2 * words_);
    CDqpExchange::execute(callback, executor);
}

bool CFillBuffer::accept() {
    const uint32_t start = static_cast<uint32_t>(at(1)) << 8 | at(2);
    const uint32_t end = static_cast<uint32_t>(at(3)) << 8 | at(4);
    return at(0) == words_ && start == page_->getWordAddress() && end == ((start + words_) & 0xFFFF);
}

void CFillBuffer::evaluate() {
    if (accept()) {
        callback_->commandDone();
    } else {
        reader_->resetUartDevice();
        writer_->onStreamSent();
        callback_->commandFailed();
    }
    finish();
}

void CFillBuffer::onStreamError(bool) {
    if (isAbandoned()) return;
    writer_->onStreamSent();
    callback_->commandFailed();
    finish();
}

}  // namespace ASL
