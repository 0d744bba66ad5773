/*
 * Tells whether a sewing attribute differs from its default. isActive computes the answer anew at
 * each call: anyChanged walks kRows and stops at the first row for which changed finds a
 * difference under that row's way of comparing. The constructor puts this object as observer on
 * the adapters of kSubscribed and the destructor takes it off again. instance keeps one shared
 * object, made on first use.
 */
#include "uicsew/cuicsewmodelattributeschanged.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "fatal/assertionfailed.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSew {

namespace {

using C = CUICSewModelAttributesChanged::ECompare;
using ParameterConstPtr = MMU::CRcPtrConst<PARI::CParameter>;

constexpr int32_t kUserSettings = 585;
constexpr int32_t kRegulatorFreeHand = 5;
constexpr int32_t kRegulatorDqpSewing = 6;
constexpr float kPressureTolerance = 5.0f;

// Pairs a parameter id with its way of comparing. An id added here also belongs in kSubscribed,
// with kObservedCount raised to match, or this object does not observe it.
const std::vector<CUICSewModelAttributesChanged::CRow> kRows{{67, C::Approx},
                                                             {525, C::Text},
                                                             {534, C::Text},
                                                             {226, C::Bool},
                                                             {562, C::Approx},
                                                             {319, C::Bool},
                                                             {12, C::Approx},
                                                             {13, C::Approx},
                                                             {160, C::PresserPressure},
                                                             {65, C::Approx},
                                                             {14, C::Approx},
                                                             {34, C::Exact},
                                                             {37, C::Exact},
                                                             {kUserSettings, C::UserSettings},
                                                             {183, C::Approx},
                                                             {213, C::Approx},
                                                             {128, C::Approx},
                                                             {56, C::SecuringStitches},
                                                             {520, C::Approx},
                                                             {521, C::Approx},
                                                             {214, C::Approx},
                                                             {23, C::PatternRepeat},
                                                             {22, C::CombinationRepeat}};

// Covers the 23 ids of kRows and three that have no row: 102, 292 and 101.
const int32_t kSubscribed[] = {67, 525, 226, 319, 534, 65,  34,  37,  183, 213, 14,  128, 56,
                               23, 22,  160, 12,  13,  214, 520, 521, 102, 292, 101, 585, 562};
// observe walks kSubscribed and adapters_ with one count, so their lengths must not drift apart.
static_assert(std::size(kSubscribed) == CUICSewModelAttributesChanged::kObservedCount);

// The current value of a published parameter; none without one.
const PARI::CVariant* attributeCurrent(const ParameterConstPtr& parameter) {
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

const PARI::CVariant* attributeDefault(const ParameterConstPtr& parameter) {
    // Needs a parameter that is not null: changed calls this after attributeCurrent has returned a
    // value, which rules a null one out.
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::DEFAULT, false);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

// The combination mode flag: none when it has no value.
std::optional<bool> attributeCombinationMode(const UICI::CUIParameters& parameters) {
    const ParameterConstPtr mode = parameters.currentParameter(CUICSewModelAttributesChanged::kModeIsCombination);
    const PARI::CVariant* value = attributeCurrent(mode);
    // Unknown is kept apart from false, so that without a mode neither the pattern repeat nor the
    // combination repeat counts as changed.
    if (value == nullptr) return std::nullopt;
    return value->asBool();
}

std::string attributeText(const PARI::CVariant* value) {
    if (value->isString()) return value->asString();
    std::string text;
    value->toString(text);
    return text;
}

bool attributeApproxDiffer(float a, float b) {
    // Differences below 0.0001 are cut away: 2.5 against 2.50005 scales to about 0.5 and truncates
    // to 0, so they are equal; 2.5 against 2.6 scales to about 1000 and differs.
    const double scaled = std::fabs(static_cast<double>(a) - static_cast<double>(b)) * 10000.0;
    return std::trunc(scaled) != 0.0;
}

}  // namespace

CUICSewModelAttributesChanged::CUICSewModelAttributesChanged(UICI::CUIParameters* parameters)
    : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    observe(parameters_, kSubscribed, adapters_, std::size(kSubscribed), this);
}

CUICSewModelAttributesChanged::~CUICSewModelAttributesChanged() {
    // With null parameters observe exchanges each adapter for none, so that this object does not
    // stay registered as observer after its end.
    observe(nullptr, kSubscribed, adapters_, std::size(kSubscribed), this);
    // Lets a later instance call build a fresh object; an object other than the shared one leaves
    // the pointer alone.
    if (instance_ == this) instance_ = nullptr;
}

CUICSewModelAttributesChanged* CUICSewModelAttributesChanged::instance(UICI::CUIParameters* parameters) {
    // The parameters matter when the object is made; while it exists, later calls get it whatever
    // they pass.
    if (instance_ == nullptr) instance_ = new CUICSewModelAttributesChanged(parameters);
    return instance_;
}

void CUICSewModelAttributesChanged::observe(UICI::CUIParameters* parameters, const int32_t* ids,
                                            UICI::CUIParamAdapter** adapters, size_t count,
                                            UIF::CUIFModelCB* observer) {
    for (size_t i = 0; i < count; ++i)
        UIF::exchangeObserved(adapters[i], parameters ? parameters->adapter(ids[i]) : nullptr, observer);
}

bool CUICSewModelAttributesChanged::isActive() { return anyChanged(*parameters_, kRows); }

bool CUICSewModelAttributesChanged::anyChanged(const UICI::CUIParameters& parameters, const std::vector<CRow>& rows) {
    for (const CRow& row : rows)
        if (changed(parameters, row)) return true;
    return false;
}

bool CUICSewModelAttributesChanged::changed(const UICI::CUIParameters& parameters, const CRow& row) {
    const ParameterConstPtr parameter = parameters.currentParameter(row.id);
    const PARI::CVariant* current = attributeCurrent(parameter);
    // A parameter with no current value counts as unchanged, as does one with no default below.
    if (current == nullptr) return false;
    // Decided before the default is looked up, as this row compares with none: it counts when the
    // value is true and the mode is known and not combination.
    if (row.compare == C::UserSettings) {
        const std::optional<bool> mode = attributeCombinationMode(parameters);
        return mode.has_value() && current->asBool() && !*mode;
    }
    const PARI::CVariant* standard = attributeDefault(parameter);
    if (standard == nullptr) return false;
    switch (row.compare) {
        case C::Approx:
            return attributeApproxDiffer(current->asFloat(), standard->asFloat());
        case C::Exact:
            // Unlike Approx, even a difference below 0.0001 counts.
            return current->asFloat() != standard->asFloat();
        case C::Bool:
            return current->asBool() != standard->asBool();
        case C::Text:
            return attributeText(current) != attributeText(standard);
        case C::PresserPressure:
            // With a receiver for this id on the change channel, any difference counts. Without
            // one it must exceed 5: for a default of 50, values from 45 to 55 are unchanged and 56
            // is changed.
            if (PARI::CMsgPARChangeParameter::channel().getReceiverCount(row.id) > 0)
                return current->asFloat() != standard->asFloat();
            return current->asFloat() > standard->asFloat() + kPressureTolerance ||
                   current->asFloat() < standard->asFloat() - kPressureTolerance;
        case C::SecuringStitches: {
            const auto modes = MACI::CMsgMACSystemModeChanged::getLast();
            // In these two regulator modes the securing stitches count as unchanged whatever their
            // value. With no last mode message, modes is empty and the values are compared.
            if (modes && (modes->second == kRegulatorFreeHand || modes->second == kRegulatorDqpSewing)) return false;
            return current->asFloat() != standard->asFloat();
        }
        case C::PatternRepeat: {
            const std::optional<bool> mode = attributeCombinationMode(parameters);
            // The two repeats exclude each other: with the mode flag false, a pattern repeat of 3
            // against a default of 1 counts, while a differing combination repeat does not until
            // the flag is true.
            return mode.has_value() && !*mode && current->asFloat() != standard->asFloat();
        }
        case C::CombinationRepeat: {
            const std::optional<bool> mode = attributeCombinationMode(parameters);
            return mode.has_value() && *mode && current->asFloat() != standard->asFloat();
        }
        case C::UserSettings:
            break;
    }
    return false;
}

}  // namespace UICSew
