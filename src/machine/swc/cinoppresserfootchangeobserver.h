#pragma once
// Another presser foot: the regular supplier is told.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPresserFootChangeObserver : public CInOperation {
public:
    explicit CInOpPresserFootChangeObserver(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    void onPresserFootChanged();
};

}  // namespace SWC
