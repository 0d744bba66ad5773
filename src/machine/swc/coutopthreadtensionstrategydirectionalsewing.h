#pragma once
// Hands the directional-sewing thread-tension strategy of the pattern to the
#include "swc/coutoperation.h"

namespace SWC {

class COutOpThreadTensionStrategyDirectionalSewing : public COutOperation {
public:
    explicit COutOpThreadTensionStrategyDirectionalSewing(ISewingController* controller);

    void onSOChangeScope(int32_t id) override;
    void onSOChangeValue(int32_t id) override;
    void onSOEnterScope(int32_t id) override;
    void onSOExitScope(int32_t id) override;

private:
    void applyStrategy(int32_t id);
};

}  // namespace SWC
