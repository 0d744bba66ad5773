#pragma once
// One recalculation request, worked off on a one-shot thread "WSP": reads the
// request's stitch data, runs the recalculation in passes of at most a factor
// of 3 and publishes progress and the result on the message bus.
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "esp/iespdataprovider.h"
#include "espi/iembroiderystitchprocessor.h"
#include "mmu/crcptr.h"
#include "msbi/cebystitchdata.h"
#include "tcsi/cobservablereactive.h"
#include "thm/crunoncetask.h"

namespace ESP {

class CEmbroideryStitchProcessor : public ESPI::IEmbroideryStitchProcessor,
                                   public TCSI::CObservableReactive,
                                   public THM::CRunOnceTask,
                                   public IEspDataProvider {
public:
    // Without input the result without data is published at once. The worker
    // holds a reference from here until its run has ended; start() lets it run.
    CEmbroideryStitchProcessor(int32_t requestId, const MMU::CRcPtr<MSBI::CEbyStitchData>& input, float scaleX,
                               float scaleY, float spacingFactor, float stitchLength);
    ~CEmbroideryStitchProcessor() override;

    int32_t getId() const override { return requestId_; }
    int32_t getState() const override { return state_.load(); }
    void requestStop() override { stopRequest_.store(true); }

    // The worker's body (public, so that it can also run on the caller's thread).
    void run() override;

    bool getNextStitch(int32_t& x, int32_t& y, int32_t codes[5]) override;
    void putStitch(int8_t x, int8_t y, int32_t code) override;

    // The factors of each pass for a resize by (scaleX, scaleY): no pass goes
    // beyond the largest factor; the last pass takes what is left.
    static std::vector<std::pair<float, float>> passFactors(float scaleX, float scaleY, float largest = 3.0f);

    int32_t getProgress() const { return progress_; }
    uint32_t getProgressInterval() const { return progressInterval_; }

    // The process-wide low-memory latch: once set, every later record is
    // dropped and results carry no stitch data.
    static bool isOutOfMemory();
    // Clears the latch and the record count (a fresh process; tests).
    static void resetMemoryLatch();

private:
    void publishProgress();
    void publishResult();

    const float largestPassFactor_ = 3.0f;
    std::atomic<bool> stopRequest_{false};
    int32_t progress_ = 0;
    bool intermediatePass_ = false;
    MMU::CRcPtr<MSBI::CEbyStitchData> input_;
    MMU::CRcPtr<MSBI::CEbyStitchData> output_;
    uint32_t remainingForProgress_ = 0;
    uint32_t progressInterval_ = 1;
    float scaleX_;
    float scaleY_;
    int32_t requestId_;
    float stitchLength_;
    std::atomic<int32_t> state_{eCreated};
    float spacingFactor_;
    uint32_t readCursor_ = 0;
    // A trim marker read: the next jump is a jump after a trim. Kept per
    // request, so that an aborted request's marker never reaches the next one.
    bool pendingTrim_ = false;
    bool resultPublished_ = false;
    bool endRead_ = false;
};

}  // namespace ESP
