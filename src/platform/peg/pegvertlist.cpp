/*
 * Stacks entries from top to bottom, selects and pages through them on pointer presses, and draws
 * a scroll bar beside them. order_ keeps the list order and first_ the index, among the entries
 * not skipped, of the top one shown. layout() turns both into rectangles, so add, remove and
 * scrollTo run it after their change.
 */
#include "peg/pegvertlist.h"

#include <algorithm>

#include "peg/pegkit.h"
#include "peg/pegprompt.h"
#include "peg/pegscreen.h"

namespace peg {

PegVertList::PegVertList(const PegRectangle& rect, uint16_t id, uint16_t style) : PegThing(rect, id, style) {
    colours_[kColourFill] = 0xFFFFFF;
    signalMask_ = signalBit(kSignalSelect);
}

PegRectangle PegVertList::listArea() const {
    // Bounds are inclusive: in a list from x 0 to 99 the area ends at 84 and the bar that draw()
    // paints takes 85 to 98, inside the frame.
    return PegRectangle::of(real_.left + 1, real_.top + 1, real_.right - 1 - kScrollBarWidth, real_.bottom - 1);
}

std::vector<PegThing*> PegVertList::entries() const {
    std::vector<PegThing*> shown;
    for (PegThing* entry : order_)
        if (!entry->hasStatus(kStatusSkipped)) shown.push_back(entry);
    return shown;
}

int32_t PegVertList::selectedIndex() const {
    const std::vector<PegThing*> list = entries();
    const auto found = std::find(list.begin(), list.end(), selected_);
    return found == list.end() ? -1 : static_cast<int32_t>(found - list.begin());
}

int32_t PegVertList::pageSize() const {
    const std::vector<PegThing*> list = entries();
    // The first entry's height stands for all: an area 100 high with entries of 20 gives 5. The
    // lower limits keep the divisor and the page step from being zero.
    const int32_t height = list.empty() ? 1 : std::max(1, list.front()->realRect().height());
    return std::max(1, listArea().height() / height);
}

void PegVertList::add(PegThing* child, bool draw) {
    if (!child) return;
    // Not drawn yet, because the child gets its place only in layout().
    PegThing::add(child, false);
    order_.push_back(child);
    layout();
    if (draw) redraw();
}

PegThing* PegVertList::remove(PegThing* child, bool draw) {
    order_.erase(std::remove(order_.begin(), order_.end(), child), order_.end());
    // Cleared directly, so removing the selected entry sends no select signal.
    if (selected_ == child) selected_ = nullptr;
    PegThing* removed = PegThing::remove(child, draw);
    layout();
    return removed;
}

void PegVertList::select(PegThing* entry) {
    if (entry == selected_) return;
    if (auto* prompt = dynamic_cast<PegPrompt*>(selected_)) prompt->setSelected(false);
    selected_ = entry;
    if (auto* prompt = dynamic_cast<PegPrompt*>(selected_)) prompt->setSelected(true);
    redraw();
    // Sent last, so that a handler already finds the new selection.
    checkSendSignal(kSignalSelect);
}

void PegVertList::scrollTo(int32_t first) {
    const auto count = static_cast<int32_t>(entries().size());
    // With 12 entries and a page of 5 the last start is 7; a list that fits on one page stays at
    // 0.
    first_ = std::clamp(first, 0, std::max(0, count - pageSize()));
    layout();
    redraw();
}

void PegVertList::layout() {
    const PegRectangle area = listArea();
    int32_t y = area.top;
    int32_t index = 0;
    for (PegThing* entry : order_) {
        if (entry->hasStatus(kStatusSkipped)) {
            // This drops the height too, so an entry that is no longer skipped comes back 20 high.
            entry->resize(PegRectangle{});
            continue;
        }
        const int32_t height = entry->realRect().isEmpty() ? 20 : entry->realRect().height();
        if (index++ < first_) {
            // Entries before first_ are parked just above the list, where its clip hides them, and
            // keep their height for scrolling back.
            entry->resize(PegRectangle::of(area.left, real_.top - 1 - height, area.right, real_.top - 2));
            continue;
        }
        entry->resize(PegRectangle::of(area.left, y, area.right, y + height - 1));
        y += height;
    }
    updateClip();
}

int32_t PegVertList::message(const PegMessage& message) {
    if (message.type != kMsgPointerDown) return PegThing::message(message);
    const PegRectangle area = listArea();
    if (message.point.x > area.right) {
        const int32_t middle = (int32_t{real_.top} + real_.bottom) / 2;
        scrollTo(first_ + (message.point.y < middle ? -pageSize() : pageSize()));
        return 0;
    }
    for (PegThing* entry : entries()) {
        // The clip rectangle limits a cut entry to its visible part and rules out the parked ones.
        if (entry->clipRect().contains(message.point)) {
            select(entry);
            break;
        }
    }
    return 0;
}

void PegVertList::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    screen->rectangle(this, real_, {colours_[kColourFrame], colours_[kColourFill], kFillPlain}, 1);
    const PegRectangle bar =
        PegRectangle::of(real_.right - kScrollBarWidth, real_.top + 1, real_.right - 1, real_.bottom - 1);
    screen->rectangle(this, bar, {colours_[kColourFrame], 0xC0C0C0, kFillPlain}, 1);
    const auto count = static_cast<int32_t>(entries().size());
    if (count > 0) {
        const int32_t track = bar.height() - 2;
        // With a track of 96, 12 entries and a page of 5 the thumb is 40 high; first_ 7 puts it 56
        // down, at the end of the track.
        const int32_t size = std::max(6, track * std::min(count, pageSize()) / count);
        const int32_t top = bar.top + 1 + (track - size) * first_ / std::max(1, count - pageSize());
        const PegRectangle thumb =
            PegRectangle::of(bar.left + 2, top, bar.right - 2, std::min(top + size, bar.bottom - 1));
        screen->rectangle(this, thumb, {0x808080, 0x808080, kFillPlain}, 0);
    }
    drawChildren();
    // An entry cut by the bottom edge may have drawn over the frame.
    screen->rectangle(this, real_, {colours_[kColourFrame], 0, kFillNone}, 1);
    screen->endDraw();
}

}  // namespace peg
