#pragma once
// The stored top of a strategy tree; subtrees are taken from it by name.
#include <string>

#include "iopi/cstepperrampstrategywithchildren.h"

namespace IOPI {

class CStepperRampStrategyRoot : public CStepperRampStrategyWithChildren {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyRoot";
    const char* getClassName() override { return kClassName; }

    // Empties the children and reads the root from the file in the working
    // directory ("V:"); true when the input stayed good and the tree is usable.
    bool loadFromFile(const std::string& fileName);
};

}  // namespace IOPI
