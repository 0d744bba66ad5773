#pragma once
// The presser foot reached its sewing position: the regular supplier is told.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPresserFootPositionObserver : public CInOperation {
public:
    explicit CInOpPresserFootPositionObserver(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    void notifyPresserFootPositionChanged(const ConstParameterPtr& parameter);
};

}  // namespace SWC
