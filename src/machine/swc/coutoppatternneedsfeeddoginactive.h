#pragma once
// Asks for the feed dog the pattern needs.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPatternNeedsFeedDogInactive : public COutOperation {
public:
    explicit COutOpPatternNeedsFeedDogInactive(ISewingController* controller);
};

}  // namespace SWC
