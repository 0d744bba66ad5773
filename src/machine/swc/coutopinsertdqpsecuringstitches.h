#pragma once
// Follows securing by the stitch regulator: the sewing worker is told and
// // goes silent while it lasts.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpInsertDQPSecuringStitches : public COutOperation {
public:
    explicit COutOpInsertDQPSecuringStitches(ISewingController* controller);

    void onCLChangeValue(int32_t id) override;
    void onCLEnterScope(int32_t id) override;
    void onCLExitScope(int32_t id) override;

private:
    void applySecuring();
};

}  // namespace SWC
