#pragma once
// Publishes permanent reverse sewing (and its mirror for the user interface,
// SEW_PERMANENT_REVERSE_ITERATION) while the current element allows it, and
// both empty while it does not.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPermanentReverseY : public COutOperation {
public:
    explicit COutOpPermanentReverseY(ISewingController* controller);

    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;
    void onSOChangeValue(int32_t id) override;
    void onSOEnterScope(int32_t id) override;
    void onSOExitScope(int32_t id) override;

private:
    bool isPermanentReverseAllowed();
    void publishIteration(const ParameterPtr& permanent);
    void onLinkChanged(int32_t id, bool entered);
    void onNotAllowedChanged(int32_t id);
};

}  // namespace SWC
