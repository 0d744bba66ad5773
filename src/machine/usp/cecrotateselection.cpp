#include "usp/cecrotateselection.h"

#include <cmath>

namespace USP {

CECrotateSelection::CECrotateSelection() : AEditCommand("rotate selection") {
    setArgument(CArgumentPtr(new CArgument("Angle", 0.0)));
}

bool CECrotateSelection::checkState() { return hasUniformSelection(); }

bool CECrotateSelection::apply() {
    static const char* const location = "CECrotateSelection::apply()";
    if (!checkState()) return fail(INVALID_STATE, location);
    CArgumentPtr angle = getArgument("Angle");
    if (angle.isNull()) return fail(INVALID_ARGUMENTS, location);
    if (!rotate(angle->getDouble())) return fail(COMMAND_FAILED, location);
    return true;
}

bool CECrotateSelection::undo() {
    if (!checkState()) return false;
    CArgumentPtr angle = getArgument("Angle");
    return !angle.isNull() && rotate(-angle->getDouble());
}

bool CECrotateSelection::rotate(double angle) {
    static const double pi = 2.0 * std::asin(1.0);
    CElementVector actions;
    for (AElement* element : getSelection()) element->collectActions(actions);
    for (AElement* action : actions) {
        const double x = action->getX();
        const double y = action->getY();
        const double r = std::sqrt(x * x + y * y);
        const double phi = angle * 2.0 * pi / 360.0 + std::atan2(y, x);
        action->setX(static_cast<float>(r * std::cos(phi)));
        action->setY(static_cast<float>(r * std::sin(phi)));
        action->invalidateSetup();
    }
    return true;
}

}  // namespace USP
