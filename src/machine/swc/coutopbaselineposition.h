#pragma once
// Refreshes the snapshot when the baseline of an alphabet pattern moves.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpBaselinePosition : public COutOperation {
public:
    explicit COutOpBaselinePosition(ISewingController* controller);

    void onSOChangeValue(int32_t id) override;
    void onSOEnterScope(int32_t id) override;
    void onSOExitScope(int32_t id) override;

private:
    bool checkBaselinePosition();

    double itsLastBaselinePosition = 0.0;
};

}  // namespace SWC
