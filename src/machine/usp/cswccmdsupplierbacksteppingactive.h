#pragma once
// Walks the history backwards and hands out each recorded stitch with its
// fabric feed reversed, so the machine sews back along its path.
#include "usp/iswccmdsupplierstrategy.h"

namespace USP {

class CSwcCmdSupplierBackSteppingActive : public ISwcCmdSupplierStrategy {
public:
    using ISwcCmdSupplierStrategy::ISwcCmdSupplierStrategy;
    // Back-stepping needs the caller's current command; without one there is no step.
    RcCommandPtr getNextCommand() override { return RcCommandPtr(); }
    RcCommandPtr getNextCommand(RcCommandPtr current) override;
    bool getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr current, int32_t parameterId,
                            bool flag) override;
    bool getUpdatedCommandsDirect(CCommandList& list, bool useFirst) override;
    bool hasMoveCommands() override { return moveCommandCount > 0; }

    bool getBackSteppingActiveCommand(RcCommandPtr& current);
};

}  // namespace USP
