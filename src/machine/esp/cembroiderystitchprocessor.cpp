#include "esp/cembroiderystitchprocessor.h"

#include <cmath>

#include "bti/itypedwriter.h"
#include "esp/esptrace.h"
#include "esp/recalccore.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "msbi/cmsgebyrecalculatestitchdataprogress.h"
#include "msbi/cmsgebyrecalculatestitchdataresult.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"

namespace ESP {

namespace {

std::atomic<bool> gOutOfMemory{false};
std::atomic<int32_t> gRecordsSinceCheck{0};

constexpr int32_t kCodeJumpAfterTrim = 88;

MSBI::IMsgBus* findBus() {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

void sendOnBus(MSBI::IMsg* message) {
    MSBI::IMsgBus* bus = findBus();
    TQX_CHECK(bus != nullptr);
    bus->sendMsg(message);
}

}  // namespace

bool CEmbroideryStitchProcessor::isOutOfMemory() { return gOutOfMemory.load(); }

void CEmbroideryStitchProcessor::resetMemoryLatch() {
    gOutOfMemory.store(false);
    gRecordsSinceCheck.store(0);
}

CEmbroideryStitchProcessor::CEmbroideryStitchProcessor(int32_t requestId,
                                                       const MMU::CRcPtr<MSBI::CEbyStitchData>& input, float scaleX,
                                                       float scaleY, float spacingFactor, float stitchLength)
    : TCSI::CObservableReactive("CEmbroideryStitchProcessor"),
      THM::CRunOnceTask("WSP"),
      input_(input),
      scaleX_(scaleX),
      scaleY_(scaleY),
      requestId_(requestId),
      stitchLength_(stitchLength),
      spacingFactor_(spacingFactor) {
    TQX_CHECK(findBus() != nullptr);
    // The worker's reference, released when its run has ended.
    addRef();
    const uint32_t count = input_.isNull() ? 0 : input_->getCount();
    remainingForProgress_ = count;
    progressInterval_ = count / 10 > 0 ? count / 10 : 1;
    if (input_.isNull()) {
        sendOnBus(new MSBI::CMsgEbyRecalculateStitchDataResult(requestId_, MMU::CRcPtr<MSBI::CEbyStitchData>()));
        trace(TCSI::TL_INFO, "Sending Msg: WSP available.");
        return;
    }
    output_ = new MSBI::CEbyStitchData();
    TQX_CHECK(!output_.isNull());
    progress_ = 0;
}

CEmbroideryStitchProcessor::~CEmbroideryStitchProcessor() = default;

std::vector<std::pair<float, float>> CEmbroideryStitchProcessor::passFactors(float scaleX, float scaleY,
                                                                             float largest) {
    std::vector<std::pair<float, float>> passes;
    // A factor that is not a finite number is no resize.
    float sx = std::isfinite(scaleX) ? scaleX : 1.0f;
    float sy = std::isfinite(scaleY) ? scaleY : 1.0f;
    while (sx > largest || sy > largest) {
        std::pair<float, float> pass{sx, sy};
        if (sx > largest) {
            pass.first = largest;
            sx /= largest;
        } else {
            sx = 1.0f;
        }
        if (sy > largest) {
            pass.second = largest;
            sy /= largest;
        } else {
            sy = 1.0f;
        }
        passes.push_back(pass);
    }
    passes.emplace_back(sx, sy);
    return passes;
}

void CEmbroideryStitchProcessor::run() {
    state_.store(eRunning);
    if (!input_.isNull() && !output_.isNull()) {
        publishProgress();
        const auto passes = passFactors(scaleX_, scaleY_, largestPassFactor_);
        for (size_t i = 0; i + 1 < passes.size() && !stopRequest_.load(); ++i) {
            intermediatePass_ = true;
            recalcDesignStitches(passes[i].first, passes[i].second, spacingFactor_, stitchLength_, *this);
            input_ = output_;
            readCursor_ = 0;
            endRead_ = false;
            output_ = new MSBI::CEbyStitchData();
        }
        intermediatePass_ = false;
        if (!stopRequest_.load()) {
            recalcDesignStitches(passes.back().first, passes.back().second, spacingFactor_, stitchLength_, *this);
        }
    }
    // The bus client holds its own reference until it has seen the end of the
    // run, so this release is never the last and the state is the last write.
    release();
    state_.store(eFinished);
}

bool CEmbroideryStitchProcessor::getNextStitch(int32_t& x, int32_t& y, int32_t codes[5]) {
    if (stopRequest_.load()) input_.release();
    if (input_.isNull()) {
        codes[0] = 3;
        return false;
    }
    // An end record ends the data: what follows it is not read.
    if (readCursor_ >= input_->getCount() || endRead_) {
        input_.release();
        return false;
    }
    x = static_cast<int8_t>(input_->getX(readCursor_));
    y = static_cast<int8_t>(input_->getY(readCursor_));
    for (int i = 0; i < 5; ++i) codes[i] = 0;
    switch (input_->getCode(readCursor_)) {
        case 1:
            codes[0] = pendingTrim_ ? kCodeJumpAfterTrim : 1;
            pendingTrim_ = false;
            break;
        case 2:
            codes[0] = 2;
            break;
        case 3:
            codes[0] = 3;
            endRead_ = true;
            break;
        case 4:
            pendingTrim_ = true;
            break;
        default:
            break;
    }
    ++readCursor_;
    if (remainingForProgress_ > 0) {
        if (remainingForProgress_ % progressInterval_ == 0) {
            progress_ += 10;
            if (progress_ < 100) publishProgress();
        }
        --remainingForProgress_;
    }
    return true;
}

void CEmbroideryStitchProcessor::putStitch(int8_t x, int8_t y, int32_t code) {
    if (stopRequest_.load()) return;
    const int32_t records = gRecordsSinceCheck.fetch_add(1) + 1;
    if (!gOutOfMemory.load() && records > 1000) {
        EXMI::IExmMGR* manager = EXMI::IExmMGR::instance();
        if (manager != nullptr && manager->isLowMemory()) {
            gOutOfMemory.store(true);
            trace(TCSI::TL_ERROR, "Allocate ESP::StitchCoord failed! Not enough Memory!");
        }
        gRecordsSinceCheck.store(0);
    }
    if (!gOutOfMemory.load() && !output_.isNull()) {
        const int32_t stored = code == kCodeJumpAfterTrim ? 1 : code;
        output_->append(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(stored));
    }
    if (code == 3 && !intermediatePass_) publishResult();
}

void CEmbroideryStitchProcessor::publishProgress() {
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << "Publishing recalculation progress - " << progress_ << " %";
    sendOnBus(new MSBI::CMsgEbyRecalculateStitchDataProgress(requestId_, progress_));
}

void CEmbroideryStitchProcessor::publishResult() {
    // An end code inside the data ends the design: one result per request.
    if (resultPublished_) return;
    resultPublished_ = true;
    trace(TCSI::TL_INFO, "Publishing recalculation progress - 100%");
    sendOnBus(new MSBI::CMsgEbyRecalculateStitchDataProgress(requestId_, 100));
    progress_ = 0;
    trace(TCSI::TL_INFO, "Publishing recalculation result.");
    // After the low-memory latch the output misses records: the result then
    // carries no data, so that the requester keeps its scaled stitches.
    MMU::CRcPtr<MSBI::CEbyStitchData> data;
    if (!gOutOfMemory.load()) data = output_;
    sendOnBus(new MSBI::CMsgEbyRecalculateStitchDataResult(requestId_, data));
    output_.release();
}

}  // namespace ESP
