#pragma once
// Hands the pattern's speed limit (SEW_MAX_SPEED) to the main drive and
// // revokes it when the pattern's scope is left.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpSewingSpeed : public COutOperation {
public:
    explicit COutOpSewingSpeed(ISewingController* controller);

    // Applies the limit of a valued SEW_MAX_SPEED; in a multi-pattern move the
    // parameter is replaced by the design's speed.
    void applyValue(ParameterPtr& parameter) override;
    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;
    void onScopeLeft() override;

private:
    bool isSpeedRestrictionWanted();
    // Applies and publishes the control input; false when there is none.
    bool followSpeed();

    int32_t itsLastSpeedRestriction = 0;
};

}  // namespace SWC
