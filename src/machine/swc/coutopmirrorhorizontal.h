#pragma once
// Publishes horizontal mirroring and brings the stitch view up to date.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpMirrorHorizontal : public COutOperation {
public:
    explicit COutOpMirrorHorizontal(ISewingController* controller);

    void onCLChangeValue(int32_t id) override;

private:
    void republishOffsetX();
};

}  // namespace SWC
