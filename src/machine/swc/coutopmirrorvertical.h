#pragma once
// Publishes vertical mirroring and restarts the mirrored element.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpMirrorVertical : public COutOperation {
public:
    explicit COutOpMirrorVertical(ISewingController* controller);

    void onCLChangeValue(int32_t id) override;
};

}  // namespace SWC
