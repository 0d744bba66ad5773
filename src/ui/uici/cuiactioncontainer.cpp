/*
 * Holds one reference to each listed action, taken on adding and given back at the container's
 * last release or in its destructor. create and terminate work as a pair on the container's own
 * count.
 */
#include "uici/cuiactioncontainer.h"

#include <algorithm>

#include "fatal/assertionfailed.h"

namespace UICI {

CUIActionContainer::~CUIActionContainer() { releaseAll(); }

void CUIActionContainer::addAction(IUIAction* action) {
    TQX_CHECK(action != nullptr);
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) return;
    action->retain();
    actions_.push_back(action);
}

void CUIActionContainer::performWithValue(float value) {
    // A copy: an action may change the container.
    const std::vector<IUIAction*> actions = actions_;
    for (IUIAction* action : actions) action->performWithValue(value);
}

void CUIActionContainer::destroyIfUnreferenced() { releaseAll(); }

bool CUIActionContainer::create() {
    retain();
    return true;
}

void CUIActionContainer::terminate() { release(); }

void CUIActionContainer::releaseAll() {
    // The list is emptied before the releases, so code run by one finds no action to release
    // twice.
    std::vector<IUIAction*> actions;
    actions.swap(actions_);
    for (IUIAction* action : actions) action->release();
}

}  // namespace UICI
