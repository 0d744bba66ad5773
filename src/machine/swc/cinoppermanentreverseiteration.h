#pragma once
// Maps a permanent reverse iteration request onto permanent reverse sewing.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPermanentReverseIteration : public CInOperation {
public:
    explicit CInOpPermanentReverseIteration(ISewingController* controller);

    // Writes SEW_PERMANENT_REVERSE_Y with the request's truth value.
    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
