#pragma once
// Follows the chosen sibling segment: sewing moves to it, or the pattern is
// // zoomed for it.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPatternSiblingIndex : public COutOperation {
public:
    explicit COutOpPatternSiblingIndex(ISewingController* controller);

    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;

private:
    void followSiblingIndex(int32_t id);

    CSwcCombinationStarter* itsStarter;
};

}  // namespace SWC
