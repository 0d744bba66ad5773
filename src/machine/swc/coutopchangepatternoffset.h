#pragma once
// Publishes the pattern offsets of a multi-pattern move; the balance offsets
// // are reset while the pattern is not moved.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpChangePatternOffset : public COutOperation {
public:
    explicit COutOpChangePatternOffset(ISewingController* controller);

    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    // True while one of the pattern offsets is not 0; else the balance
    // offsets are reset and reported as left.
    bool checkPatternOffsetActive();
    static bool isBalance(int32_t id);
};

}  // namespace SWC
