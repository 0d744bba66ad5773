#include "esp/cespmsgbusclient.h"

#include <cmath>

#include "esp/cembroiderystitchprocessor.h"
#include "fatal/assertionfailed.h"
#include "framework/omosfactory.h"
#include "msbi/cmsgebyrecalculatestitchdata.h"
#include "msbi/cmsgebyrecalculatestitchdataabort.h"
#include "msbi/cmsgebyrecalculatestitchdataresult.h"

namespace ESP {

CESPMsgBusClient::CESPMsgBusClient(OMThread* thread) : MSBI::CMsgBusClient(thread) {
    TQX_CHECK(thread != nullptr);
    auto root = espChart_.orState("rootState");
    auto listening = espChart_.leaf("Listening", root);
    espChart_.on<MSBI::evDispatchMsg>(listening).action([](CESPMsgBusClient& client, MSBI::evDispatchMsg& event) {
        if (MSBI::IMsg* message = event.takeMessage()) client.deliverMsg(message);
    });
    setRootState(espChart_.getRoot());
}

CESPMsgBusClient::~CESPMsgBusClient() {
    unsubscribeBus();
    stopCurrent();
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

void CESPMsgBusClient::onMsgEbyRecalculateStitchData(const MSBI::CMsgEbyRecalculateStitchData& message) {
    for (auto it = message.getItemIterator(); it != message.getItemIteratorEnd(); ++it) {
        if (*it != nullptr) pending_.push_back(**it);
    }
    if (!pending_.empty()) startNextRequest(pending_.front());
}

void CESPMsgBusClient::onMsgEbyRecalculateStitchDataAbort(const MSBI::CMsgEbyRecalculateStitchDataAbort& message) {
    finishRequest(message.getId());
}

void CESPMsgBusClient::onMsgEbyRecalculateStitchDataResult(const MSBI::CMsgEbyRecalculateStitchDataResult& message) {
    finishRequest(message.getId());
}

float CESPMsgBusClient::spacingFactorOf(float density) { return std::fabs(density) < 0.00001f ? 1.0f : 1.0f / density; }

void CESPMsgBusClient::startNextRequest(const MSBI::CEbyRecalculateItem& item) {
    if (current_ != nullptr) return;
    const float spacingFactor = spacingFactorOf(item.getFirst2());
    current_ = new CEmbroideryStitchProcessor(item.getId(), item.getStitchData(), item.getSecond1(), item.getSecond2(),
                                              spacingFactor, item.getFirst1());
    current_->addRef();
    current_->start();
}

void CESPMsgBusClient::stopCurrent() {
    if (current_ == nullptr) return;
    current_->requestStop();
    // The worker was started with the processor: a run that has not begun yet
    // sees the stop request and ends at once. Waiting for the end of every run
    // means no run outlives the processor, and the release below joins the thread.
    while (current_->getState() != ESPI::IEmbroideryStitchProcessor::eFinished) {
        OMOSFactory::instance()->sleep(kPollMs);
    }
    CEmbroideryStitchProcessor* processor = current_;
    current_ = nullptr;
    processor->release();
}

void CESPMsgBusClient::finishRequest(int32_t requestId) {
    if (current_ != nullptr && current_->getId() == requestId) stopCurrent();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->getId() == requestId) {
            pending_.erase(it);
            break;
        }
    }
    if (!pending_.empty()) startNextRequest(pending_.front());
}

int32_t CESPMsgBusClient::getCurrentId() const { return current_ != nullptr ? current_->getId() : 0; }

std::list<int32_t> CESPMsgBusClient::getPendingIds() const {
    std::list<int32_t> ids;
    for (const auto& item : pending_) ids.push_back(item.getId());
    return ids;
}

}  // namespace ESP
