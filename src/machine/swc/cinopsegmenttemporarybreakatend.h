#pragma once
// A temporary break at the segment's end; any request asks for it.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpSegmentTemporaryBreakAtEnd : public CInOperation {
public:
    explicit CInOpSegmentTemporaryBreakAtEnd(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
    void trigger() override;
};

}  // namespace SWC
