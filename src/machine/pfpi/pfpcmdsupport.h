#pragma once
// Target resolution of the presser-foot commands that name a variable.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace PFPI {

// The session variable named exactly by text, else the number that text starts
// with (read with the scanf conversion, "%d" or "%f"); with neither, the record
// "Position-Variable: <text> not defined!" and false.
bool resolvePosition(CMDI::ICmd& command, const std::string& text, bool integer, double& value);

// The value truncated toward zero, saturated to 32 bits.
int32_t truncatedSteps(double value);

}  // namespace PFPI
