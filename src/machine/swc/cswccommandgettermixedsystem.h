#pragma once
// The command getter in use: takes whole dual-layered commands from the
// pattern processor, fits their needle position into the needle-bar range,
// reports them for fade and break, passes their thread tension to the axis
// and feeds the seam length back to the pattern processor.
#include "swc/iswccommandgetter.h"

namespace SWC {

class CSwcCommandGetterMixedSystem : public ISwcCommandGetter {
public:
    CSwcCommandGetterMixedSystem(ISewingController* controller, ISwcCoordDistributor* distributor);
    ~CSwcCommandGetterMixedSystem() override;

    void skipCommand(CommandPtr& command) override;
    void updateScenario(CommandPtr& command, int32_t stitch) override;
    bool isBreakAtEnd() override;
    CommandPtr getNextCommand(CommandPtr& command, bool resume) override;
    void prepareRelativeStep(CommandPtr& command) override;

    // The next command, prepared; null when there is none.
    CommandPtr processTrigger(bool resume);

private:
    void updateScenarioForAbsCoordRegion(int32_t stitch);
    void updateScenarioForRelCoordRegion(CommandPtr& command, int32_t stitch);
    // The separated pair of the current command; false without a valid pair.
    bool getCommandPair(CommandPtr& first, CommandPtr& second, int32_t stitch, bool last);
    void accumulateLength(int32_t patternBefore, int32_t segmentBefore);
};

}  // namespace SWC
