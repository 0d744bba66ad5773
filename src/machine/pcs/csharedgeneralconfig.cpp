/*
 * Describes five general settings to the serialisation context and works out the two spring values
 * anew at each call. Both getters ask publishedValue for their parameter and fall back to the
 * configured member when it gives null, so nothing is cached here.
 */
#include "pcs/csharedgeneralconfig.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "seri/attributes.h"

namespace PCS {

namespace {

constexpr int32_t kSpringRateId = PARI::TQX_PFP_SPRING_RATE;
constexpr int32_t kSpringMinPressureId = PARI::TQX_PFP_SPRING_MIN_PRESSURE;

// The effective value of the last published parameter of the id, or null.
const PARI::CVariant* publishedValue(int32_t id, MMU::CRcPtrConst<PARI::CParameter>& holder) {
    // The reference goes into the caller's holder, so the parameter stays referenced while the
    // caller reads through the returned pointer.
    holder = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (holder.isNull()) return nullptr;
    const PARI::CVariant* value = holder->getValue(PARI::CParameter::TEMP, true);
    // A value that is not numeric is treated like a missing one.
    return value != nullptr && value->isNumeric() ? value : nullptr;
}

}  // namespace

void CSharedGeneralConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Trace", trace_);
    SERI::addAttribute(context, "ResolutionPosEncoder", resolutionPosEncoder_);
    SERI::addAttribute(context, "FeedDogHub", feedDogHub_);
    SERI::addAttribute(context, "SpringF0", springF0_);
    SERI::addAttribute(context, "SpringRate", springRate_);
}

float CSharedGeneralConfig::getSpringF0() const {
    MMU::CRcPtrConst<PARI::CParameter> holder;
    const PARI::CVariant* value = publishedValue(kSpringMinPressureId, holder);
    // Parameter and member are both whole millinewtons: 3000 gives 3.0 N.
    return static_cast<float>(value != nullptr ? value->asLong() : springF0_) / 1000.0f;
}

float CSharedGeneralConfig::getSpringRate() const {
    MMU::CRcPtrConst<PARI::CParameter> holder;
    const PARI::CVariant* value = publishedValue(kSpringRateId, holder);
    return value != nullptr ? value->asFloat() : springRate_;
}

}  // namespace PCS
