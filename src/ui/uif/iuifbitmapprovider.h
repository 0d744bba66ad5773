#pragma once
// The source of a picture: hands out a kit bitmap (or draws without one) and places and draws
// itself in a widget's area. Draw styles: 0 plain, 1 shadowed, 2 greyed, 3 tiled.
#include <cstdint>

#include "peg/pegrecords.h"
#include "uif/cuifalignment.h"
#include "uif/iuifreferencecounted.h"

namespace UIF {

class IUIFBitmapCB;

class IUIFBitmapProvider : public IUIFReferenceCounted {
public:
    enum : int32_t { kStylePlain = 0, kStyleShadowed = 1, kStyleGreyed = 2, kStyleTiled = 3 };

    virtual bool isAnimated() { return false; }
    virtual void draw(peg::PegThing* thing, const CUIFAlignment& alignment, int32_t style,
                      const peg::PegRectangle& area, peg::PegRectangle* remaining);
    // Whether draw, with these arguments, lays opaque pixels over all of rect; a provider says so
    // only where it knows it.
    virtual bool coversOpaque(const CUIFAlignment& /*alignment*/, int32_t /*style*/, const peg::PegRectangle& /*area*/,
                              const peg::PegRectangle& /*rect*/) {
        return false;
    }
    virtual void drawMissing(peg::PegThing* /*thing*/) {}
    virtual void freeResources() {}
    virtual peg::PegBitmap* pegBitmap() = 0;
    // The bitmap shown in a room of that size: the own one unless the provider holds one drawn
    // for the room.
    virtual peg::PegBitmap* pegBitmapFor(int32_t /*width*/, int32_t /*height*/) { return pegBitmap(); }
    virtual void startAnimation(IUIFBitmapCB* /*callback*/) {}
    virtual void toggleAnimation(IUIFBitmapCB* /*callback*/) {}
    virtual bool pointerDragged(IUIFBitmapCB* /*callback*/, bool /*held*/, int32_t /*dx*/) { return false; }
};

}  // namespace UIF
