#include "pari/parcmdsupport.h"

#include <cmath>
#include <limits>
#include <vector>

#include "pari/cparameter.h"
#include "pari/cparaminfo.h"
#include "seri/attributes.h"

namespace PARI {

int32_t findParamId(const std::string& name) { return CParamInfo::getId(name.c_str()); }

const char* paramNameOf(int32_t id) {
    return id >= 1 && id < CParamInfo::PARAM_ID_LIMIT ? CParamInfo::getName(static_cast<uint16_t>(id)) : "UNDEF";
}

uint32_t paramTypeOf(int32_t id) {
    return id >= 1 && id < CParamInfo::PARAM_ID_LIMIT ? CParamInfo::getType(static_cast<uint16_t>(id)) : 0;
}

bool isNumericType(uint32_t type) {
    return type == CVariant::TYPE_BOOL || type == CVariant::TYPE_LONG || type == CVariant::TYPE_FLOAT;
}

int32_t saturateToLong(double x) {
    if (std::isnan(x)) return 0;
    const double cut = std::trunc(x);
    if (cut >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (cut <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(cut);
}

CVariant* numberToVariant(double x, uint32_t type) {
    switch (type) {
        case CVariant::TYPE_BOOL:
            return new CVariant(saturateToLong(x) != 0);
        case CVariant::TYPE_LONG:
            return new CVariant(saturateToLong(x));
        case CVariant::TYPE_FLOAT:
            return new CVariant(static_cast<float>(x));
        default:
            return nullptr;
    }
}

bool variantToNumber(const CVariant* value, double& x) {
    if (value == nullptr || !(value->isBool() || value->isLong() || value->isFloat())) return false;
    x = value->asDouble();
    return true;
}

bool parseParamNameAndLayer(const std::string& text, int32_t& id, int32_t& layer) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find("::"); at != std::string::npos; at = text.find("::", start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    if (start < text.size()) parts.push_back(text.substr(start));
    id = parts.empty() ? -1 : findParamId(parts[0]);
    layer = CParameter::TEMP;
    if (parts.size() == 2) {
        if (parts[1] == "DEFAULT") layer = CParameter::DEFAULT;
        if (parts[1] == "USER") layer = CParameter::USER;
    }
    return id != -1;
}

bool holdsValue(const MMU::CRcPtrConst<CParameter>& published, const CVariant* expected) {
    if (published.isNull()) return expected == nullptr;
    const CVariant* value = published->getValue(CParameter::TEMP, true);
    if (expected != nullptr) return value != nullptr && CVariant::equals(value, expected);
    return value == nullptr || value->isNull();
}

void writeShowingExample(int32_t id, std::string& name, CVariantPtr* value, const std::function<void()>& write) {
    const std::string keptName = name;
    const CVariantPtr keptValue = value != nullptr ? *value : CVariantPtr();
    name = paramNameOf(id == -1 ? kExampleParamId : id);
    if (id == -1 && value != nullptr && value->isNull()) *value = new CVariant(kExampleParamValue);
    write();
    name = keptName;
    if (value != nullptr) *value = keptValue.get();
}

bool rangeContains(const std::vector<double>& bounds, double value, double tolerance) {
    size_t passed = 0;
    bool onBound = false;
    for (double bound : bounds) {
        if (std::fabs(value - bound) < tolerance) return true;
        if (bound > value) break;
        ++passed;
        onBound = bound == value;
    }
    return passed % 2 == 1 || onBound;
}

void addVariantAttribute(SERI::ISerContext& context, const char* name, CVariantPtr& value) {
    CVariant::CStreamer streamer(&value);
    SERI::addComplexAttribute(context, name, &streamer);
}

}  // namespace PARI
