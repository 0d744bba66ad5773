#pragma once
// The last published values of parameters as the sewing pictures read them: each answers
// false, leaving the output alone, when the parameter has no current value of that kind.
#include <cstdint>
#include <vector>

namespace UICSew {

bool currentLong(int32_t id, int32_t& value);
bool currentDouble(int32_t id, double& value);
// A number or a bool.
bool currentBool(int32_t id, bool& value);
bool currentLongVector(int32_t id, std::vector<int32_t>& values);
bool currentDoubleVector(int32_t id, std::vector<double>& values);
// The range of the current parameter, when it has both a minimum and a maximum.
bool currentMinMax(int32_t id, double& minimum, double& maximum);

}  // namespace UICSew
