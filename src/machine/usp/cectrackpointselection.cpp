#include "usp/cectrackpointselection.h"

namespace USP {

namespace {

void movePoint(AElement* element, double dx, double dfx, double dfy) {
    if (element == nullptr) return;
    const double x = element->getX();
    const float moved = static_cast<float>(x + dx);
    element->setX(moved);
    element->setNpx(element->getNpx() + (static_cast<double>(moved) - x));
    element->setFFX(static_cast<float>(element->getFFX() + dfx));
    element->setY(static_cast<float>(element->getY() + dfy));
}

}  // namespace

CECtrackPointSelection::CECtrackPointSelection() : AEditCommand("track point selection") {
    setArgument(CArgumentPtr(new CArgument("SingleElementMove", true)));
    setArgument(CArgumentPtr(new CArgument("Resolution", 1e-06)));
    setArgument(CArgumentPtr(new CArgument("OldPositionX", 0.0)));
    setArgument(CArgumentPtr(new CArgument("OldFeedX", 0.0)));
    setArgument(CArgumentPtr(new CArgument("OldFeedY", 1.0)));
    setArgument(CArgumentPtr(new CArgument("NewPositionX", 0.0)));
    setArgument(CArgumentPtr(new CArgument("NewFeedX", 0.0)));
    setArgument(CArgumentPtr(new CArgument("NewFeedY", 1.0)));
}

bool CECtrackPointSelection::checkState() { return hasUniformSelection(); }

bool CECtrackPointSelection::apply() {
    if (!canApply()) return fail(INVALID_STATE, "CECtrackSelection::apply() --> ! canApply()");
    if (!trackPoint(false)) return fail(COMMAND_FAILED, "CECtrackSelection::apply()");
    return true;
}

bool CECtrackPointSelection::undo() { return canUndo() && trackPoint(true); }

// Moves exactly one action below the selection, which needs an owner.
bool CECtrackPointSelection::trackPoint(bool undo) {
    const char* const names[] = {"SingleElementMove", "OldPositionX", "OldFeedX", "OldFeedY",
                                 "NewPositionX",      "NewFeedX",     "NewFeedY"};
    for (const char* name : names)
        if (!hasArgument(name)) return false;
    const bool single = getArgument("SingleElementMove")->getBool();
    const double sign = undo ? -1.0 : 1.0;
    const double dx = sign * (getArgument("NewPositionX")->getDouble() - getArgument("OldPositionX")->getDouble());
    double dfx = sign * (getArgument("NewFeedX")->getDouble() - getArgument("OldFeedX")->getDouble());
    double dfy = sign * (getArgument("NewFeedY")->getDouble() - getArgument("OldFeedY")->getDouble());

    CElementVector actions;
    for (AElement* element : getSelection()) element->collectActions(actions);
    bool moved = false;
    AElement* selected = getSelected();
    AElement* owner = selected->getOwner();
    if (actions.size() == 1 && owner != nullptr) {
        const int32_t number = owner->getChildNumber(selected);
        AElement* next = owner->getChild(number + 1);
        if (number == 0) dfx = dfy = 0.0;
        movePoint(selected, dx, dfx, dfy);
        if (next != nullptr && single) movePoint(next, -dx, -dfx, -dfy);
        moved = true;
    }
    for (AElement* action : actions) action->invalidateSetup();
    return moved;
}

}  // namespace USP
