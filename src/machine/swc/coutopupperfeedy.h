#pragma once
// Publishes the pattern's upper feed settings and brings the stitch view up to
// // date.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpUpperFeedY : public COutOperation {
public:
    explicit COutOpUpperFeedY(ISewingController* controller);

    void onCLChangeRange(int32_t id) override;
    void onCLChangeScope(int32_t id) override;
    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
};

}  // namespace SWC
