#pragma once
// A vertical list of entries (the things added to it), stacked in the order they were added
// and scrolled in the area left of its scroll bar. A press on an entry selects it and sends the
// select signal; a press on the upper or lower half of the scroll bar scrolls a page up or down.
// Entries with status 0x0020 are skipped: neither shown nor counted.
#include <cstdint>
#include <vector>

#include "peg/pegthing.h"

namespace peg {

class PegVertList : public PegThing {
public:
    static constexpr int32_t kScrollBarWidth = 14;

    PegVertList(const PegRectangle& rect, uint16_t id, uint16_t style = kStyleVertList);

    int32_t message(const PegMessage& message) override;
    void draw() override;
    // Appends the entry below the others.
    void add(PegThing* child, bool draw = true) override;
    PegThing* remove(PegThing* child, bool draw = true) override;

    // The entries not skipped, in list order.
    std::vector<PegThing*> entries() const;
    PegThing* selected() const { return selected_; }
    // The index among the entries, -1 for none.
    int32_t selectedIndex() const;
    void select(PegThing* entry);
    // Scrolls so that the first shown entry is the one of the index (clamped to the list).
    void scrollTo(int32_t first);
    int32_t firstShown() const { return first_; }
    // How many entries fit the area at once.
    int32_t pageSize() const;

private:
    PegRectangle listArea() const;
    void layout();

    std::vector<PegThing*> order_;
    PegThing* selected_ = nullptr;
    int32_t first_ = 0;
};

}  // namespace peg
