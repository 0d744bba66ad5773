#include "ccvi/cmsgccvconditionitemstatechanged.h"

#include <map>
#include <mutex>

#include "ccvi/ccvitrace.h"
#include "ccvi/conditionitems.h"
#include "fatal/assertionfailed.h"

namespace CCVI {

void CMsgCCVConditionItemStateChanged::describeAttributes(SERI::ISerContext& context) {
    addConditionItemAttribute(context, item_, itemName_);
    MSGI::addAttribute(context, "FulFilled", fulfilled_);
    MSGI::addAttribute(context, "NeedsUserConfirmation", needsUserConfirmation_);
}

int32_t CMsgCCVConditionItemStateChanged::getConditionItem() const {
    return item_ != 0 ? item_ : getConditionItemNumber(itemName_);
}

MSGI::Admission CMsgCCVConditionItemStateChanged::admit() {
    const int32_t item = getConditionItem();
    if (item <= 0 || item >= kConditionItemCount) {
        // Only a message from outside can name no item: refused, not delivered.
        trace(TCSI::TL_ERROR, "CMsgCCVConditionItemStateChanged: unknown condition item '" + itemName_ + "' refused");
        return MSGI::Admission::Refuse;
    }
    return getLast(item) == getRetained() ? MSGI::Admission::Withhold : MSGI::Admission::Deliver;
}

bool CMsgCCVConditionItemStateChanged::isItemFulfilled(int32_t item) {
    const std::optional<CItemState> state = getLast(item);
    return !state || state->fulfilled;
}

bool CMsgCCVConditionItemStateChanged::needsUserConfirmation(int32_t item) {
    const std::optional<CItemState> state = getLast(item);
    return state && state->needsUserConfirmation;
}

namespace {

// Observer counts and report allowances of the items.
struct Observation {
    std::mutex lock;
    int32_t observers[kConditionItemCount] = {};
    std::map<int32_t, int32_t> allowances;
};

Observation& observation() {
    static Observation* instance = new Observation();
    return *instance;
}

}  // namespace

void CMsgCCVConditionItemStateChanged::observeItem(int32_t item, bool observed) {
    TQX_CHECK(item >= 0 && item < kConditionItemCount);
    Observation& o = observation();
    std::lock_guard<std::mutex> guard(o.lock);
    if (observed) {
        ++o.observers[item];
    } else {
        TQX_CHECK(o.observers[item] > 0);
        --o.observers[item];
    }
}

bool CMsgCCVConditionItemStateChanged::isItemObserved(int32_t item) {
    TQX_CHECK(item >= 0 && item < kConditionItemCount);
    Observation& o = observation();
    std::lock_guard<std::mutex> guard(o.lock);
    return o.observers[item] > 0;
}

void CMsgCCVConditionItemStateChanged::setReportAllowance(int32_t item, int32_t count) {
    Observation& o = observation();
    std::lock_guard<std::mutex> guard(o.lock);
    o.allowances[item] = count;
}

int32_t CMsgCCVConditionItemStateChanged::getReportAllowance(int32_t item) {
    Observation& o = observation();
    std::lock_guard<std::mutex> guard(o.lock);
    auto it = o.allowances.find(item);
    return it != o.allowances.end() ? it->second : -1;
}

bool CMsgCCVConditionItemStateChanged::takeReportAllowance(int32_t item) {
    Observation& o = observation();
    std::lock_guard<std::mutex> guard(o.lock);
    auto it = o.allowances.find(item);
    if (it == o.allowances.end()) return true;
    if (it->second == 0) return false;
    if (it->second > 0) --it->second;
    return true;
}

}  // namespace CCVI

template class MSGI::TMsgChannel<int32_t, CCVI::CItemState, false>;
