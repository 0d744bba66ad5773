#pragma once
// Follows back stepping: the regular supplier switches its strategy and the
// current stitch is brought up to date.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpBackStepping : public COutOperation {
public:
    explicit COutOpBackStepping(ISewingController* controller);

    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    void applyBackStepping(int32_t id);
};

}  // namespace SWC
