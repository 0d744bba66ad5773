/*
 * Declares an output operation whose five notifications are traced and then handled by the base
 * class, with the value change alone also driving the controller's multi-pattern move.
 */
#pragma once
// Switches between single-pattern and combination sewing
// // (SEW_MODE_IS_COMBINATION).
#include "swc/coutoperation.h"

namespace SWC {

class COutOpToggleSingleCombiMode : public COutOperation {
public:
    explicit COutOpToggleSingleCombiMode(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    void traceHandling(int32_t id, const char* handler);
};

}  // namespace SWC
