#pragma once
// Publishes the element indexes and titles.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpElementIndex : public COutOperation {
public:
    explicit COutOpElementIndex(ISewingController* controller);
};

}  // namespace SWC
