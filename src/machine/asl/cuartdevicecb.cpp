/*
 * Passes line errors and received data to the reader and finished sends to the writer; both must
 * outlive this object.
 */
#include "asl/cuartdevicecb.h"

#include "asl/cdqpreader.h"
#include "asl/cdqpwriter.h"

namespace ASL {

void CUartDeviceCB::onError(int32_t code) { reader_->onStreamError(code); }
void CUartDeviceCB::onDataReceived() { reader_->onStreamReceived(); }
void CUartDeviceCB::onDataSent() { writer_->onStreamSent(); }

}  // namespace ASL
