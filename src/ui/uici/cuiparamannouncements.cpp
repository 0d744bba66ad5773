/*
 * Keeps one observer object per followed number, attached to that number's announcement adapter in
 * the cache. Creating the object starts the observation and destroying it ends it, so following
 * and leaving only edit the list. A change notice makes the object read the adapter's parameter
 * and pass it to the handler.
 */
#include "uici/cuiparamannouncements.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uif/cuifmodelcb.h"

namespace UICI {

// One number's announcement adapter, observed for the handler.
class CUIParamAnnouncements::CFollowed : public UIF::CUIFModelCB {
public:
    CFollowed(CUIParamAnnouncements* owner, int32_t number) : owner_(owner), number_(number) {
        // A newly made adapter is filled with the current parameter before it is returned here, so
        // that first fill does not reach the handler.
        UIF::exchangeObserved(adapter_, owner->parameters_->announcementAdapter(number), this);
    }
    ~CFollowed() override { UIF::exchangeObserved(adapter_, static_cast<CUIParamAdapter*>(nullptr), this); }
    void modelChanged() override {
        const MMU::CRcPtrConst<PARI::CParameter> parameter = adapter_->parameter();
        if (!parameter.isNull()) owner_->handler_(parameter);
    }
    int32_t number() const { return number_; }

private:
    CUIParamAnnouncements* owner_;
    int32_t number_;
    CUIParamAdapter* adapter_ = nullptr;
};

// own_ is declared before parameters_ and so is ready when its pointer is taken. A given cache is
// only borrowed and must exist whenever follow() is called.
CUIParamAnnouncements::CUIParamAnnouncements(CUIParameters* parameters, Handler handler)
    : own_(parameters == nullptr ? std::make_unique<CUIParameters>() : nullptr),
      parameters_(parameters != nullptr ? parameters : own_.get()),
      handler_(std::move(handler)) {
    // An empty function would otherwise throw only at the first announcement.
    TQX_CHECK(handler_ != nullptr);
}

CUIParamAnnouncements::~CUIParamAnnouncements() { leaveAll(); }

void CUIParamAnnouncements::follow(int32_t number) {
    if (!follows(number)) followed_.push_back(std::make_unique<CFollowed>(this, number));
}

void CUIParamAnnouncements::leave(int32_t number) {
    std::erase_if(followed_, [number](const std::unique_ptr<CFollowed>& f) { return f->number() == number; });
}

void CUIParamAnnouncements::leaveAll() { followed_.clear(); }

bool CUIParamAnnouncements::follows(int32_t number) const {
    return std::any_of(followed_.begin(), followed_.end(),
                       [number](const std::unique_ptr<CFollowed>& f) { return f->number() == number; });
}

}  // namespace UICI
