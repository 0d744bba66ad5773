/*
 * Answers queries for the current TEMP value of a parameter, given its id, as a plain C++ type.
 * The typed readers go through withCurrent, which looks the parameter up, checks that it has a
 * value and hands the variant to a lambda; the lambda tests the kind before it writes the output.
 * currentMinMax does its own lookup, as it needs the parameter's limits and not its value. Nothing
 * is kept between calls.
 */
#include "uicsew/uicsewparameters.h"

#include "mmu/crcptrconst.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace UICSew {

namespace {

// Calls use(value) with the id's current value when it has one.
template <class Use>
bool withCurrent(int32_t id, Use&& use) {
    // value below comes out of this parameter, so the pointer is held until use has returned.
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    // Has to come before parameter is dereferenced, as it also covers an id without a parameter.
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && use(*value);
}

}  // namespace

bool hasCurrentValue(int32_t id) {
    return PARI::parameterHasValue(PARI::CMsgPARParameterChanged::getCurrentParameter(id), PARI::CParameter::TEMP,
                                   true);
}

bool currentString(int32_t id, std::string& value) {
    return withCurrent(id, [&](const PARI::CVariant& v) {
        // Strict on purpose of kind: a number is not turned into text.
        if (!v.isString()) return false;
        value = v.asString();
        return true;
    });
}

bool currentLong(int32_t id, int32_t& value) {
    return withCurrent(id, [&](const PARI::CVariant& v) {
        if (!v.isNumeric() && !v.isBool()) return false;
        value = v.asLong();
        return true;
    });
}

bool currentDouble(int32_t id, double& value) {
    return withCurrent(id, [&](const PARI::CVariant& v) {
        if (!v.isNumeric() && !v.isBool()) return false;
        value = v.asDouble();
        return true;
    });
}

bool currentBool(int32_t id, bool& value) {
    return withCurrent(id, [&](const PARI::CVariant& v) {
        // Numbers count as true when not zero, so 0.5 gives true.
        if (v.isBool())
            value = v.asBool();
        else if (v.isNumeric())
            value = v.asFloat() != 0;
        else
            return false;
        return true;
    });
}

bool currentLongVector(int32_t id, std::vector<int32_t>& values) {
    return withCurrent(id, [&](const PARI::CVariant& v) {
        if (v.isLongVector()) {
            values = v.getLongVector();
        } else if (v.isDoubleVector()) {
            // Cleared only once the kind is known, so a failed call keeps the caller's old
            // contents.
            values.clear();
            for (double d : v.getDoubleVector()) values.push_back(PARI::CVariant::truncateToLong(d));
        } else {
            return false;
        }
        return true;
    });
}

bool currentDoubleVector(int32_t id, std::vector<double>& values) {
    return withCurrent(id, [&](const PARI::CVariant& v) {
        if (v.isDoubleVector()) {
            values = v.getDoubleVector();
        } else if (v.isLongVector()) {
            // Each int32_t fits a double exactly.
            values.assign(v.getLongVector().begin(), v.getLongVector().end());
        } else {
            return false;
        }
        return true;
    });
}

bool currentMinMax(int32_t id, double& minimum, double& maximum) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* low = parameter->getMinValue();
    const PARI::CVariant* high = parameter->getMaxValue();
    // Both limits are checked before either output is written. Unlike the value readers, this one
    // refuses bools.
    if (low == nullptr || high == nullptr || !low->isNumeric() || !high->isNumeric()) return false;
    minimum = low->asDouble();
    maximum = high->asDouble();
    return true;
}

}  // namespace UICSew
