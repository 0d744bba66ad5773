#include "ccvi/cmsgccvconditionitemstatechanged.h"

#include <map>
#include <mutex>

#include "ccvi/conditionitems.h"
#include "ccvi/ccvitrace.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/csimpleoptionalattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace CCVI {

TQX_MSGI_DEFINE_POOL(CMsgCCVConditionItemStateChanged, 30, "ccvi\\defaultconfig\\cmsgccvconditionitemstatechanged")

CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChanged(int32_t item, bool fulfilled,
                                                                   bool needsUserConfirmation)
    : item_(item), fulfilled_(fulfilled), needsUserConfirmation_(needsUserConfirmation) {}

void CMsgCCVConditionItemStateChanged::describeAttributes(SERI::ISerContext& context) {
    // Written with the name of the item number; read into the name.
    if (item_ != 0) itemName_ = CCVI::getConditionItemName(item_);
    SERI::CSimpleAttribute<std::string> itemAttribute("ConditionItemName", &itemName_, true);
    context.addSimpleAttribute(itemAttribute);
    SERI::CSimpleAttribute<bool> fulfilledAttribute("FulFilled", &fulfilled_, true);
    context.addSimpleAttribute(fulfilledAttribute);
    SERI::CSimpleAttribute<bool> needsUserConfirmationAttribute("NeedsUserConfirmation", &needsUserConfirmation_, true);
    context.addSimpleAttribute(needsUserConfirmationAttribute);
}

int32_t CMsgCCVConditionItemStateChanged::getConditionItem() const {
    return item_ != 0 ? item_ : getConditionItemNumber(itemName_);
}

void CMsgCCVConditionItemStateChanged::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgCCVConditionItemStateChangedReceiver*>(receiver)->onMsgCCVConditionItemStateChanged(this);
}

MSGI::IMsgChannel& CMsgCCVConditionItemStateChanged::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgCCVConditionItemStateChanged");
    return *channel;
}

MSGI::IMsgChannel* CMsgCCVConditionItemStateChanged::getChannel() { return &channel(); }

MSGI::IMessage* CMsgCCVConditionItemStateChanged::creator(bool pooled) { return create(pooled); }

void CMsgCCVConditionItemStateChanged::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgCCVConditionItemStateChanged",
                                                  &CMsgCCVConditionItemStateChanged::creator);
}

uint32_t CMsgCCVConditionItemStateChanged::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgCCVConditionItemStateChanged::getSenderCount() { return channel().getSenderCount(); }

CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::CMsgCCVConditionItemStateChangedSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(int32_t item, bool fulfilled,
                                                                                        bool needsUserConfirmation) {
    return MSGI::IMsgSender::send(new CMsgCCVConditionItemStateChanged(item, fulfilled, needsUserConfirmation));
}

CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver::CMsgCCVConditionItemStateChangedReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {

struct ItemState {
    bool fulfilled;
    bool needsUserConfirmation;
};

// The cache of item states, observer counts and report allowances.
struct Cache {
    std::mutex lock;
    std::map<int32_t, ItemState> states;
    int32_t observers[kConditionItemCount] = {};
    std::map<int32_t, int32_t> allowances;
};

Cache& cache() {
    static Cache* instance = new Cache();
    return *instance;
}

}  // namespace

bool CMsgCCVConditionItemStateChanged::deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) {
    const int32_t item = getConditionItem();
    if (item <= 0 || item >= kConditionItemCount) {
        // Only a message from outside can name no item: refused, not delivered.
        traceCcvi("CMsgCCVConditionItemStateChanged: unknown condition item '" + itemName_ + "' refused");
        return false;
    }
    {
        Cache& c = cache();
        std::lock_guard<std::mutex> guard(c.lock);
        auto it = c.states.find(item);
        if (it != c.states.end() && it->second.fulfilled == fulfilled_ &&
            it->second.needsUserConfirmation == needsUserConfirmation_) {
            return true;  // unchanged: dropped silently
        }
        c.states[item] = ItemState{fulfilled_, needsUserConfirmation_};
    }
    return MSGI::IMessage::deliver(list, target);
}

bool CMsgCCVConditionItemStateChanged::isItemFulfilled(int32_t item) {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.states.find(item);
    return it == c.states.end() || it->second.fulfilled;
}

bool CMsgCCVConditionItemStateChanged::needsUserConfirmation(int32_t item) {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.states.find(item);
    return it != c.states.end() && it->second.needsUserConfirmation;
}

void CMsgCCVConditionItemStateChanged::observeItem(int32_t item, bool observed) {
    TQX_CHECK(item >= 0 && item < kConditionItemCount);
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    if (observed) {
        ++c.observers[item];
    } else {
        TQX_CHECK(c.observers[item] > 0);
        --c.observers[item];
    }
}

bool CMsgCCVConditionItemStateChanged::isItemObserved(int32_t item) {
    TQX_CHECK(item >= 0 && item < kConditionItemCount);
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.observers[item] > 0;
}

void CMsgCCVConditionItemStateChanged::setReportAllowance(int32_t item, int32_t count) {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    c.allowances[item] = count;
}

int32_t CMsgCCVConditionItemStateChanged::getReportAllowance(int32_t item) {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.allowances.find(item);
    return it != c.allowances.end() ? it->second : -1;
}

bool CMsgCCVConditionItemStateChanged::takeReportAllowance(int32_t item) {
    Cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.allowances.find(item);
    if (it == c.allowances.end()) return true;
    if (it->second == 0) return false;
    if (it->second > 0) --it->second;
    return true;
}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgCCVConditionItemStateChanged::channel();
}  // namespace

}  // namespace CCVI
