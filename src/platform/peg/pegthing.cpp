#include "peg/pegthing.h"

#include <algorithm>
#include <vector>

#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegscreen.h"

namespace peg {

namespace {

// Things holding the pointer capture, the newest last (UI thread only).
std::vector<PegThing*>& captures() {
    static std::vector<PegThing*> list;
    return list;
}

bool isWithin(const PegThing* thing, const PegThing* ancestor) {
    for (; thing; thing = thing->parent())
        if (thing == ancestor) return true;
    return false;
}

uint64_t gNextSerial = 0;

}  // namespace

PegThing::PegThing(const PegRectangle& rect, uint16_t id, uint16_t style)
    : real_(rect), client_(rect), clip_(rect), style_(style), id_(id), serial_(gNextSerial++) {}

uint64_t PegThing::nextSerial() { return gNextSerial; }

PegThing::~PegThing() {
    while (firstChild_) {
        PegThing* child = firstChild_;
        unlink(child);
        delete child;
    }
    if (parent_) parent_->unlink(this);
    if (PegMessageQueue* queue = getPegMessageQueue()) {
        queue->killTimer(this, 0);
        queue->purge(this);
    }
    std::erase(captures(), this);
    PegPresentationManager* manager = getPresentationManager();
    if (manager && static_cast<PegThing*>(manager) != this) manager->forget(this);
}

int32_t PegThing::message(const PegMessage& message) {
    switch (message.type) {
        case kMsgShow:
        case kMsgHide:
            showOrHide(message.type);
            break;
        case kMsgDestroy:
            destroy(this);  // nothing of this thing may be touched from here on
            break;
        case kMsgPointerDown:
            if (parent_ && !hasStatus(kStatusHasCapture)) return parent_->message(message);
            break;
        default:
            break;
    }
    return 0;
}

void PegThing::showOrHide(uint16_t type) {
    forgetCovers();
    if (type == kMsgShow)
        status_ |= kStatusVisible;
    else
        status_ &= ~kStatusVisible;
    PegMessage m;
    m.type = type;
    for (PegThing* child = firstChild_; child; child = child->nextSibling_) {
        m.target = child;
        child->message(m);
    }
}

void PegThing::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    drawChildren();
    screen->endDraw();
}

namespace {
// The children that the passes under way draw, back to front; each pass holds the part above the
// size it found.
std::vector<PegThing*>& drawOrder() {
    static auto* order = new std::vector<PegThing*>();
    return *order;
}
// The opaque children in front that a child is looked up against, and the children in front that
// are looked at for them.
constexpr size_t kCovers = 8;
constexpr size_t kFronts = 24;

// The parts of the area that the covers leave, band by band from the top: a band ends where a
// cover begins or ends, and its gaps between the covers over it are parts, each joined to the part
// of the band above with the same columns. Answers the number of parts, or most + 1 once they are
// more than parts holds (most 0: whether any part is left). At most kMostCovers covers are read.
constexpr size_t kMostCovers = 64;

size_t partsLeft(const PegRectangle& area, const PegRectangle* covers, size_t count, PegRectangle* parts, size_t most) {
    if (area.isEmpty()) return 0;
    count = std::min(count, kMostCovers);
    struct Span {
        int32_t left, right;
    };
    size_t partCount = 0;
    for (int32_t y = area.top; y <= area.bottom;) {
        int32_t end = area.bottom;
        Span spans[kMostCovers];
        size_t spanCount = 0;
        for (size_t c = 0; c < count; ++c) {
            const PegRectangle& k = covers[c];
            if (k.isEmpty() || k.right < area.left || k.left > area.right || k.bottom < y || k.top > area.bottom)
                continue;
            if (k.top > y) {
                end = std::min(end, int32_t{k.top} - 1);
                continue;
            }
            end = std::min(end, int32_t{k.bottom});
            spans[spanCount++] = {std::max(k.left, area.left), std::min(k.right, area.right)};
        }
        std::sort(spans, spans + spanCount, [](const Span& a, const Span& b) { return a.left < b.left; });
        const auto gap = [&](int32_t left, int32_t right) {
            for (size_t i = 0; i < partCount; ++i)
                if (parts[i].left == left && parts[i].right == right && parts[i].bottom == y - 1) {
                    parts[i].bottom = static_cast<int16_t>(end);
                    return true;
                }
            if (partCount == most) return false;
            parts[partCount++] = PegRectangle::of(left, y, right, end);
            return true;
        };
        int32_t x = area.left;
        for (size_t i = 0; i < spanCount && x <= area.right; ++i) {
            if (spans[i].left > x && !gap(x, spans[i].left - 1)) return most + 1;
            x = std::max(x, spans[i].right + 1);
        }
        if (x <= area.right && !gap(x, area.right)) return most + 1;
        y = end + 1;
    }
    return partCount;
}

// Whether the covers together hold all of the area; an empty area is not taken as covered.
bool coveredBy(const PegRectangle& area, const PegRectangle* covers, size_t count) {
    if (area.isEmpty() || count == 0) return false;
    for (size_t c = 0; c < count; ++c)
        if (covers[c].contains(area)) return true;
    return partsLeft(area, covers, count, nullptr, 0) == 0;
}
}  // namespace

void PegThing::drawChildren() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    // Front to back: a child wholly behind opaque siblings in front of it within the pass's area
    // is left out, as everything it would draw there is painted over. Drawing into a bitmap is not
    // clipped to the things, so there every child is drawn.
    const bool occlusion = !screen->drawsToBitmap();
    const PegRectangle area = screen->clipFor(this);
    // The children in front met so far; each is asked whether it paints opaquely only once a child
    // behind it overlaps it.
    struct Front {
        PegThing* thing;
        PegRectangle shown;
        int8_t opaque;  // -1 not asked yet
    };
    Front fronts[kFronts];
    size_t frontCount = 0;
    std::vector<PegThing*>& order = drawOrder();
    const size_t base = order.size();
    for (PegThing* child = firstChild_; child; child = child->nextSibling_) {
        if (occlusion && child->isVisible() && screen->needsDrawing(child->clip_)) {
            const PegRectangle shown = child->clip_.intersect(area);
            PegRectangle covers[kCovers];
            size_t coverCount = 0;
            for (size_t i = 0; i < frontCount && coverCount < kCovers; ++i) {
                Front& front = fronts[i];
                if (!front.shown.overlaps(shown)) continue;
                if (front.opaque < 0) front.opaque = front.thing->paintsOpaque(front.shown) ? 1 : 0;
                if (front.opaque) covers[coverCount++] = front.shown;
            }
            if (coveredBy(shown, covers, coverCount)) continue;
            if (frontCount < kFronts && !shown.isEmpty()) fronts[frontCount++] = {child, shown, -1};
        }
        order.push_back(child);
    }
    // Back to front: the first child is drawn last. The passes of the children drawn meanwhile
    // leave the order as they found it.
    for (size_t i = order.size(); i > base; --i) {
        PegThing* child = order[i - 1];
        if (child->isVisible() && screen->needsDrawing(child->clip_)) child->draw();
    }
    order.resize(base);
}

bool PegThing::paintsOpaque(const PegRectangle&) { return false; }

PegRectangle PegThing::opaqueInside() { return {}; }

PegThing::CoverPass::CoverPass() : outer_(coverPass_ == 0) { coverPass_ = ++coverPasses_; }

PegThing::CoverPass::~CoverPass() {
    // A pass within a pass may have followed changes: the outer one keeps none of its answers.
    coverPass_ = outer_ ? 0 : ++coverPasses_;
}

bool PegThing::childCovers(const PegRectangle& area) const {
    PegScreen* screen = getPegScreen();
    if (!firstChild_ || !screen || screen->drawsToBitmap() || area.isEmpty()) return false;
    if (coverPass_ != 0 && coveredPass_ == coverPass_ && coveredArea_ == area) return covered_;
    const bool covered = findChildCovers(area);
    if (coverPass_ != 0) {
        coveredPass_ = coverPass_;
        coveredArea_ = area;
        covered_ = covered;
    }
    return covered;
}

bool PegThing::findChildCovers(const PegRectangle& area) const {
    // The children's rectangles first: where they leave part of the area, none is asked.
    PegRectangle shapes[kMostCovers];
    size_t shapeCount = 0;
    for (PegThing* child = firstChild_; child; child = child->nextSibling_) {
        if (!child->isVisible() || !child->clip_.overlaps(area)) continue;
        if (shapeCount == kMostCovers) {
            shapeCount = 0;  // too many to look at: each is asked
            break;
        }
        shapes[shapeCount++] = child->clip_.intersect(area);
    }
    if (shapeCount > 0 && !coveredBy(area, shapes, shapeCount)) return false;
    PegRectangle covers[kMostCovers];
    return coveredBy(area, covers, opaqueChildParts(area, covers));
}

size_t PegThing::opaqueChildParts(const PegRectangle& area, PegRectangle* covers) const {
    size_t coverCount = 0;
    for (PegThing* child = firstChild_; child && coverCount < kMostCovers; child = child->nextSibling_) {
        if (!child->isVisible() || !child->clip_.overlaps(area)) continue;
        const PegRectangle part = child->clip_.intersect(area);
        if (child->paintsOpaque(part)) {
            if (part == area) {  // the rest need not be asked
                covers[0] = part;
                return 1;
            }
            covers[coverCount++] = part;
        } else if (const PegRectangle inside = child->opaqueInside().intersect(part); !inside.isEmpty()) {
            covers[coverCount++] = inside;
        }
    }
    return coverCount;
}

size_t PegThing::partsNotCovered(const PegRectangle& area, PegRectangle* parts, size_t most) const {
    PegScreen* screen = getPegScreen();
    if (area.isEmpty()) return 0;
    if (!firstChild_ || !screen || screen->drawsToBitmap()) {
        if (most == 0) return 1;
        parts[0] = area;
        return 1;
    }
    PegRectangle covers[kMostCovers];
    const size_t coverCount = opaqueChildParts(area, covers);
    return partsLeft(area, covers, coverCount, parts, most);
}

void PegThing::add(PegThing* child, bool draw) {
    if (!child || child == this) return;
    forgetCovers();
    if (child->parent_) child->parent_->remove(child, false);
    child->parent_ = this;
    child->nextSibling_ = firstChild_;
    firstChild_ = child;
    child->updateClip();
    if (isVisible()) {
        PegMessage m;
        m.type = kMsgShow;
        m.target = child;
        child->message(m);
        if (draw) child->redraw();
    }
}

void PegThing::addToEnd(PegThing* child, bool draw) {
    if (!child || child == this) return;
    forgetCovers();
    if (child->parent_) child->parent_->remove(child, false);
    child->parent_ = this;
    child->nextSibling_ = nullptr;
    PegThing** link = &firstChild_;
    while (*link) link = &(*link)->nextSibling_;
    *link = child;
    child->updateClip();
    if (isVisible()) {
        PegMessage m;
        m.type = kMsgShow;
        m.target = child;
        child->message(m);
        if (draw) child->redraw();
    }
}

void PegThing::bringToFront(PegThing* child, bool draw) {
    if (!child || child->parent_ != this) return;
    forgetCovers();
    unlink(child);
    child->parent_ = this;
    // A child without 0x8000 goes behind the leading siblings that carry it.
    PegThing** link = &firstChild_;
    if (!child->hasStatus(kStatusStaysInFront))
        while (*link && (*link)->hasStatus(kStatusStaysInFront)) link = &(*link)->nextSibling_;
    child->nextSibling_ = *link;
    *link = child;
    if (draw && child->isVisible()) child->redraw();
}

PegThing* PegThing::remove(PegThing* child, bool draw) {
    if (!child || child->parent_ != this) return nullptr;
    const PegRectangle area = child->clip_;
    const bool wasVisible = child->isVisible();
    if (wasVisible) {
        PegMessage m;
        m.type = kMsgHide;
        m.target = child;
        child->message(m);
    }
    child->forgetCaptures();
    unlink(child);
    if (draw && wasVisible && isVisible()) {
        PegScreen* screen = getPegScreen();
        PegPresentationManager* manager = getPresentationManager();
        if (screen && manager) {
            screen->invalidate(area);
            manager->draw();
        }
    }
    return child;
}

void PegThing::unlink(PegThing* child) {
    forgetCovers();
    for (PegThing** link = &firstChild_; *link; link = &(*link)->nextSibling_) {
        if (*link == child) {
            *link = child->nextSibling_;
            break;
        }
    }
    child->parent_ = nullptr;
    child->nextSibling_ = nullptr;
}

void PegThing::setColour(uint8_t index, PegColour colour) {
    if (index < kColourCount) colours_[index] = colour;
}

PegColour PegThing::getColour(uint8_t index) const { return index < kColourCount ? colours_[index] : 0; }

void PegThing::centre(PegThing* child) {
    if (!child) return;
    const int32_t left = client_.left + (client_.width() - child->real_.width()) / 2;
    const int32_t top = client_.top + (client_.height() - child->real_.height()) / 2;
    child->shift(left - child->real_.left, top - child->real_.top);
}

void PegThing::resize(const PegRectangle& rect) {
    const int32_t dx = int32_t{rect.left} - real_.left;
    const int32_t dy = int32_t{rect.top} - real_.top;
    forgetCovers();
    real_ = rect;
    initClient();
    clip_ = parent_ ? real_.intersect(parent_->clip_) : real_;
    for (PegThing* child = firstChild_; child; child = child->nextSibling_) {
        if (dx || dy)
            child->shift(dx, dy);
        else
            child->updateClip();
    }
}

PegThing* PegThing::find(uint16_t id, bool recursive) {
    for (PegThing* child = firstChild_; child; child = child->nextSibling_) {
        if (child->id_ == id) return child;
        if (recursive)
            if (PegThing* found = child->find(id, true)) return found;
    }
    return nullptr;
}

void PegThing::addStatus(uint16_t bits) {
    status_ |= bits;
    forgetCovers();
}
void PegThing::removeStatus(uint16_t bits) {
    status_ &= ~bits;
    forgetCovers();
}
void PegThing::setStyle(uint16_t style) { style_ = style; }
uint16_t PegThing::style() const { return style_; }
void PegThing::initClient() { client_ = real_; }

void PegThing::centreIn(PegThing* other) {
    if (other) other->centre(this);
}

void PegThing::sendSignal(uint8_t signal) {
    if (!parent_ || id_ == 0) return;
    PegMessage m;
    m.type = static_cast<uint16_t>(kMsgFirstSignal + signal);
    m.data = id_;
    m.source = this;
    m.target = parent_;
    parent_->message(m);
}

void PegThing::shift(int32_t dx, int32_t dy) { resize(real_.shifted(dx, dy)); }

void PegThing::checkSendSignal(uint8_t signal) {
    if (signalMask_ & signalBit(signal)) sendSignal(signal);
}

void PegThing::updateClip() {
    forgetCovers();
    clip_ = parent_ ? real_.intersect(parent_->clip_) : real_;
    for (PegThing* child = firstChild_; child; child = child->nextSibling_) child->updateClip();
}

void PegThing::redraw() {
    if (!isVisible()) return;
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->invalidate(clip_);
    if (PegPresentationManager* manager = getPresentationManager())
        manager->draw();
    else
        draw();
}

void PegThing::destroy(PegThing* thing) {
    if (!thing) return;
    PegPresentationManager* manager = getPresentationManager();
    if (manager && manager->inModalRun() && static_cast<PegThing*>(manager) != thing) {
        manager->park(thing);
        return;
    }
    if (thing->parent_) thing->parent_->remove(thing, true);
    delete thing;
}

void PegThing::capturePointer() {
    auto& list = captures();
    PegThing* previous = list.empty() ? nullptr : list.back();
    list.push_back(this);
    status_ |= kStatusHasCapture;
    // A thing that loses the capture to another ends its press without a click.
    if (previous && previous != this) {
        if (PegMessageQueue* queue = getPegMessageQueue()) {
            PegMessage m;
            m.type = kMsgPressEnd;
            m.target = previous;
            queue->push(m);
        }
    }
}

void PegThing::releasePointer() {
    auto& list = captures();
    auto it = std::find(list.rbegin(), list.rend(), this);
    if (it != list.rend()) list.erase(std::next(it).base());
    if (std::find(list.begin(), list.end(), this) == list.end()) status_ &= ~kStatusHasCapture;
}

PegThing* PegThing::captureHolder() { return captures().empty() ? nullptr : captures().back(); }

void PegThing::forgetCaptures() {
    auto& list = captures();
    for (PegThing* holder : list)
        if (isWithin(holder, this)) holder->status_ &= ~kStatusHasCapture;
    std::erase_if(list, [this](PegThing* holder) { return isWithin(holder, this); });
}

}  // namespace peg
