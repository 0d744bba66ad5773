#pragma once
// Publishes the pattern's thread tension and has it recomputed; leaving the
// // scope publishes the tension that follows instead of an empty one.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpThreadTension : public COutOperation {
public:
    explicit COutOpThreadTension(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    void updateThreadTensionIfOwnId(int32_t id);
    void publishThreadTension(int32_t id);
};

}  // namespace SWC
