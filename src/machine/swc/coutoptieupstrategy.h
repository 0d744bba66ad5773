#pragma once
// Hands the pattern's tie-up strategy to the sewing worker.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpTieUpStrategy : public COutOperation {
public:
    explicit COutOpTieUpStrategy(ISewingController* controller);

    void onSOChangeValue(int32_t id) override;
    void onSOEnterScope(int32_t id) override;
    void onSOExitScope(int32_t id) override;

private:
    void applyStrategy(int32_t id);
};

}  // namespace SWC
