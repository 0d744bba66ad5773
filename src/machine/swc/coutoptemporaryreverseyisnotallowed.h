#pragma once
// Binds the reverse key while the current element allows temporary reverse
// sewing and unbinds it while it does not.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpTemporaryReverseYIsNotAllowed : public COutOperation {
public:
    explicit COutOpTemporaryReverseYIsNotAllowed(ISewingController* controller);

    void onSOChangeValue(int32_t id) override;
    void onSOEnterScope(int32_t id) override;
    void onSOExitScope(int32_t id) override;

private:
    void enableReverseKey(int32_t id);
};

}  // namespace SWC
