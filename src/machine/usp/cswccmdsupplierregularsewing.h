#pragma once
// Hands out the processor's commands and records each in the history.
#include "usp/iswccmdsupplierstrategy.h"

namespace USP {

class CSwcCmdSupplierRegularSewing : public ISwcCmdSupplierStrategy {
public:
    using ISwcCmdSupplierStrategy::ISwcCmdSupplierStrategy;
    RcCommandPtr getNextCommand() override;
    using ISwcCmdSupplierStrategy::getNextCommand;
    bool getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr current, int32_t parameterId,
                            bool flag) override;
    bool getUpdatedCommandsDirect(CCommandList& list, bool useFirst) override;
    void accumulateSegmentLength(float value, int32_t pattern, int32_t segment) override;
};

}  // namespace USP
