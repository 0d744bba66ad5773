#include "asl/cdqpwriter.h"

#include "asl/aslevents.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "iopi/iiopointmgr.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"

namespace ASL {

CDQPWriter::CDQPWriter(OMThread* thread) : OMReactive(thread), sent_(new evASLOnStreamSent()) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    using C = CDQPWriter;
    auto writer = chart_.orState("Writer");
    auto idleState = chart_.leaf("idle", writer).tag(idle);
    auto writingState = chart_.leaf("writing", writer).tag(writing);
    auto prepared = chart_.leaf("terminationPrepared").tag(terminationPrepared);
    chart_.on<evASLDoPrepareTerminate>(writer).to(prepared);
    chart_.on<evASLWrite>(idleState)
        .action([](C& o, evASLWrite& e) { o.stream_->write(e.data, e.length); })
        .to(writingState);
    chart_.on<evASLWrite>(writingState).action([](C&) { TQX_FATAL(); });
    chart_.on<evASLOnStreamSent>(writingState)
        .action([](C& o) {
            IDQPWriterCB* callback = o.pending_;
            o.pending_ = nullptr;
            if (callback != nullptr) callback->onStreamWritten();
        })
        .to(idleState);
    setRootState(chart_.getRoot());
}

CDQPWriter::~CDQPWriter() {
    setRootState(nullptr);
    // A completion may still wait in the queue.
    withdrawEvent(sent_);
    delete sent_;
}

bool CDQPWriter::connect() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr) return false;
    uart_ = IOPI::IUartDevice::fromIOPoint(points->getIOPoint(kPoint));
    if (uart_ == nullptr) return false;
    stream_ = uart_->getStreamWriter();
    return stream_ != nullptr;
}

bool CDQPWriter::isStreamReady() { return stream_ != nullptr && stream_->isReady(); }

void CDQPWriter::write(const char* data, int32_t length, IDQPWriterCB* callback) {
    TQX_CHECK(callback != nullptr && pending_ == nullptr);
    pending_ = callback;
    post(new evASLWrite(data, length));
}

void CDQPWriter::onStreamSent() { post(sent_); }

void CDQPWriter::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) { post(new evASLDoPrepareTerminate(token)); }

void CDQPWriter::start(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

}  // namespace ASL
