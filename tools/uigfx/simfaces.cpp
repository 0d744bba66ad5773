#include "simfaces.h"

#include <algorithm>

#include "framecontrols.h"
#include "rowsymbols.h"

namespace uigfx {

using peg::PegColour;
using peg::PegRectangle;

namespace {

// A switch's place: its name in the top rows, the track below them.
constexpr int32_t kNameRows = 16;
constexpr int32_t kTrackTop = 17;
constexpr int32_t kTrackBottom = 38;
// The foot control's columns left of the presser feet (its picture starts 148 columns left of them).
constexpr int32_t kPedalWidth = 140;

struct Place {
    int32_t x, y, width;
    const char* name;
};

// The module card's picture lies one column left of and two rows above the card's panel, being
// that much larger.
constexpr int32_t kCardX = 1, kCardY = 2;

// The track of a switch that is off: the knob at the left, "off" beside it.
void offTrack(Canvas& c, int32_t x, int32_t y, int32_t width, PegColour ink, PegColour second) {
    const PegRectangle track = PegRectangle::of(x + 3, y + kTrackTop, x + width - 4, y + kTrackBottom);
    c.fill(track, mix(second, kWhite, 160));
    c.frame(track, ink, 1);
    const int32_t k = track.height() - 4;
    c.fill(PegRectangle::sized(track.left + 2, track.top + 2, k, k), second);
    c.frame(PegRectangle::sized(track.left + 2, track.top + 2, k, k), ink, 1);
    c.text(PegRectangle::of(track.left + k + 2, track.top, track.right, track.bottom), "off", ink);
}

void place(Canvas& c, const Place& p, int32_t dx, int32_t dy, PegColour ink, PegColour second) {
    c.text(PegRectangle::sized(p.x + dx, p.y + dy, p.width, kNameRows), p.name, ink);
    offTrack(c, p.x + dx, p.y + dy, p.width, ink, second);
}

// The places of the frame's switches, where the frame's table lays them out (the controls with a
// face: the presser feet, the upper feed, the right column's cards and switches).
void framePlaces(Canvas& c, PegColour ink, PegColour second) {
    for (const FrameControls::Control& control : FrameControls::kControls)
        if (control.face[0] != '\0' && !FrameControls::inModuleCard(control.kind))
            place(c, {control.x, control.y, control.width, control.face}, 0, 0, ink, second);
}

// The module card's switches: the module, no hoop, and the hoops by their size in mm (hoop 9, the
// middle part of the three-part hoop, a third of its 150 x 400), each its outline to scale above
// its name and switch; a hoop's small switch lies in the middle of its slot.
void modulePlaces(Canvas& c, PegColour ink, PegColour second) {
    for (const FrameControls::Control& p : FrameControls::kControls)
        if (FrameControls::inModuleCard(p.kind) && p.mmWidth == 0)
            place(c, {p.x, p.y, p.width, p.face}, kCardX, kCardY, ink, second);
    c.text(PegRectangle::of(170 + kCardX, 13 + kCardY, 465 + kCardX, 32 + kCardY), "embroidery module", ink);
    c.text(PegRectangle::of(170 + kCardX, 34 + kCardY, 465 + kCardX, 50 + kCardY), "switch it on, then the hoop fitted",
           ink);
    for (const FrameControls::Control& h : FrameControls::kControls) {
        if (!FrameControls::inModuleCard(h.kind) || h.mmWidth == 0) continue;
        const int32_t slotTop = h.y + (h.height - 40) / 2;
        const int32_t x = h.x + kCardX, y = slotTop + kCardY;
        c.frame(PegRectangle::sized(x, h.y + kCardY, h.width, h.height), mix(second, ink, 128), 1);
        const int32_t room = slotTop - h.y - 6;
        const int32_t tall = std::max(4, h.mmHeight * room / 400), wide = std::max(4, h.mmWidth * room / 400);
        c.frame(PegRectangle::sized(x + h.width / 2 - wide / 2, h.y + kCardY + 3 + (room - tall), wide, tall), ink, 2);
        c.text(PegRectangle::sized(x, y, h.width, kNameRows), h.face, ink);
        offTrack(c, x, y, h.width, ink, second);
        c.text(PegRectangle::sized(x, y + 42, h.width, kNameRows), "mm hoop", ink);
    }
}

// The switch while on: the track lit, the knob at the right, "on" beside it; the name's rows clear.
void switchOn(Canvas& c, PegColour ink, PegColour second) {
    const PegRectangle& a = c.area();
    const PegRectangle track = PegRectangle::of(a.left + 3, kTrackTop, a.right - 3, kTrackBottom);
    c.fill(track, ink);
    c.frame(track, mix(ink, 0, 96), 1);
    const int32_t k = track.height() - 4;
    c.fill(PegRectangle::sized(track.right - 1 - k, track.top + 2, k, k), second);
    c.text(PegRectangle::of(track.left, track.top, track.right - k - 2, track.bottom), "on", second);
}

// The foot control's pedal, kept in the columns left of the presser feet' places.
void footControl(Canvas& c, PegColour ink, PegColour second) {
    const PegRectangle& a = c.area();
    drawRowSymbol(c, "pedal", PegRectangle::of(a.left + 2, a.top + 8, a.left + 2 + kPedalWidth, a.bottom - 2), ink,
                  second, 0);
}

// The faces by their symbols.
struct Face {
    const char* symbol;
    void (*draw)(Canvas& c, PegColour ink, PegColour second);
};
constexpr Face kFaces[] = {
    {"frame-places", framePlaces},
    {"module-places", modulePlaces},
    {"switch-on", switchOn},
    {"foot-control", footControl},
};

const Face* faceOf(const std::string& symbol) {
    for (const Face& f : kFaces)
        if (symbol == f.symbol) return &f;
    return nullptr;
}

}  // namespace

bool isSimFace(const std::string& symbol) { return faceOf(symbol) != nullptr; }

void drawSimFace(Canvas& c, const std::string& symbol, PegColour ink, PegColour second) {
    if (const Face* face = faceOf(symbol)) face->draw(c, ink, second);
}

}  // namespace uigfx
