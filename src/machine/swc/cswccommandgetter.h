#pragma once
// The command getter that asks the pattern processor for the two coordinate
// layers of a stitch one at a time.
#include "swc/iswccommandgetter.h"

namespace SWC {

class CSwcCommandGetter : public ISwcCommandGetter {
public:
    CSwcCommandGetter(ISewingController* controller, ISwcCoordDistributor* distributor);
    ~CSwcCommandGetter() override;

    void skipCommand(CommandPtr& command) override;
    void updateScenario(CommandPtr& command, int32_t stitch) override;
    CommandPtr getNextCommand(CommandPtr& command, bool resume) override;
    void prepareRelativeStep(CommandPtr& command) override;

private:
    CommandPtr absoluteStep(CommandPtr command);
    CommandPtr relativeStep(CommandPtr command);
};

}  // namespace SWC
