/*
 * Sends a design's stitches as a numbered request over the message bus and reports the outcome to
 * a progress callback. Starting subscribes on first use, aborts what is pending, takes a new id
 * and then sends or batches the message; incoming messages are admitted by that id. Id 0 means
 * nothing is pending, and both an abort and a result return to it before onFinished is called.
 * Disposal goes through releaseRecalculation, because a subscribed object has to outlive its
 * unsubscription.
 */
#include "uepexp/cueprecalculatestitchdata.h"

#include "fatal/assertionfailed.h"
#include "framework/omthread.h"
#include "msbi/cebyrecalculateitem.h"
#include "msbi/cmsgebyrecalculatestitchdata.h"
#include "msbi/cmsgebyrecalculatestitchdataabort.h"
#include "msbi/cmsgebyrecalculatestitchdataprogress.h"
#include "msbi/cmsgebyrecalculatestitchdataresult.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "uepi/istitchiterator.h"
#include "uepi/iuepprogresscb.h"

namespace UEPExp {

namespace {

// Shared by all objects, so requests of different designs get different ids; it starts at 1
// because 0 marks the idle state.
int32_t gRequestCounter = 1;
MSBI::CMsgEbyRecalculateStitchData* gBatch = nullptr;

MSBI::IMsgBus* findBus() {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

void sendOnBus(MSBI::IMsg* message) {
    MSBI::IMsgBus* bus = findBus();
    if (bus != nullptr) {
        bus->sendMsg(message);
    } else {
        // Taking and dropping one reference disposes of a message that nobody else holds.
        message->addRef();
        message->release();
    }
}

}  // namespace

MSBI::CMsgEbyRecalculateStitchData* CUepRecalculateStitchData::getBatchMessage() { return gBatch; }

void CUepRecalculateStitchData::setBatchMessage(MSBI::CMsgEbyRecalculateStitchData* message) { gBatch = message; }

CUepRecalculateStitchData::CUepRecalculateStitchData(OMThread* thread) : MSBI::CMsgBusClient(thread) {}

CUepRecalculateStitchData::~CUepRecalculateStitchData() = default;

UEPI::IUepStopWorkCB* CUepRecalculateStitchData::startRecalculation(UEPI::IStitchIterator& stitches, float scaleX,
                                                                    float scaleY, const UEPI::CUepRecalcParams& params,
                                                                    UEPI::IUepProgressCB* progress) {
    resultStitchData_.release();
    if (!subscribed_) {
        enable(MSBI::CMsgEbyRecalculateStitchDataResult::TYPE, true);
        enable(MSBI::CMsgEbyRecalculateStitchDataProgress::TYPE, true);
        TQX_CHECK(startBehavior());
        // Without a bus the requests go nowhere and no answer comes.
        if (findBus() != nullptr) {
            // Stays false without a bus, so the next start tries again and releaseRecalculation
            // knows that no confirmation will come.
            subscribed_ = true;
            subscribe(1);
        }
    }
    // Must run before the new id and callback are stored: it aborts the id still held and reports
    // false to the old callback.
    stopWork();
    requestId_.store(gRequestCounter++);
    pendingProgress_ = progress;

    // The moves are read from wherever the iterator stands; nothing rewinds it here.
    MMU::CRcPtr<MSBI::CEbyStitchData> data(new MSBI::CEbyStitchData());
    unsigned char dx = 0;
    unsigned char dy = 0;
    int code = 0;
    while (stitches.nextWithFlags(&dx, &dy, &code)) data->append(dx, dy, static_cast<uint8_t>(code));

    // A disabled stitch length travels as 0, whatever value params holds.
    const float stitchLength = params.stitchLengthEnabled ? params.stitchLength : 0.0f;
    // While a batch message is set, the request is just added to it and nothing goes to the bus
    // from here.
    if (gBatch != nullptr) {
        gBatch->addItem(
            new MSBI::CEbyRecalculateItem(requestId_.load(), data, scaleX, scaleY, stitchLength, params.density));
    } else {
        sendOnBus(new MSBI::CMsgEbyRecalculateStitchData(requestId_.load(), data, scaleX, scaleY, stitchLength,
                                                         params.density));
    }
    return this;
}

void CUepRecalculateStitchData::stopWork() {
    const int32_t id = requestId_.load();
    if (id == 0) return;
    sendOnBus(new MSBI::CMsgEbyRecalculateStitchDataAbort(id));
    // The callback is copied and the state cleared before the call, so a callback that stops or
    // starts work again finds nothing pending.
    UEPI::IUepProgressCB* progress = pendingProgress_;
    pendingProgress_ = nullptr;
    resultStitchData_.release();
    requestId_.store(0);
    if (progress != nullptr) progress->onFinished(false);
}

MMU::CRcPtr<MSBI::CEbyStitchData> CUepRecalculateStitchData::takeStitchData() {
    // The local reference keeps the data alive when the member lets go; a second call returns an
    // empty pointer.
    MMU::CRcPtr<MSBI::CEbyStitchData> data = resultStitchData_;
    resultStitchData_.release();
    return data;
}

bool CUepRecalculateStitchData::accepts(MSBI::IMsg* message) {
    const int32_t type = message->getType();
    if (type == MSBI::CMsgEbyRecalculateStitchDataResult::TYPE) {
        return isEnabled(static_cast<uint32_t>(type)) &&
               static_cast<MSBI::CMsgEbyRecalculateStitchDataResult*>(message)->getId() == requestId_.load();
    }
    if (type == MSBI::CMsgEbyRecalculateStitchDataProgress::TYPE) {
        return isEnabled(static_cast<uint32_t>(type)) &&
               static_cast<MSBI::CMsgEbyRecalculateStitchDataProgress*>(message)->getId() == requestId_.load();
    }
    return false;
}

void CUepRecalculateStitchData::onMsgEbyRecalculateStitchDataProgress(
    const MSBI::CMsgEbyRecalculateStitchDataProgress& message) {
    // The id is checked again on delivery, since the request may have ended after accepts took the
    // message. The test for 0 keeps an idle object from matching a message with id 0.
    if (message.getId() != requestId_.load() || requestId_.load() == 0) return;
    if (pendingProgress_ != nullptr) pendingProgress_->onProgress(message.getProgress());
}

void CUepRecalculateStitchData::onMsgEbyRecalculateStitchDataResult(
    const MSBI::CMsgEbyRecalculateStitchDataResult& message) {
    // A result queued before an abort or a newer request is stale.
    if (message.getId() != requestId_.load() || requestId_.load() == 0) return;
    // Stored before onFinished so that the callback can fetch it with takeStitchData; whatever is
    // not taken during that call is dropped right after it.
    resultStitchData_ = message.getStitchData();
    UEPI::IUepProgressCB* progress = pendingProgress_;
    pendingProgress_ = nullptr;
    requestId_.store(0);
    if (progress != nullptr) progress->onFinished(true);
    resultStitchData_.release();
}

void CUepRecalculateStitchData::releaseRecalculation(CUepRecalculateStitchData* recalculation) {
    if (recalculation == nullptr) return;
    // Stopping first lets a pending callback receive its false while the object still exists.
    recalculation->stopWork();
    if (!recalculation->subscribed_ || findBus() == nullptr) {
        delete recalculation;
        return;
    }
    // Cleared before unsubscribing, because onMsgHandlerUnsubscribed checks that it is false.
    recalculation->subscribed_ = false;
    // Nothing more is queued to the object: the bus may delete it from its own thread.
    recalculation->enable(MSBI::CMsgEbyRecalculateStitchDataResult::TYPE, false);
    recalculation->enable(MSBI::CMsgEbyRecalculateStitchDataProgress::TYPE, false);
    // Events already queued on the thread would otherwise reach the object after its deletion.
    if (OMThread* thread = recalculation->getThread()) thread->cancelEvents(recalculation);
    recalculation->unsubscribe();
}

void CUepRecalculateStitchData::onMsgHandlerUnsubscribed(bool) {
    TQX_CHECK(!subscribed_);
    // Completes the disposal begun in releaseRecalculation; no member may be touched after this.
    delete this;
}

}  // namespace UEPExp
