#pragma once
// The base of everything in the kit's tree: rectangles, status and style words, children,
// messages, signals, pointer capture and destruction.
#include <cstdint>

#include "peg/pegconstants.h"
#include "peg/pegrecords.h"

namespace peg {

class PegThing {
public:
    explicit PegThing(const PegRectangle& rect = {}, uint16_t id = 0, uint16_t style = 0);
    PegThing(const PegThing&) = delete;
    PegThing& operator=(const PegThing&) = delete;

    // The kit's 22 virtual operations, in this order.
    virtual ~PegThing();
    // Show, hide and destroy; a pointer press that the thing did not take (it holds no capture)
    // goes on to its parent, so a picture inside a button presses the button.
    virtual int32_t message(const PegMessage& message);
    virtual void draw();
    virtual void add(PegThing* child, bool draw = true);  // in front of the children added before it
    virtual void addToEnd(PegThing* child, bool draw = true);
    virtual void bringToFront(PegThing* child, bool draw = true);
    virtual PegThing* remove(PegThing* child, bool draw = true);
    virtual void setColour(uint8_t index, PegColour colour);
    virtual PegColour getColour(uint8_t index) const;
    virtual void centre(PegThing* child);  // in this thing's client area
    virtual void drawChildren();
    virtual void resize(const PegRectangle& rect);  // children move with the top-left
    virtual PegThing* find(uint16_t id, bool recursive = true);
    virtual void addStatus(uint16_t bits);
    virtual void removeStatus(uint16_t bits);
    virtual void setStyle(uint16_t style);
    virtual uint16_t style() const;
    virtual void initClient();
    virtual void centreIn(PegThing* other);
    virtual void sendSignal(uint8_t signal);
    virtual void shift(int32_t dx, int32_t dy);
    virtual void checkSendSignal(uint8_t signal);  // only when the signal is in the mask
    // Whether drawing the thing paints every pixel of area (a part of its clip rectangle) in
    // colours that do not depend on what lay beneath, so that what lies behind it there need not
    // be drawn. A thing paints so only where it says so.
    virtual bool paintsOpaque(const PegRectangle& area);
    // A rectangle within the thing that drawing it paints so wherever it is shown, where the
    // thing as a whole does not (a face inside a frame with open corners); empty when none.
    virtual PegRectangle opaqueInside();

    // Colour indices of setColour and getColour.
    enum : uint8_t {
        kColourFrame = 0,
        kColourFill = 1,
        kColourText = 2,
        kColourHighlight = 3,
        kColourTitle = 4,
        kColourCount = 5
    };

    // Destroys a thing: removed (hidden when visible), its timers killed, its queued messages
    // purged, deleted with its children. From its own message handler a thing posts kMsgDestroy.
    static void destroy(PegThing* thing);

    // Pointer capture: a thing may capture several times and holds it until it released as often.
    void capturePointer();
    void releasePointer();
    static PegThing* captureHolder();  // the thing the pointer messages go to, or none

    bool hasStatus(uint16_t bits) const { return (status_ & bits) != 0; }
    uint16_t status() const { return status_; }
    bool isVisible() const { return hasStatus(kStatusVisible); }
    uint16_t id() const { return id_; }
    // Rises with every thing made: a thing with a higher serial was made later.
    uint64_t serial() const { return serial_; }
    static uint64_t nextSerial();
    void setId(uint16_t id) { id_ = id; }
    uint8_t type() const { return type_; }
    void setType(uint8_t type) { type_ = type; }
    uint16_t signalMask() const { return signalMask_; }
    void setSignalMask(uint16_t mask) { signalMask_ = mask; }

    PegThing* parent() const { return parent_; }
    PegThing* firstChild() const { return firstChild_; }
    PegThing* nextSibling() const { return nextSibling_; }

    const PegRectangle& realRect() const { return real_; }
    const PegRectangle& clientRect() const { return client_; }
    const PegRectangle& clipRect() const { return clip_; }
    void setRealRect(const PegRectangle& rect) {
        real_ = rect;
        forgetCovers();
    }
    void setClientRect(const PegRectangle& rect) {
        client_ = rect;
        forgetCovers();
    }
    void setClipRect(const PegRectangle& rect) {
        clip_ = rect;
        forgetCovers();
    }

    // Clip = real rectangle cut to the parent's clip, for this thing and its descendants.
    void updateClip();
    // Invalidates the clip rectangle and has the presentation manager draw it.
    void redraw();
    // Whether shown children together paint all of the area opaquely (each of them asked for its
    // part of it), so that what the thing draws below its children there is painted over.
    bool childCovers(const PegRectangle& area) const;
    // The parts of the area that shown children leave, as few rectangles as the bands of their
    // edges give, put in parts: their number, or most + 1 once more are left.
    size_t partsNotCovered(const PegRectangle& area, PegRectangle* parts, size_t most) const;

    // While the presentation manager draws, a thing's childCovers is found once for an area: the
    // answer is kept until the pass ends, the tree, a rectangle or a status changes or a widget is
    // invalidated (forgetCovers), so that nested things are not asked again at every level above.
    class CoverPass {
    public:
        CoverPass();
        ~CoverPass();
        CoverPass(const CoverPass&) = delete;
        CoverPass& operator=(const CoverPass&) = delete;

    private:
        bool outer_;
    };
    // The pass under way, 0 outside one: what a thing finds in a pass holds while this is the same.
    static uint32_t coverPass() { return coverPass_; }
    // Drops the kept answers of the pass under way.
    static void forgetCovers() {
        if (coverPass_ != 0) coverPass_ = ++coverPasses_;
    }

protected:
    PegRectangle real_;
    PegRectangle client_;
    PegRectangle clip_;
    uint16_t status_ = 0;
    uint16_t style_ = 0;
    uint16_t id_ = 0;
    uint16_t signalMask_ = 0;
    uint8_t type_ = kTypeThing;
    PegColour colours_[kColourCount] = {0x000000, 0xC0C0C0, 0x000000, 0xFFFFFF, 0x000080};

private:
    void unlink(PegThing* child);
    bool findChildCovers(const PegRectangle& area) const;
    // The parts of the area that children paint opaquely, whole or inside (at most 64; one, the
    // whole area, when a child covers it all): their number.
    size_t opaqueChildParts(const PegRectangle& area, PegRectangle* covers) const;
    void showOrHide(uint16_t type);
    void forgetCaptures();

    static inline uint32_t coverPass_ = 0;  // 0 outside a pass
    static inline uint32_t coverPasses_ = 0;

    uint64_t serial_;
    mutable uint32_t coveredPass_ = 0;
    mutable PegRectangle coveredArea_;
    mutable bool covered_ = false;
    PegThing* parent_ = nullptr;
    PegThing* firstChild_ = nullptr;
    PegThing* nextSibling_ = nullptr;
};

// Helpers over any thing.
inline PegThing* pegThingFirstChild(const PegThing* thing) { return thing ? thing->firstChild() : nullptr; }
inline PegThing* pegThingNextSibling(const PegThing* thing) { return thing ? thing->nextSibling() : nullptr; }
inline PegThing* pegThingParent(const PegThing* thing) { return thing ? thing->parent() : nullptr; }
inline uint8_t pegThingType(const PegThing* thing) { return thing ? thing->type() : 0; }
inline uint16_t pegThingStatus(const PegThing* thing) { return thing ? thing->status() : 0; }
inline void pegThingClearStyle8(PegThing* thing) {
    if (thing) thing->setStyle(thing->style() & ~kStyleClickOnPress);
}
inline void pegMessageClear(PegMessage& message) { message = PegMessage{}; }
inline void rectSet(PegRectangle& rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    rect = {left, top, right, bottom};
}
inline int32_t rectWidth(const PegRectangle& rect) { return rect.width(); }
inline int32_t rectHeight(const PegRectangle& rect) { return rect.height(); }
inline void drawColorSet(PegColourSet& set, PegColour foreground, PegColour background, uint8_t fillFlags) {
    set = {foreground, background, fillFlags};
}
inline void drawColorClear(PegColourSet& set) { set = PegColourSet{}; }

}  // namespace peg
