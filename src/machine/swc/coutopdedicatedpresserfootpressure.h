#pragma once
// Keeps the pattern's regular presser-foot pressure in step with the dedicated
// // pressure the user set, and hands the pressure in use to the sewing worker.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpDedicatedPresserFootPressure : public COutOperation {
public:
    explicit COutOpDedicatedPresserFootPressure(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;

private:
    void syncPresserFootPressure();
};

}  // namespace SWC
