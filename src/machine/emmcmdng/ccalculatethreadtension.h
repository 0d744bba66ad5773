#pragma once
// The thread-tension calculation: classifies the stitch at queue position 3 as
// straight run ("GS"), corner ("Z") or zigzag ("ZZ") and writes the tensions of
// it and its two predecessors, from the strategy chosen by draft mode and
// thread kind.
#include <cstdint>
#include <vector>

#include "emmcmd/icalculatethreadtension.h"
#include "emmcmdng/cthreadtensionstrategy.h"
#include "pari/cmsgparparameterchanged.h"

namespace EMMCmdNG {

class CCalculateThreadTension : public EMMCmd::ICalculateThreadTension,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // Chooses the strategy from the current draft mode and thread kind once the
    // strategies are read, and follows their announcements.
    CCalculateThreadTension();
    ~CCalculateThreadTension() override;
    CCalculateThreadTension(const CCalculateThreadTension&) = delete;
    CCalculateThreadTension& operator=(const CCalculateThreadTension&) = delete;

    // Changes nothing without a strategy.
    void calculate(EMMCmd::CDriveSpeedItemQueue& queue, int32_t unused) override;
    int32_t getFlag() override { return 1; }
    bool isOfsStrategyEnabled() override { return enableOfsStrategy; }
    // 0 without a strategy.
    double getReleaseAngle(int32_t stitchLength) override;
    double getThreadUsage(int32_t stitchLength) override;

    void describeAttributes(SERI::ISerContext& context) override;
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

    // 0.025 × trunc(v / 0.025 + 0.5).
    static double snap(double value);
    // Direction in whole degrees, 0 to 360 (the factor 57.3).
    static int32_t direction(int32_t dx, int32_t dy);

    const CThreadTensionStrategy* getCurrentStrategy() const { return current_; }
    // Takes the strategy.
    void addStrategy(CThreadTensionStrategy* strategy) { strategies_.push_back(strategy); }
    // Chooses by the published draft mode and thread kind.
    void chooseStrategy();

    bool enableOfsStrategy = false;
    bool enablePPrevReduction = false;
    double GS_BastingFac = 0.0;
    int32_t GS_EndHighAngle = 0;
    int32_t GS_Range = 0;
    int32_t GS_StartHighAngle = 0;
    int32_t ZZ_Range = 0;

private:
    double gs(double length, double f1, double f2, double f3, double tension, bool basting) const;
    double zz(double length, double tension) const;
    void selectByName(const std::string& name);
    void clearStrategies();

    const uint32_t currentPosition_ = 3;
    const uint32_t minimumPosition_ = 4;
    const uint32_t position0_ = 0;
    const uint32_t position1_ = 1;
    const uint32_t position2_ = 2;
    std::vector<CThreadTensionStrategy*> strategies_;
    CThreadTensionStrategy* current_ = nullptr;
};

}  // namespace EMMCmdNG
