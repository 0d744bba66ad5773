#pragma once
// Publishes the tool recommendations and lists.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpSewingToolNotification : public COutOperation {
public:
    explicit COutOpSewingToolNotification(ISewingController* controller);
};

}  // namespace SWC
