#pragma once
// Publishes the repeat counts and refreshes the snapshot; a count that cannot
// // be changed is shown empty.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpRepeatCount : public COutOperation {
public:
    explicit COutOpRepeatCount(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;
};

}  // namespace SWC
