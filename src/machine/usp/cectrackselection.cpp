#include "usp/cectrackselection.h"

#include <cmath>
#include <vector>

#include "usp/cusprect.h"

namespace USP {

namespace {

struct Transform {
    double tx;
    double ty;
    double sx;
    double sy;
};

void moveElement(AElement* element, double dx, double dy) {
    if (element == nullptr) return;
    const double x = element->getX();
    const float moved = static_cast<float>(x + dx);
    element->setX(moved);
    element->setNpx(element->getNpx() + (static_cast<double>(moved) - x));
    element->setY(static_cast<float>(element->getY() + dy));
}

void scaleElement(AElement* element, double sx, double sy) {
    if (element == nullptr) return;
    const double x = element->getX();
    const float scaled = static_cast<float>(x * sx);
    element->setX(scaled);
    element->setNpx(element->getNpx() + (static_cast<double>(scaled) - x));
    element->setFFX(static_cast<float>(element->getFFX() * sx));
    element->setY(static_cast<float>(element->getY() * sy));
}

// Scales a run of consecutive siblings about the lowest point of its feed
// path and moves the neighbours before and after it so that the rest of the
// owner keeps its place.
bool transformRun(const std::vector<AElement*>& run, const Transform& t, bool undo) {
    if (run.front()->getOwner() == nullptr) return false;
    CUspRect rect;
    float sumX = 0.0F;
    float sumY = 0.0F;
    for (AElement* e : run) {
        rect.include(CUspPoint(static_cast<float>(e->getFFX()) + sumX, static_cast<float>(e->getY()) + sumY), false);
        sumX += static_cast<float>(e->getFFX());
        sumY += static_cast<float>(e->getY());
    }
    const double minX = rect.getLeft();
    const double minY = rect.getBottom();
    const double minXEnd = minX - sumX;
    const double minYEnd = minY - sumY;
    const double startX = (1.0 - t.sx) * minX + t.tx;
    const double startY = (1.0 - t.sy) * minY + t.ty;
    const double endX = -((1.0 - t.sx) * minXEnd + t.tx);
    const double endY = -((1.0 - t.sy) * minYEnd + t.ty);
    const size_t m = run.size();
    for (size_t i = 0; i < m; ++i) {
        AElement* e = run[i];
        AElement* owner = e->getOwner();
        if (undo) scaleElement(e, t.sx, t.sy);
        if (i == 0) {
            const int32_t number = owner->getChildNumber(e);
            AElement* prev = number > 0 ? owner->getChild(number - 1) : nullptr;
            if (prev != nullptr)
                moveElement(prev, startX, startY);
            else
                moveElement(e, t.tx, t.ty);
        } else if (i == m - 1) {
            moveElement(owner->getChild(owner->getChildNumber(e) + 1), endX, endY);
        }
        if (!undo) scaleElement(e, t.sx, t.sy);
    }
    return true;
}

double guarded(double value) { return std::fabs(value) < 1e-9 ? 1e-9 : value; }

}  // namespace

CECtrackSelection::CECtrackSelection() : AEditCommand("track selection") {
    setArgument(CArgumentPtr(new CArgument("SingleElementMove", true)));
    setArgument(CArgumentPtr(new CArgument("Resolution", 0.001)));
    setArgument(CArgumentPtr(new CArgument("OldPositionX", 0.0)));
    setArgument(CArgumentPtr(new CArgument("OldFeedX", 0.0)));
    setArgument(CArgumentPtr(new CArgument("OldFeedY", 1.0)));
    setArgument(CArgumentPtr(new CArgument("NewPositionX", 0.0)));
    setArgument(CArgumentPtr(new CArgument("NewFeedX", 0.0)));
    setArgument(CArgumentPtr(new CArgument("NewFeedY", 1.0)));
    setArgument(CArgumentPtr(new CArgument("OldLeft", -1.0)));
    setArgument(CArgumentPtr(new CArgument("OldTop", -1.0)));
    setArgument(CArgumentPtr(new CArgument("OldRight", 1.0)));
    setArgument(CArgumentPtr(new CArgument("OldBottom", 1.0)));
    setArgument(CArgumentPtr(new CArgument("NewLeft", -1.0)));
    setArgument(CArgumentPtr(new CArgument("NewTop", -1.0)));
    setArgument(CArgumentPtr(new CArgument("NewRight", 1.0)));
    setArgument(CArgumentPtr(new CArgument("NewBottom", 1.0)));
}

bool CECtrackSelection::checkState() { return hasUniformSelection(); }

bool CECtrackSelection::apply() {
    if (!canApply()) return fail(INVALID_STATE, "CECtrackFeedSelection::apply() --> ! canApply()");
    if (!track(false)) return fail(COMMAND_FAILED, "CECtrackFeedSelection::apply()");
    return true;
}

bool CECtrackSelection::undo() { return canUndo() && track(true); }

bool CECtrackSelection::track(bool undo) {
    const char* const names[] = {"OldLeft", "OldTop", "OldRight", "OldBottom",
                                 "NewLeft", "NewTop", "NewRight", "NewBottom"};
    for (const char* name : names)
        if (!hasArgument(name)) return false;
    auto value = [this](const char* name) { return getArgument(name)->getDouble(); };
    Transform t{value("NewLeft") - value("OldLeft"), value("NewTop") - value("OldTop"), 0.0, 0.0};
    t.sx = (value("NewRight") - value("NewLeft")) / guarded(value("OldRight") - value("OldLeft"));
    t.sy = (value("NewBottom") - value("NewTop")) / guarded(value("OldBottom") - value("OldTop"));
    if (undo) {
        t.tx = -t.tx;
        t.ty = -t.ty;
        t.sx = 1.0 / (t.sx < 1e-9 ? 1e-9 : t.sx);
        t.sy = 1.0 / (t.sy < 1e-9 ? 1e-9 : t.sy);
    }

    CElementVector actions;
    for (AElement* element : getSelection()) element->collectActions(actions);
    if (actions.size() == 1) {
        // The one action's neighbour compensates; the selected element needs an owner.
        AElement* selected = getSelected();
        AElement* owner = selected->getOwner();
        if (owner == nullptr) return false;
        AElement* next = owner->getChild(owner->getChildNumber(selected) + 1);
        moveElement(selected, t.tx, t.ty);
        moveElement(next, -t.tx, -t.ty);
        return true;
    }
    std::vector<AElement*> run;
    for (AElement* action : actions) {
        action->invalidateSetup();
        if (!run.empty()) {
            AElement* last = run.back();
            AElement* owner = last->getOwner();
            if (action->getOwner() != owner || owner == nullptr ||
                owner->getChildNumber(action) != owner->getChildNumber(last) + 1) {
                if (!transformRun(run, t, undo)) return false;
                run.clear();
            }
        }
        run.push_back(action);
    }
    if (!run.empty() && !transformRun(run, t, undo)) return false;
    return true;
}

}  // namespace USP
