#pragma once
// The walk that builds a window's widget tree from the rows of its generated tables, listed
// depth first: each row's widget with its own actions, complete with its children before it
// goes into its parent, then the phases of actions that name other rows. What a row makes, which
// actions it adds in which phase and how a child goes into its parent are the family's.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace UIF {
class CUIFWidget;
}

namespace UICKelto2 {

class CUITableTree {
public:
    // The rows' parent (-1 for the root) and name ("" unnamed), listed depth first.
    template <typename Row>
    CUITableTree(const Row* rows, int32_t count) {
        rows_.reserve(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i) rows_.push_back({rows[i].parent, rows[i].name});
    }
    virtual ~CUITableTree() = default;
    CUITableTree(const CUITableTree&) = delete;
    CUITableTree& operator=(const CUITableTree&) = delete;

protected:
    // The root row's widget, the tree below it not yet made.
    UIF::CUIFWidget* walkRoot();
    // The root's own actions, the tree below it, then the later phases of actions row by row;
    // answers the root.
    UIF::CUIFWidget* walkTree(int32_t latePhases);
    // The widget built for a row; null before the tree or after forgetTree.
    UIF::CUIFWidget* widgetAt(int32_t index) const;
    // The first widget built for a named row; null without a tree.
    UIF::CUIFWidget* tableWidgetNamed(const char* name) const;
    void forgetTree() { built_.clear(); }
    // The widgets by row index.
    const std::vector<UIF::CUIFWidget*>& builtWidgets() const { return built_; }

    // The row's widget with its settings; widgetAt answers it once made.
    virtual UIF::CUIFWidget* makeRow(int32_t index) = 0;
    // The row's actions of the phase: 0 its own, right after makeRow; the later ones once the
    // whole tree stands.
    virtual void addRowActions(int32_t index, int32_t phase) = 0;
    // Puts the finished child row's widget into its parent's.
    virtual void attachRow(UIF::CUIFWidget* parent, int32_t child) = 0;
    // After the last of a row's children went into it (not called for a row without children).
    virtual void childrenAttached(int32_t /*index*/) {}

private:
    struct Row {
        int32_t parent;
        const char* name;
    };

    int32_t rowCount() const { return static_cast<int32_t>(rows_.size()); }
    UIF::CUIFWidget* make(int32_t index);
    int32_t walkChildren(int32_t index);

    std::vector<Row> rows_;
    std::vector<UIF::CUIFWidget*> built_;  // by row index, while the tree exists
};

}  // namespace UICKelto2
