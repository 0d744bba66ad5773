#pragma once
// Publishes the lateral balance on a machine with a fabric feed in X, after
// // bringing sideways motion and the stitch view up to date.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpBalanceX : public COutOperation {
public:
    explicit COutOpBalanceX(ISewingController* controller);

    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    // False, with nothing done, without a fabric feed in X.
    bool prepareBalanceX(int32_t id);
};

}  // namespace SWC
