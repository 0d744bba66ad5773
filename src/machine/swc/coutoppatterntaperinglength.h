#pragma once
// Publishes the tapering length fitted to the tapering step and to the
// // smallest length the pattern's first and last segments allow.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPatternTaperingLength : public COutOperation {
public:
    explicit COutOpPatternTaperingLength(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    void fitTaperingLength();
    void refresh();
};

}  // namespace SWC
