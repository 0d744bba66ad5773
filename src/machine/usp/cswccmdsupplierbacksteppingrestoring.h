#pragma once
// Hands the recorded stitches out again from where back-stepping stopped up
// to the newest one, then returns to regular sewing.
#include "usp/iswccmdsupplierstrategy.h"

namespace USP {

class CSwcCmdSupplierBackSteppingRestoring : public ISwcCmdSupplierStrategy {
public:
    using ISwcCmdSupplierStrategy::ISwcCmdSupplierStrategy;
    RcCommandPtr getNextCommand() override;
    using ISwcCmdSupplierStrategy::getNextCommand;
    bool getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr current, int32_t parameterId,
                            bool flag) override;
    bool getUpdatedCommandsDirect(CCommandList& list, bool useFirst) override;
    bool hasMoveCommands() override { return moveCommandCount > 0; }

    bool getBackSteppingRestoringCommand(RcCommandPtr& command);
};

}  // namespace USP
