/*
 * Builds the widgets of a depth-first row table by recursion. walkRoot sizes the index-to-widget
 * list and makes row 0, and walkTree needs that done before it adds the root's actions and
 * descends. A child gets its phase 0 actions and its own children before it is attached, and the
 * later phases run over the rows once the whole tree stands.
 */
#include "uickelto2/cuitabletree.h"

#include <cstring>

#include "fatal/assertionfailed.h"

namespace UICKelto2 {

UIF::CUIFWidget* CUITableTree::walkRoot() {
    built_.assign(static_cast<size_t>(rowCount()), nullptr);
    return make(0);
}

UIF::CUIFWidget* CUITableTree::walkTree(int32_t latePhases) {
    addRowActions(0, 0);
    walkChildren(0);
    for (int32_t phase = 1; phase <= latePhases; ++phase)
        for (int32_t i = 0; i < rowCount(); ++i) addRowActions(i, phase);
    return built_[0];
}

UIF::CUIFWidget* CUITableTree::widgetAt(int32_t index) const {
    TQX_CHECK(index >= 0);
    return static_cast<size_t>(index) < built_.size() ? built_[static_cast<size_t>(index)] : nullptr;
}

UIF::CUIFWidget* CUITableTree::tableWidgetNamed(const char* name) const {
    for (size_t i = 0; name != nullptr && i < built_.size(); ++i)
        if (std::strcmp(rows_[i].name, name) == 0) return built_[i];
    return nullptr;
}

UIF::CUIFWidget* CUITableTree::make(int32_t index) {
    UIF::CUIFWidget* widget = makeRow(index);
    TQX_CHECK(widget != nullptr);
    built_[static_cast<size_t>(index)] = widget;
    return widget;
}

// Answers the index after the row's subtree.
int32_t CUITableTree::walkChildren(int32_t index) {
    UIF::CUIFWidget* parent = built_[static_cast<size_t>(index)];
    int32_t next = index + 1;
    // With parents -1, 0, 1, 0 the call for row 0 makes row 1, whose own call takes row 2 and
    // answers 3, so row 3 follows as row 0's second child.
    while (next < rowCount() && rows_[static_cast<size_t>(next)].parent == index) {
        const int32_t child = next;
        make(child);
        addRowActions(child, 0);
        next = walkChildren(child);
        attachRow(parent, child);
    }
    if (next != index + 1) childrenAttached(index);
    return next;
}

}  // namespace UICKelto2
