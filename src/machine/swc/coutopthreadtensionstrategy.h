#pragma once
// Hands the thread-tension strategy of the pattern to the sewing worker.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpThreadTensionStrategy : public COutOperation {
public:
    explicit COutOpThreadTensionStrategy(ISewingController* controller);

    void onSOChangeScope(int32_t id) override;
    void onSOChangeValue(int32_t id) override;
    void onSOEnterScope(int32_t id) override;
    void onSOExitScope(int32_t id) override;

private:
    void applyStrategy(int32_t id);
};

}  // namespace SWC
