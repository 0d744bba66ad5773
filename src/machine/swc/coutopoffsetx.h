#pragma once
// Publishes the lateral offset and brings the stitch view up to date.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpOffsetX : public COutOperation {
public:
    explicit COutOpOffsetX(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    void updateOffsetX(int32_t id);
};

}  // namespace SWC
