/*
 * Keeps the list of violated machine conditions current from typed messages and bus messages, and
 * answers the user's decision about them. Reports and thread exceptions go through update, which
 * adds or removes an entry and tells the observers. The two actions lead to cancel and confirm,
 * which send a message per item and then settle the upper thread. The list holds one reference to
 * each entry, and the actions and the confirmation model point back here without one. create must
 * run first, and its reference to the object itself is given back in terminateChildren.
 */
#include "uicutil/cuimodelviolatedconditions.h"

#include <algorithm>

#include "ccvi/conditionitems.h"
#include "fatal/assertionfailed.h"
#include "msbi/cmsgexception.h"

namespace UICUtil {

namespace {
using CCVI::CMsgCCVConditionItemStateChanged;
// Never listed: the embroidery checks report them without the user's part.
bool neverListed(int32_t item) { return item == 4 || item == 9; }
constexpr uint32_t kExceptionBusType = 1;
constexpr uint32_t kNewCombinationType = 24;
constexpr int32_t kThreadBreak = 19;
constexpr int32_t kThreadRunOut = 20;

// A new word starts at a capital after a small letter, and at the last capital of a run of
// capitals that a small letter follows; capitalised words after the first are written small.
std::string wordsOf(const std::string& name) {
    // "CNSReady" becomes "CNS ready": the R starts a word because a small letter follows it. A
    // digit is neither capital nor small, so "Hoop2Left" stays one word.
    std::string words;
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool starts = i > 0 && upper(c) &&
                            (lower(name[i - 1]) || (upper(name[i - 1]) && i + 1 < name.size() && lower(name[i + 1])));
        if (starts) words += ' ';
        // A capital followed by another capital belongs to an abbreviation and keeps its size, so
        // "ModeCNS" gives "Mode CNS".
        const bool capitalised = upper(c) && (i + 1 >= name.size() || !upper(name[i + 1]));
        words += starts && capitalised ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return words;
}

// The first letter small unless it begins a run of capitals ("CNS").
std::string lowerFirst(std::string words) {
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z' && (words.size() < 2 || words[1] < 'A' || words[1] > 'Z'))
        words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return words;
}

// A part's position the user sets is told as what to do: "PresserFootLowered" reads "Lower the
// presser foot"; a part that gets ready as the wait for it: "EmbroideryModuleReadyForCommand"
// reads "Wait for the embroidery module to be ready for command"; every other name reads as its
// words.
std::string labelOf(const std::string& name) {
    // The 5 skips "Ready" itself: "EmbroideryModuleReadyForCommand" leaves "ForCommand" as the
    // rest.
    const size_t ready = name.find("Ready");
    const std::string rest = ready == std::string::npos ? std::string() : name.substr(ready + 5);
    // Something must stand before "Ready" to be waited for, and only nothing or "For..." may
    // follow it. "ReadyToSew" or "HoopReadyState" falls through to the endings below.
    if (ready != std::string::npos && ready > 0 && (rest.empty() || rest.compare(0, 3, "For") == 0))
        return "Wait for the " + lowerFirst(wordsOf(name.substr(0, ready))) + " to be ready" +
               (rest.empty() ? std::string() : " " + lowerFirst(wordsOf(rest)));
    for (const auto& [ending, verb] : {std::pair<const char*, const char*>{"Raised", "Raise the "},
                                       std::pair<const char*, const char*>{"Lowered", "Lower the "}}) {
        const std::string end(ending);
        // The name must be longer than the ending, or there would be no part to name: "Raised"
        // alone stays "Raised", while "FeedDogRaised" gives "Raise the feed dog".
        if (name.size() <= end.size() || name.compare(name.size() - end.size(), end.size(), end) != 0) continue;
        return verb + lowerFirst(wordsOf(name.substr(0, name.size() - end.size())));
    }
    return wordsOf(name);
}

// The retained text provider of a slot, made on first use.
UIF::IUIFTextProvider* madeOnce(UIF::CUIFSimpleTextProvider*& slot, const std::string& text) {
    // The slot is passed by reference so that the new provider stays in the condition. The
    // reference taken here is the one its destructor releases.
    if (slot == nullptr) {
        slot = new UIF::CUIFSimpleTextProvider(text.c_str(), false);
        slot->retain();
    }
    return slot;
}
}  // namespace

// An item without a name gets empty texts. The label is built from the shortened name, and neither
// text changes afterwards, so a provider made late still shows the right one.
CUIModelViolatedConditions::CCondition::CCondition(int32_t item) : item_(item) {
    const char* name = CCVI::getConditionItemName(item);
    name_ = std::string(name != nullptr ? name : "").substr(0, kNameLength);
    words_ = labelOf(name_);
}

CUIModelViolatedConditions::CCondition::~CCondition() {
    if (text_ != nullptr) text_->release();
    if (label_ != nullptr) label_->release();
}

UIF::IUIFTextProvider* CUIModelViolatedConditions::CCondition::labelText() { return madeOnce(label_, words_); }

UIF::IUIFTextProvider* CUIModelViolatedConditions::CCondition::textProvider() { return madeOnce(text_, name_); }

CUIModelViolatedConditions::CModelNeedsUserConfirmation::CModelNeedsUserConfirmation(CUIModelViolatedConditions* model)
    : model_(model) {
    TQX_CHECK(model != nullptr);
}

// Worked out from the list on each call, so a change of the list needs only a notification, with
// no stored value to refresh.
float CUIModelViolatedConditions::CModelNeedsUserConfirmation::value() {
    return model_->needsConfirmation() ? 1.0f : 0.0f;
}

CUIModelViolatedConditions::CActionConfirmCancel::CActionConfirmCancel(CUIModelViolatedConditions* model)
    : model_(model) {
    TQX_CHECK(model != nullptr);
}

void CUIModelViolatedConditions::CActionConfirmCancel::performWithValue(float) { model_->cancel(); }

CUIModelViolatedConditions::CActionConfirmOK::CActionConfirmOK(CUIModelViolatedConditions* model) : model_(model) {
    TQX_CHECK(model != nullptr);
}

void CUIModelViolatedConditions::CActionConfirmOK::performWithValue(float) { model_->confirm(); }

CUIModelViolatedConditions::CUIModelViolatedConditions(OMThread* thread)
    : IUIReactiveAndMsgHandler(thread, "CUIModelViolatedConditions") {}

// The pointers are still null when create never ran, and the list is already empty after
// terminateChildren.
CUIModelViolatedConditions::~CUIModelViolatedConditions() {
    for (CCondition* condition : conditions_) condition->release();
    if (cancel_ != nullptr) cancel_->release();
    if (ok_ != nullptr) ok_->release();
    if (needsConfirmation_ != nullptr) needsConfirmation_->release();
}

// The model holds a reference to itself until terminateChildren, so it does not depend on
// observers to stay alive.
bool CUIModelViolatedConditions::create() {
    retain();
    ok_ = new CActionConfirmOK(this);
    ok_->retain();
    cancel_ = new CActionConfirmCancel(this);
    cancel_->retain();
    needsConfirmation_ = new CModelNeedsUserConfirmation(this);
    needsConfirmation_->retain();
    return true;
}

void CUIModelViolatedConditions::terminateChildren() {
    IUIReactiveAndMsgHandler::terminateChildren();
    clear();
    // Set before the release, because destroyIfUnreferenced does nothing until then. The release
    // comes last, as the object may be gone after it.
    ending_ = true;
    if (refCount() > 0) release();
}

// Until termination a count that falls to zero, for instance when a window lets go of the model,
// does not destroy it.
void CUIModelViolatedConditions::destroyIfUnreferenced() {
    if (!ending_) CUIFValueModel::destroyIfUnreferenced();
}

UIF::CUIFPresentationModel* CUIModelViolatedConditions::modelForValue(float value) {
    // Values count from 1 and are cut to whole numbers: 1.9 gives index 0, 0.5 gives -1 and so
    // null. With two entries, 3 gives index 2, also null.
    const int32_t index = static_cast<int32_t>(value) - 1;
    if (index < 0 || index >= static_cast<int32_t>(conditions_.size())) return nullptr;
    return conditions_[static_cast<size_t>(index)];
}

void CUIModelViolatedConditions::onInitialize(UICI::CUIConfirmationTokenRef) {
    enable(kExceptionBusType, true);
    enable(kNewCombinationType, true);
}

void CUIModelViolatedConditions::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

void CUIModelViolatedConditions::onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated& message) {
    const int32_t item = message.getConditionItem();
    // A report handled after the item was fulfilled is dropped, otherwise a condition already put
    // right would be listed.
    if (CMsgCCVConditionItemStateChanged::isItemFulfilled(item)) return;
    update(item, false);
}

void CUIModelViolatedConditions::onMsgCCVConditionItemStateChanged(const CMsgCCVConditionItemStateChanged& message) {
    // A change to unfulfilled adds nothing here; entries come from violation reports and thread
    // exceptions.
    if (message.getFulFilled()) update(message.getConditionItem(), true);
}

void CUIModelViolatedConditions::onMsgException(const MSBI::CMsgException& message) {
    // Both cases list the item without asking isItemFulfilled, since the exception itself is the
    // evidence. Only the upper thread's state is also sent out as unfulfilled, which
    // settleUpperThread later reverses.
    if (message.getExceptionType() == kThreadBreak) {
        update(kUpperThreadInserted, false);
        CMsgCCVConditionItemStateChangedSender::send(kUpperThreadInserted, false, false);
    } else if (message.getExceptionType() == kThreadRunOut) {
        update(kLowerThreadInserted, false);
    }
}

void CUIModelViolatedConditions::onMsgSewLoadNewCombination(const MSBI::CMsgSewLoadNewCombination&) {
    // Only cancel sets the flag, so the monitor is switched back on once, by the first combination
    // loaded after it.
    if (!feedDogOff_) return;
    feedDogOff_ = false;
    sendBool(kFeedDogMonitor, true);
}

// Adding a listed item or removing an unlisted one leaves the list as it is, which keeps each item
// single. The observers are told in every case.
void CUIModelViolatedConditions::update(int32_t item, bool remove) {
    auto found = std::find_if(conditions_.begin(), conditions_.end(),
                              [item](const CCondition* condition) { return condition->item() == item; });
    if (found != conditions_.end()) {
        if (remove) {
            // The pointer is copied first because erase invalidates the iterator, and the entry
            // leaves the list before its reference is given up.
            CCondition* condition = *found;
            conditions_.erase(found);
            condition->release();
        }
    } else if (!remove && !neverListed(item)) {
        auto* condition = new CCondition(item);
        condition->retain();
        conditions_.push_back(condition);
    }
    // Null until create has run.
    if (needsConfirmation_ != nullptr) needsConfirmation_->notifyObservers();
    notifyObservers();
}

bool CUIModelViolatedConditions::needsConfirmation() const {
    return std::any_of(conditions_.begin(), conditions_.end(), [](const CCondition* condition) {
        return CMsgCCVConditionItemStateChanged::needsUserConfirmation(condition->item());
    });
}

void CUIModelViolatedConditions::cancel() {
    bool feedDog = false;
    // Both the messages and the search for the feed dog need the entries, so they come before
    // clear. The feed dog is only noted here, and its monitor is switched off once after the loop.
    for (const CCondition* condition : conditions_) {
        CMsgCCVConditionItemUserCancelledSender::send(condition->item());
        feedDog = feedDog || condition->item() == kFeedDogRaised;
    }
    if (feedDog) {
        feedDogOff_ = true;
        sendBool(kFeedDogMonitor, false);
    }
    clear();
    settleUpperThread();
}

// The entries stay listed after confirming; each leaves when its fulfilled message arrives.
void CUIModelViolatedConditions::confirm() {
    for (const CCondition* condition : conditions_) {
        if (CMsgCCVConditionItemStateChanged::needsUserConfirmation(condition->item()))
            CMsgCCVConditionItemUserConfirmedSender::send(condition->item());
    }
    settleUpperThread();
}

// Runs after either answer, whether or not the upper thread was listed: if it still counts as
// unfulfilled, for instance after a thread break, it is reported as fulfilled.
void CUIModelViolatedConditions::settleUpperThread() {
    if (CMsgCCVConditionItemStateChanged::isItemFulfilled(kUpperThreadInserted)) return;
    CMsgCCVConditionItemStateChangedSender::send(kUpperThreadInserted, true, false);
}

void CUIModelViolatedConditions::clear() {
    std::vector<CCondition*> gone;
    // The list is emptied before the entries are released, so nothing that looks at the model
    // meanwhile finds a released condition.
    gone.swap(conditions_);
    for (CCondition* condition : gone) condition->release();
    if (needsConfirmation_ != nullptr) needsConfirmation_->notifyObservers();
    notifyObservers();
}

}  // namespace UICUtil
