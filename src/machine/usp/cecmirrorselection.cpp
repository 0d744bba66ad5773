#include "usp/cecmirrorselection.h"

namespace USP {

namespace {

void placeAction(AElement* action, double x, double y) {
    action->setX(static_cast<float>(x));
    action->setY(static_cast<float>(y));
    action->invalidateSetup();
}

}  // namespace

CECmirrorSelection::CECmirrorSelection() : AEditCommand("mirror selection") {
    setArgument(CArgumentPtr(new CArgument("Vertical", false)));
}

bool CECmirrorSelection::checkState() { return hasUniformSelection(); }

bool CECmirrorSelection::apply() {
    static const char* const location = "CECmirrorSelection::apply()";
    if (!checkState()) return fail(INVALID_STATE, location);
    CArgumentPtr vertical = getArgument("Vertical");
    if (vertical.isNull()) return fail(INVALID_ARGUMENTS, location);
    if (!mirror(vertical->getBool())) return fail(COMMAND_FAILED, location);
    return true;
}

bool CECmirrorSelection::undo() {
    if (!checkState()) return false;
    CArgumentPtr vertical = getArgument("Vertical");
    return !vertical.isNull() && mirror(vertical->getBool());
}

// Defined only when the last selected element holds every action of the
// selection and there are at least two; anything else is refused unchanged.
bool CECmirrorSelection::mirror(bool vertical) {
    CElementVector actions;
    for (AElement* element : getSelection()) element->collectActions(actions);
    const int32_t n = actions.size();
    AElement* last = getSelection().getAt(getSelection().size() - 1);
    CElementVector own;
    last->collectActions(own);
    if (n < 2 || own.size() != n) return false;

    const double x0 = actions.getAt(0)->getX();
    const double firstX = x0;
    const double firstY = 0.0;
    const double secondX = -(actions.getAt(n - 1)->getX() + x0);
    const double secondY = actions.getAt(n - 1)->getY();
    const double lastX = -x0;
    const double lastY = actions.getAt(1)->getY();

    last->reverseChildren(true);
    actions.clear();
    last->collectActions(actions);
    const double f = vertical ? -1.0 : 1.0;
    for (int32_t i = 2; i < n - 1; ++i) {
        AElement* action = actions.getAt(i);
        placeAction(action, action->getX() * f, action->getY());
    }
    placeAction(actions.getAt(0), firstX, firstY);
    placeAction(actions.getAt(1), secondX, secondY);
    placeAction(actions.getAt(n - 1), lastX, lastY);
    return true;
}

}  // namespace USP
