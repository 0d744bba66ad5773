/*
 * Exchanges requests and answers with the embroidery module over a UART. A CMsgEBYSendData opens a
 * read for the expected answer and then writes the request bytes. The point's completion becomes
 * an event on the executor's thread, where the filled buffer goes out as CMsgEBYReceiveData. A
 * running request number ties each completion to its request, so late completions are dropped. The
 * link must be initialised before a request with data arrives, because setCallback is fatal
 * without a point.
 */
#include "emm/cmodulecmdexecutor.h"

#include <string>

#include "emm/emmevents.h"
#include "emm/emmtrace.h"
#include "fatal/assertionfailed.h"
#include "iopi/iiopointmgr.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"

namespace EMM {

CModuleCmdExecutor::CUartDevice::CUartDevice() { settings_.setBaudrate(kBaudrate); }

CModuleCmdExecutor::CUartDevice::~CUartDevice() {
    if (point_ == nullptr) return;
    // Detached first, so that stopping and resetting the point cannot call back into an executor
    // that is being destroyed.
    point_->setCB(nullptr);
    point_->stop();
    point_->initialize();
    point_ = nullptr;
}

bool CModuleCmdExecutor::CUartDevice::connect() {
    if (point_ != nullptr) return false;
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr) return false;
    IOPI::IUartDevice* point = IOPI::IUartDevice::fromIOPoint(points->getIOPoint(deviceName_));
    if (point == nullptr) return false;
    // The point is stopped before it gets new settings, and initialize comes between these and the
    // start.
    point->stop();
    point->setSettings(settings_);
    point->initialize();
    bool result = point->start();
    IOPI::IStreamReader* reader = point->getStreamReader();
    IOPI::IStreamWriter* writer = point->getStreamWriter();
    result = result && reader != nullptr && reader->isReady() && writer != nullptr && writer->isReady();
    // The point is kept only when both streams are ready, so read and write can use them without a
    // null test.
    if (result) point_ = point;
    return result;
}

void CModuleCmdExecutor::CUartDevice::setCallback(IOPI::IUartDeviceCB* callback) {
    TQX_CHECK(point_ != nullptr);
    // Stopping drops the open read and empties both buffers also on a line whose
    // initialize keeps them.
    point_->stop();
    TQX_CHECK(point_->initialize());
    // Installed while the line is stopped, so the callback is in place before new data can arrive.
    point_->setCB(callback);
    TQX_CHECK(point_->start());
}

int32_t CModuleCmdExecutor::CUartDevice::read(char* buffer, int32_t count) {
    // This is also the answer for an open read, so the caller posts no completion.
    if (point_ == nullptr) return -1;
    return point_->getStreamReader()->read(buffer, static_cast<uint32_t>(count));
}

int32_t CModuleCmdExecutor::CUartDevice::write(const char* data, int32_t count) {
    if (point_ == nullptr) return 0;
    return point_->getStreamWriter()->write(data, count);
}

void CModuleCmdExecutor::CUartDevice::onMsgEBYSetUartDeviceBaudrate(const EBYI::CMsgEBYSetUartDeviceBaudrate& message) {
    if (message.getUartDeviceName() != deviceName_) return;
    settings_.setBaudrate(static_cast<uint32_t>(message.getBaudrate()));
    // The rate is stored even without a point; a later connect then applies it.
    if (point_ != nullptr) point_->setSettings(settings_);
}

CModuleCmdExecutor::CUartCallback::CUartCallback(CModuleCmdExecutor* executor, OMThread* thread) : executor_(executor) {
    setThread(thread);
    using C = CUartCallback;
    // One state handles both events by returning to itself, so the callback keeps no memory of
    // earlier completions.
    auto idle = chart_.leaf("Idle");
    chart_.on<evEMMUartReceive>(idle)
        .action([](C& c, evEMMUartReceive& e) { c.executor_->onUartDataReceived(e.request); })
        .to(idle);
    chart_.on<evEMMUartError>(idle).action([](C& c, evEMMUartError& e) { c.executor_->onUartError(e.code); }).to(idle);
    setRootState(chart_.getRoot());
}

CModuleCmdExecutor::CUartCallback::~CUartCallback() {
    // Events still queued for this object would otherwise be dispatched to it after its
    // destruction.
    if (OMThread* thread = getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

void CModuleCmdExecutor::CUartCallback::onError(int32_t code) { post(new evEMMUartError(code)); }

// The number is taken when the point reports, not when the event is handled, so a newer request in
// between makes this event outdated.
void CModuleCmdExecutor::CUartCallback::onDataReceived() { post(new evEMMUartReceive(executor_->getCurrentRequest())); }

CModuleCmdExecutor::CModuleCmdExecutor(OMThread* thread) {
    TQX_CHECK(thread != nullptr);
    uartDevice_ = std::make_unique<CUartDevice>();
    uartCallback_ = std::make_unique<CUartCallback>(this, thread);
}

CModuleCmdExecutor::~CModuleCmdExecutor() {
    // The point lets go of the open read before its buffer goes.
    uartDevice_.reset();
    // Destroyed after the device, whose destructor has taken the callback off the point.
    uartCallback_.reset();
}

void CModuleCmdExecutor::initialize(SYMI::CConfirmationTokenPtr token) {
    if (!uartCallback_->startBehavior()) {
        trace(TCSI::TL_ERROR, "the UART callback of the module link does not start");
        token->confirmFailed();
        return;
    }
    if (!uartDevice_->connect()) {
        trace(TCSI::TL_ERROR, std::string("the UART point ") + CUartDevice::kDeviceName + " cannot be connected");
        token->confirmFailed();
    }
}

void CModuleCmdExecutor::onMsgEBYSendData(const EBYI::CMsgEBYSendData& message) {
    const int32_t size = message.getResponseSize();
    // A size of 4096 is accepted and 4097 refused; a refused request sends nothing and leaves the
    // read and buffer of the previous one alone.
    if (size < 0 || size > kMaxResponseSize) {
        trace(TCSI::TL_ERROR, "CMsgEBYSendData: ResponseSize " + std::to_string(size) + " refused (0 to " +
                                  std::to_string(kMaxResponseSize) + ")");
        return;
    }
    // The new buffer stays local at first, because an open read may still point into the old one.
    auto buffer = std::make_unique<std::string>(static_cast<size_t>(size), '\0');
    requestData_ = message.getDataToSend();
    // A request with data drops the open read; an empty one re-targets it.
    if (!requestData_.empty()) uartDevice_->setCallback(uartCallback_.get());
    const int32_t got = uartDevice_->read(buffer->data(), size);
    // The point no longer refers to the older buffer.
    responseBuffer_ = std::move(buffer);
    // Completions the point reports from here on belong to this request.
    const uint32_t request = request_.fetch_add(1) + 1;
    // The read was satisfied at once, so the completion is posted here. It is only queued, and the
    // reply goes out when the event is handled.
    if (got == size) uartCallback_->post(new evEMMUartReceive(request));
    // Written last, so that the read is open and the request number set before the module can
    // answer.
    if (!requestData_.empty()) uartDevice_->write(requestData_.data(), static_cast<int32_t>(requestData_.size()));
}

void CModuleCmdExecutor::onUartError(int32_t) {}

void CModuleCmdExecutor::onUartDataReceived(uint32_t request) {
    // If request 2 has started, a late event numbered 1 is dropped. A second event for the same
    // request finds the buffer gone and sends nothing.
    if (request != request_.load() || !responseBuffer_) return;
    sender_.send(*responseBuffer_);
    // One reply per request.
    responseBuffer_.reset();
}

}  // namespace EMM
