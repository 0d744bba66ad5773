#pragma once
// Relates the bobbin's turns to the thread the stitches should have pulled off
// it: learns the increments per mm of thread, smooths single stitches through a
// pool of surplus increments, and reports a run-out when over ObservingThreadMm
// of thread the adjusted increments stay below IncrementThreshold and the last
// three add up to zero ("VantorsThreadBreakDetector").
#include <cstdint>
#include <memory>
#include <vector>

#include "ltong1/ithreadbreakdetector.h"
#include "pari/cmsgparparameterchanged.h"

namespace LTONG1 {

class CTBDVantor : public IThreadBreakDetector {
public:
    static constexpr const char* kClassName = "VantorsThreadBreakDetector";

    // The last evaluations; publishes them as "TR_LTO_INCREMENTS" (411) and
    // "TR_LTO_ADJ_INCREMENTS" (412) while anybody listens to either.
    class CRollingBuffer : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
    public:
        struct CRecord {
            float adjusted = 0.0f;
            float average = 0.0f;
            int32_t increments = 0;
            float pool = 0.0f;
            float threadMm = 0.0f;
        };
        static constexpr int32_t kIncrementsId = 411;
        static constexpr int32_t kAdjustedIncrementsId = 412;

        explicit CRollingBuffer(uint32_t capacity = 60);

        void add(float threadMm, int32_t increments);
        // Sums the adjusted increments back from the newest record until at
        // least two are taken and they cover wanted mm; wanted becomes the
        // length covered. The sum truncated toward zero.
        int32_t sumBack(float& wanted) const;
        // The adjusted increments of the newest n records.
        float sumLast(uint32_t n) const;
        uint32_t getFilled() const { return full_ ? capacity_ : static_cast<uint32_t>(writeIndex_); }
        uint32_t getCapacity() const { return capacity_; }
        void clear();
        void traceRunOut() const;

        float getAverage() const { return average_; }
        float getPool() const { return pool_; }
        // The record n places back from the newest (0 the newest).
        const CRecord& getRecord(uint32_t back) const;

    private:
        void publish();
        // The held records, oldest first.
        std::vector<const CRecord*> chronological() const;

        std::vector<CRecord> records_;
        float average_ = 1.5f;
        int32_t writeIndex_ = 0;
        uint32_t capacity_;
        bool full_ = false;
        float pool_ = 30.0f;
        int32_t sumIncrements_ = 0;
        float sumThreadMm_ = 0.0f;
    };

    CTBDVantor();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void reset() override { buffer_->clear(); }
    void traceRunOut() override { buffer_->traceRunOut(); }
    bool detect(int32_t increments, float xMm, float yMm, bool declutched, bool ignoring) override;

    void setIncrementThreshold(int32_t threshold) { incrementThreshold_ = threshold; }
    void setObservingThreadMm(int32_t mm) { observingThreadMm_ = mm; }
    const CRollingBuffer& getBuffer() const { return *buffer_; }

private:
    float accumulatedX_ = 0.0f;
    float accumulatedY_ = 0.0f;
    int32_t accumulatedIncrements_ = 0;
    int32_t incrementThreshold_ = 0;
    int32_t observingThreadMm_ = 0;
    std::unique_ptr<CRollingBuffer> buffer_;
};

}  // namespace LTONG1
