/*
 * Compares one word read from the foot with the page and reports the outcome itself. The page and
 * the byte index must be set before the command runs.
 */
#include "asl/creadprogrammmemory.h"

#include "asl/asltrace.h"
#include "asl/cdqpreader.h"
#include "asl/cdqpwriter.h"
#include "asl/cpage.h"
#include "asl/idqpfootcb.h"

namespace ASL {

bool CReadProgrammMemory::accept() {
    // A word needs two bytes: in a page of 128 the last valid index is 126.
    if (page_ == nullptr || index_ + 1 >= page_->getByteCount()) return false;
    // Page bytes 0C 94 match the answer 94 0C.
    return at(1) == page_->getByte(index_) && at(0) == page_->getByte(index_ + 1);
}

void CReadProgrammMemory::evaluate() {
    if (accept()) {
        callback_->commandDone();
    } else {
        auto writer = trace.writer(TCSI::TL_ERROR);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "DQP-Command execution command CReadProgrammMemory failed. First character:"
               << static_cast<char>(at(0));
        }
        // Reader and writer are reset before the requester hears of the failure and may react.
        reader_->resetUartDevice();
        writer_->onStreamSent();
        callback_->commandFailed();
    }
    finish();
}

}  // namespace ASL
