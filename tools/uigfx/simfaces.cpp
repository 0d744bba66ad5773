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

// The module card's switches (its picture lies one column left of and two rows above the card's
// panel, being that much larger): the module, no hoop, and the hoops by their size in mm (hoop 9,
// the middle part of the three-part hoop, a third of its 150 x 400).
constexpr int32_t kCardX = 1, kCardY = 2;
constexpr Place kCardPlaces[] = {{15, 13, 70, "module"}, {90, 13, 70, "no hoop"}};
struct Hoop {
    int32_t x;
    const char* size;
    int32_t width, height;  // mm
};
constexpr int32_t kHoopTop = 55, kHoopHeight = 116;
constexpr Hoop kHoops[] = {{15, "72x50", 72, 50},     {90, "100x130", 100, 130},  {165, "145x255", 145, 255},
                           {240, "3-part", 150, 133}, {315, "211x400", 211, 400}, {390, "260x400", 260, 400}};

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
        if (control.face[0] != '\0') place(c, {control.x, control.y, control.width, control.face}, 0, 0, ink, second);
}

// The hoops: each its outline to scale above its name and switch; the small switch lies in the
// middle of its slot.
void modulePlaces(Canvas& c, PegColour ink, PegColour second) {
    for (const Place& p : kCardPlaces) place(c, p, kCardX, kCardY, ink, second);
    c.text(PegRectangle::of(170 + kCardX, 13 + kCardY, 465 + kCardX, 32 + kCardY), "embroidery module", ink);
    c.text(PegRectangle::of(170 + kCardX, 34 + kCardY, 465 + kCardX, 50 + kCardY), "switch it on, then the hoop fitted",
           ink);
    const int32_t slotTop = kHoopTop + (kHoopHeight - 40) / 2;
    for (const Hoop& h : kHoops) {
        const int32_t x = h.x + kCardX, y = slotTop + kCardY;
        c.frame(PegRectangle::sized(x, kHoopTop + kCardY, 70, kHoopHeight), mix(second, ink, 128), 1);
        const int32_t room = slotTop - kHoopTop - 6;
        const int32_t tall = std::max(4, h.height * room / 400), wide = std::max(4, h.width * room / 400);
        c.frame(PegRectangle::sized(x + 35 - wide / 2, kHoopTop + kCardY + 3 + (room - tall), wide, tall), ink, 2);
        c.text(PegRectangle::sized(x, y, 70, kNameRows), h.size, ink);
        offTrack(c, x, y, 70, ink, second);
        c.text(PegRectangle::sized(x, y + 42, 70, kNameRows), "mm hoop", ink);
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
