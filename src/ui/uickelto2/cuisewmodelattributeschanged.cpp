/*
 * Supplies the product's two id tables to the shared base: one says how each attribute is
 * compared, the other which ids are observed. The constructor subscribes through the base, and
 * isActive() computes its answer from the parameters on every call, so no result is stored here
 * that could go stale. The single instance is created lazily and registered in a static pointer.
 */
#include "uickelto2/cuisewmodelattributeschanged.h"

#include <iterator>
#include <vector>

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

#include "uicsew/cuicsewmodelattributeschanged.h"
#include "uicsew/sharedmodels.h"

namespace UICKelto2 {

namespace {

using Base = UICSew::CUICSewModelAttributesChanged;
using C = Base::ECompare;

// Each row pairs a parameter id with the way its value is compared; an id without a row is not
// compared through this table.
const std::vector<Base::CRow> kProductRows{{226, C::Bool},   {562, C::Approx},          {319, C::Bool},
                                           {12, C::Approx},  {13, C::Approx},           {34, C::Exact},
                                           {37, C::Exact},   {585, C::UserSettings},    {183, C::Approx},
                                           {334, C::Approx}, {338, C::Approx},          {213, C::Approx},
                                           {128, C::Approx}, {56, C::SecuringStitches}, {520, C::Approx},
                                           {521, C::Approx}, {23, C::PatternRepeat},    {22, C::CombinationRepeat}};

// Holds the 18 row ids plus 214, 102, 292 and 101, which are observed without a row of their own,
// giving 22. A new row's id belongs here too, or its change would not be observed.
const int32_t kProductSubscribed[] = {226, 319, 34,  37,  183, 213, 128, 56,  23,  22,  12,
                                      13,  214, 520, 521, 102, 292, 101, 334, 338, 585, 562};
// The adapter array has kObservedCount slots while observe() is given this table's length, so the
// two must match.
static_assert(std::size(kProductSubscribed) == CUISewModelAttributesChanged::kObservedCount);

}  // namespace

CUISewModelAttributesChanged::CUISewModelAttributesChanged(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    Base::observe(parameters_, kProductSubscribed, adapters_, std::size(kProductSubscribed), this);
}

CUISewModelAttributesChanged::~CUISewModelAttributesChanged() {
    // Passing null with the same ids and adapters undoes the constructor's subscription.
    Base::observe(nullptr, kProductSubscribed, adapters_, std::size(kProductSubscribed), this);
    // The constructor is public, so an object other than the registered one may be destroyed; only
    // the registered one clears the pointer, after which instance() would create another.
    if (instance_ == this) instance_ = nullptr;
}

CUISewModelAttributesChanged* CUISewModelAttributesChanged::instance(UICI::CUIParameters* parameters) {
    if (instance_ == nullptr) instance_ = new CUISewModelAttributesChanged(parameters);
    return instance_;
}

bool CUISewModelAttributesChanged::isActive() { return Base::anyChanged(*parameters_, kProductRows); }

CUISewModelAttributesChanged* getUISewAttributesChangedModel() {
    return CUISewModelAttributesChanged::instance(&UICSew::sharedModelParameters());
}

}  // namespace UICKelto2
