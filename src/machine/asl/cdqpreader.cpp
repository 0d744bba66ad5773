#include "asl/cdqpreader.h"

#include <string>

#include "asl/aslevents.h"
#include "asl/asltrace.h"
#include "exmi/ctqx_hwerror.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "iopi/iiopointmgr.h"
#include "iopi/istreamreader.h"
#include "iopi/iuartdevice.h"

namespace ASL {

namespace {

const char* const kErrorTexts[] = {
    "IOPI::IUartDeviceCB::eError_None!",  "IOPI::IUartDeviceCB::eError_Parity!",
    "IOPI::IUartDeviceCB::eError_Frame!", "IOPI::IUartDeviceCB::eError_Overrun!",
    "IOPI::IUartDeviceCB::eError_Break!", "IOPI::IUartDeviceCB::eError_BufferOverflow!",
};

}  // namespace

const char* CDQPReader::errorText(int32_t kind) { return kErrorTexts[kind >= 1 && kind <= 5 ? kind : 0]; }

CDQPReader::CDQPReader(OMThread* thread) : OMReactive(thread), received_(new evASLOnStreamReceived()) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    // Made in the order of the kinds 4, 5, 2, 0, 3, 1.
    for (int32_t kind : {4, 5, 2, 0, 3, 1}) errors_[kind] = new evASLStreamErrorOccurred(kind);
    using C = CDQPReader;
    auto reader = chart_.orState("Reader");
    auto idleState = chart_.leaf("idle", reader).tag(idle);
    auto readingState = chart_.leaf("reading", reader)
                            .tag(reading)
                            .entry([](C& o) { o.startSingleShot(static_cast<uint32_t>(o.timeoutMs_)); })
                            .exit([](C& o) { o.stop(); });
    auto prepared = chart_.leaf("terminationPrepared").tag(terminationPrepared);
    chart_.on<evASLResetUartDevice>(reader)
        .action([](C& o) {
            o.stop();
            o.doResetUartDevice();
        })
        .to(idleState);
    chart_.on<evASLDoPrepareTerminate>(reader).to(prepared);
    chart_.on<evASLStreamErrorOccurred>(reader)
        .action([](C& o, evASLStreamErrorOccurred& e) {
            o.stop();
            o.streamError(e.errorKind);
        })
        .to(idleState);
    chart_.on<evASLRead>(idleState)
        .action([](C& o, evASLRead& e) { o.stream_->read(e.buffer, static_cast<uint32_t>(e.length)); })
        .to(readingState);
    chart_.on<evASLRead>(readingState).action([](C&) { TQX_FATAL(); });
    chart_.on<evASLTimeElapsed>(readingState).action(&C::timedOut).to(idleState);
    chart_.on<evASLOnStreamReceived>(readingState).action(&C::streamRead).to(idleState);
    setRootState(chart_.getRoot());
}

CDQPReader::~CDQPReader() {
    stop();
    setRootState(nullptr);
    // Kept events may still wait in the queue.
    withdrawEvent(received_);
    delete received_;
    for (evASLStreamErrorOccurred* e : errors_) {
        withdrawEvent(e);
        delete e;
    }
}

bool CDQPReader::connect() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr) return false;
    uart_ = IOPI::IUartDevice::fromIOPoint(points->getIOPoint(kPoint));
    if (uart_ == nullptr) return false;
    stream_ = uart_->getStreamReader();
    return stream_ != nullptr;
}

bool CDQPReader::isStreamReady() { return stream_ != nullptr && stream_->isReady(); }

void CDQPReader::read(char* buffer, int32_t length, IDQPReaderCB* callback, int32_t timeoutMs) {
    TQX_CHECK(callback != nullptr);
    pending_ = callback;
    timeoutMs_ = timeoutMs;
    post(new evASLRead(buffer, length));
}

void CDQPReader::resetUartDevice() { post(new evASLResetUartDevice()); }

void CDQPReader::onStreamReceived() { post(received_); }

void CDQPReader::onStreamError(int32_t kind) { post(errors_[kind >= 1 && kind <= 5 ? kind : 0]); }

void CDQPReader::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) { post(new evASLDoPrepareTerminate(token)); }

void CDQPReader::start(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

void CDQPReader::onMsgTimer(const MSGI::CMsgTimer&) { post(new evASLTimeElapsed()); }

void CDQPReader::streamRead() {
    errorRetryCount_ = 0;
    const int32_t position = stream_->getPos();
    if (position != lastPosition_) {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << " itsIStreamReader->getPos() = " << lastPosition_;
        lastPosition_ = position;
    }
    IDQPReaderCB* callback = pending_;
    pending_ = nullptr;
    if (callback != nullptr) {
        callback->onStreamRead();
    } else {
        trace(TCSI::TL_INFO, " CDQPReader::onStreamRead gekommen, obwohl CB 0 ist!");
    }
}

void CDQPReader::timedOut() {
    trace(TCSI::TL_INFO, " CDQPReader::onTimeout gekommen!");
    resetUartDevice();
    IDQPReaderCB* callback = pending_;
    pending_ = nullptr;
    if (callback != nullptr) callback->onTimeout();
}

void CDQPReader::streamError(int32_t kind) {
    resetUartDevice();
    const bool retry = errorRetryCount_ < retryBudget_;
    IDQPReaderCB* callback = pending_;
    pending_ = nullptr;
    const std::string text = std::string("Error: DQP Serial Interface: ") + errorText(kind);
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(new EXMI::CTQX_HwError(text.c_str(), 0));
    }
    trace(TCSI::TL_WARNING, text);
    errorRetryCount_ = retry ? static_cast<uint16_t>(errorRetryCount_ + 1) : 0;
    if (callback != nullptr) callback->onStreamError(retry);
}

void CDQPReader::doResetUartDevice() {
    trace(TCSI::TL_INFO, "doResetUartDevice");
    if (uart_ == nullptr) return;
    uart_->initialize();
    TQX_CHECK(uart_->start());
}

}  // namespace ASL
