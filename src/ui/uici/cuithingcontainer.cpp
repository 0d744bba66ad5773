/*
 * Passes life-cycle calls down a tree of UI objects. An IUIThing, or an IUIBehavior for its
 * readiness queries, hands each call to a container made on first need, and the container repeats
 * it to its children, which may have containers of their own. Calls that return bool combine the
 * children's answers, so one refusal deep in the tree reaches the top. Children are held as plain
 * pointers and must stay valid until terminate has emptied the lists.
 */
#include "uici/cuithingcontainer.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "uuii/iuuimgr.h"

namespace UICI {

IUIThing::~IUIThing() {
    if (container_ == nullptr) return;
    // Reaches only children still listed: after an earlier terminate the lists are empty and this
    // call does nothing.
    container_->terminate();
    delete container_;
}

bool IUIThing::create() { return container().create(); }
void IUIThing::deinitialize(CUIConfirmationTokenRef token) { container().deinitialize(token); }
void IUIThing::initialize(CUIConfirmationTokenRef token) { container().initialize(token); }
bool IUIThing::readConfiguration() { return container().readConfiguration(); }
bool IUIThing::resolveRelations() { return container().resolveRelations(); }
void IUIThing::terminate() { container().terminate(); }

bool IUIBehavior::isInitialized() { return container().isInitialized(); }

bool IUIBehavior::isSubSystemReady() {
    UUII::IUUIMGR* owner = UUII::getUuiThreadOwner();
    // The children are asked only once the UI thread's owner exists and has its thread; until then
    // the answer is false.
    return owner != nullptr && owner->findThread() != nullptr && container().isSubSystemReady();
}

CUIThingContainer& IUIThing::container() {
    if (container_ == nullptr) container_ = new CUIThingContainer();
    return *container_;
}

void CUIThingContainer::add(IUIThing* thing) {
    TQX_CHECK(thing != nullptr);
    TQX_CHECK(std::find(things_.begin(), things_.end(), thing) == things_.end());
    things_.push_back(thing);
    // A behaviour stands in both lists, so behaviours_ is a subset of things_ in the same order.
    if (auto* behaviour = dynamic_cast<IUIBehavior*>(thing)) behaviours_.push_back(behaviour);
}

namespace {

// Asks every member, also after one has said no, and tells whether all said yes.
template <typename List, typename Ask>
bool everyMemberSaysYes(const List& members, Ask ask) {
    bool every = true;
    // The call stands left of &&: the other way round, a no from the first of three members would
    // leave the other two unasked, for instance never created.
    for (auto* member : members) every = ask(member) && every;
    return every;
}

}  // namespace

bool CUIThingContainer::create() {
    return everyMemberSaysYes(things_, [&](auto* one) { return one->create(); });
}

bool CUIThingContainer::readConfiguration() {
    return everyMemberSaysYes(things_, [&](auto* one) { return one->readConfiguration(); });
}

bool CUIThingContainer::resolveRelations() {
    return everyMemberSaysYes(things_, [&](auto* one) { return one->resolveRelations(); });
}

void CUIThingContainer::initialize(CUIConfirmationTokenRef token) {
    for (IUIThing* thing : things_) thing->initialize(token);
}

void CUIThingContainer::deinitialize(CUIConfirmationTokenRef token) {
    for (IUIThing* thing : things_) thing->deinitialize(token);
}

void CUIThingContainer::terminate() {
    // A child may delete itself in terminate, so its pointer is not used again and the lists are
    // cleared right after the loop.
    for (IUIThing* thing : things_) thing->terminate();
    things_.clear();
    behaviours_.clear();
}

bool CUIThingContainer::isInitialized() {
    return everyMemberSaysYes(behaviours_, [&](auto* one) { return one->isInitialized(); });
}

bool CUIThingContainer::isSubSystemReady() {
    return everyMemberSaysYes(behaviours_, [&](auto* one) { return one->isSubSystemReady(); });
}

bool CUIThingContainer::attachThread(OMThread* thread) {
    return everyMemberSaysYes(behaviours_, [&](auto* one) { return one->attachThread(thread); });
}

void CUIThingContainer::start() {
    for (IUIBehavior* behaviour : behaviours_) behaviour->start();
}

}  // namespace UICI
