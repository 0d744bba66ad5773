#pragma once
// Publishes horizontal mirroring and refreshes the stitch view.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpMirrorHorizontal : public COutOperation {
public:
    explicit COutOpMirrorHorizontal(ISewingController* controller);
};

}  // namespace SWC
