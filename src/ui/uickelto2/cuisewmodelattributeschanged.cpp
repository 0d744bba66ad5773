#include "uickelto2/cuisewmodelattributeschanged.h"

#include <vector>

#include "uicsew/cuicsewmodelattributeschanged.h"

namespace UICKelto2 {

namespace {

using Base = UICSew::CUICSewModelAttributesChanged;
using C = Base::ECompare;

const std::vector<Base::CRow> kProductRows{{226, C::Bool},   {562, C::Approx},          {319, C::Bool},
                                           {12, C::Approx},  {13, C::Approx},           {34, C::Exact},
                                           {37, C::Exact},   {585, C::UserSettings},    {183, C::Approx},
                                           {334, C::Approx}, {338, C::Approx},          {213, C::Approx},
                                           {128, C::Approx}, {56, C::SecuringStitches}, {520, C::Approx},
                                           {521, C::Approx}, {23, C::PatternRepeat},    {22, C::CombinationRepeat}};

const int32_t kProductSubscribed[] = {226, 319, 34,  37,  183, 213, 128, 56,  23,  22,  12,
                                      13,  214, 520, 521, 102, 292, 101, 334, 338, 585, 562};

}  // namespace

CUISewModelAttributesChanged::CUISewModelAttributesChanged() {
    for (int32_t id : kProductSubscribed) subscribe(id);
}

CUISewModelAttributesChanged::~CUISewModelAttributesChanged() {
    if (instance_ == this) instance_ = nullptr;
}

CUISewModelAttributesChanged* CUISewModelAttributesChanged::getUISewAttributesChangedModel() {
    if (instance_ == nullptr) instance_ = new CUISewModelAttributesChanged();
    return instance_;
}

bool CUISewModelAttributesChanged::isActive() { return Base::anyChanged(kProductRows); }

void CUISewModelAttributesChanged::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) { notifyObservers(); }

}  // namespace UICKelto2
