#pragma once
// A design's link to the stitch processor: sends the stitches of a scaled
// design for recalculation over the message bus, follows the progress and
// result of its one pending request and can abort it. Runs on the design's
// recalculation thread.
#include <atomic>
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/cebystitchdata.h"
#include "msbi/cmsgbusclient.h"
#include "uepi/cueprecalcparams.h"
#include "uepi/iuepstopworkcb.h"

namespace MSBI {
class CMsgEbyRecalculateStitchData;
}
namespace UEPI {
class IStitchIterator;
class IUepProgressCB;
}  // namespace UEPI

namespace UEPExp {

class CUepRecalculateStitchData : public MSBI::CMsgBusClient, public UEPI::IUepStopWorkCB {
public:
    explicit CUepRecalculateStitchData(OMThread* thread);
    ~CUepRecalculateStitchData() override;

    const char* getName() override { return "CUepRecalculateStitchData"; }
    // Sends the iterator's moves with the scale and parameters; a pending
    // request is aborted first.
    UEPI::IUepStopWorkCB* startRecalculation(UEPI::IStitchIterator& stitches, float scaleX, float scaleY,
                                             const UEPI::CUepRecalcParams& params, UEPI::IUepProgressCB* progress);
    // Aborts the pending request.
    void stopWork() override;
    MMU::CRcPtr<MSBI::CEbyStitchData> takeStitchData();
    // How a design disposes of its recalculation object.
    static void releaseRecalculation(CUepRecalculateStitchData* recalculation);

    // Only a result or progress of the pending request is taken.
    bool accepts(MSBI::IMsg* message) override;
    void onMsgEbyRecalculateStitchDataProgress(const MSBI::CMsgEbyRecalculateStitchDataProgress& message) override;
    void onMsgEbyRecalculateStitchDataResult(const MSBI::CMsgEbyRecalculateStitchDataResult& message) override;
    void onMsgHandlerUnsubscribed(bool removed) override;

    int32_t getRequestId() const { return requestId_.load(); }

    // The message collecting the requests of several designs, null when none.
    static MSBI::CMsgEbyRecalculateStitchData* getBatchMessage();
    static void setBatchMessage(MSBI::CMsgEbyRecalculateStitchData* message);

private:
    bool subscribed_ = false;
    MMU::CRcPtr<MSBI::CEbyStitchData> resultStitchData_;
    std::atomic<int32_t> requestId_{0};
    UEPI::IUepProgressCB* pendingProgress_ = nullptr;
};

}  // namespace UEPExp
