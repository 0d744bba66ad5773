#pragma once
// Small readings of parameters that the processor's sources share.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "usp/effectivevalue.h"

namespace USP {

inline bool processorHasValue(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

// Min and max of a range parameter; false without them.
inline bool processorLimits(const MMU::CRcPtr<PARI::CParameter>& parameter, double& lower, double& upper) {
    if (parameter.isNull() || parameter->getMinValue() == nullptr || parameter->getMaxValue() == nullptr) {
        return false;
    }
    lower = parameter->getMinValue()->asDouble();
    upper = parameter->getMaxValue()->asDouble();
    return true;
}

inline double processorValue(const MMU::CRcPtr<PARI::CParameter>& parameter, double fallback = 0.0) {
    const PARI::CVariant* value = effectiveValue(parameter);
    return value != nullptr ? value->asDouble() : fallback;
}

// A copy of the parameter when it exists.
inline void processorCopyInto(PARI::CRwParamSet& set, const MMU::CRcPtr<PARI::CParameter>& parameter) {
    if (!parameter.isNull()) set.addParameter(MMU::CRcPtr<PARI::CParameter>(parameter->clone()));
}

inline MMU::CRcPtr<PARI::CParameter> processorBoolParameter(int32_t id, bool value) {
    MMU::CRcPtr<PARI::CParameter> parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value)));
    parameter->setTempBool(value);
    return parameter;
}

// The upper limit of a range parameter with a value, else 0.
inline double processorUpper(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    return processorHasValue(parameter) && parameter->getMaxValue() != nullptr ? parameter->getMaxValue()->asDouble()
                                                                               : 0.0;
}

inline int32_t processorMicrons(double value) { return static_cast<int32_t>(std::lround(value * 1000.0)); }

inline double processorRound3(double value) { return std::round(value * 1000.0) / 1000.0; }

// Inside a range of the boundary list (start, end, ...) or within the tolerance of one.
inline bool processorInRanges(const std::vector<double>& boundaries, double value, double tolerance) {
    for (size_t i = 0; i + 1 < boundaries.size(); i += 2) {
        const double low = std::min(boundaries[i], boundaries[i + 1]);
        const double high = std::max(boundaries[i], boundaries[i + 1]);
        if (value >= low - tolerance && value <= high + tolerance) return true;
    }
    return false;
}

}  // namespace USP
