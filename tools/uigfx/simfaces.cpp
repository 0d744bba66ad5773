#include "simfaces.h"

#include <algorithm>
#include <string>
#include <vector>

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

bool isKey(const FrameControls::Control& control) {
    return control.kind == FrameControls::Kind::kKey || control.kind == FrameControls::Kind::kSideKey;
}

PegRectangle placeOf(const FrameControls::Control& control) {
    return PegRectangle::sized(control.x, control.y, control.width, control.height);
}

// The name in lines no wider than width: whole, else broken at the spaces.
std::vector<std::string> linesOf(Canvas& c, const std::string& name, int32_t width) {
    if (c.smallTextWidth(name) <= width) return {name};
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        const std::string word = name.substr(start, end - start);
        if (!line.empty() && c.smallTextWidth(line + " " + word) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int32_t widest(Canvas& c, const std::vector<std::string>& lines) {
    int32_t w = 0;
    for (const std::string& line : lines) w = std::max(w, c.smallTextWidth(line));
    return w;
}

// The columns a name on a cap keeps clear at each side, so that no line drawn along a cap's edge
// touches it.
constexpr int32_t kCapMargin = 4;

// The columns between a key's place and its cap.
constexpr int32_t kCapInset = 2;

// The columns a name keeps clear of the window's edges (its border is 2 columns wide).
constexpr int32_t kEdgeMargin = 6;

// The gap kept between two names written beside their keys side by side (names in rows stack).
constexpr int32_t kNameGap = 4;

// The columns left clear between a cap and the name written at its right, so that the name stands
// apart from the key.
constexpr int32_t kBesideGap = 7;

// Whether r lies on the canvas, off the screen, clear of every control but the key and the lamps
// over it, and a gap to the side away from the names written before.
bool isClear(const Canvas& c, const PegRectangle& r, const FrameControls::Control& key, const PegRectangle& lamps,
             const std::vector<PegRectangle>& written) {
    if (!c.area().contains(r)) return false;
    for (const PegRectangle& name : written)
        if (PegRectangle::of(name.left - kNameGap, name.top, name.right + kNameGap, name.bottom).overlaps(r))
            return false;
    for (const FrameControls::Control& other : FrameControls::kControls) {
        if (&other == &key || FrameControls::inModuleCard(other.kind)) continue;
        const PegRectangle place = placeOf(other);
        if (other.kind == FrameControls::Kind::kLed && place.overlaps(lamps)) continue;
        if (place.overlaps(r)) return false;
    }
    return true;
}

// The lowest row of the caps in key's row: the keys of its mark whose places share rows with its
// place, so that the names under keys side by side stand on one line.
int32_t rowBottom(const FrameControls::Control& key) {
    const PegRectangle place = placeOf(key);
    int32_t bottom = place.bottom;
    for (const FrameControls::Control& other : FrameControls::kControls) {
        const PegRectangle o = placeOf(other);
        if (other.kind == key.kind && other.mark == key.mark && o.top <= place.bottom && o.bottom >= place.top)
            bottom = std::max<int32_t>(bottom, o.bottom);
    }
    return bottom - kCapInset;
}

// A key: its cap 2 columns inside its place, so that keys placed next to each other stand apart. A
// side key's name stands on its cap where it fits (the column beside the screen has no room beside
// its keys); every other name stands beside the cap (or the lamp over it), so that a named key looks
// like a blank one: under the cap, centred on it in lines no wider than the cap, so that it stands
// under no neighbour, on one line with the names under the caps beside it, else over it in lines no wider than 90 or 50
// columns, else at its right in lines no wider than 50 or 90, each line 7 columns right of the cap, where nothing else
// lies. A name written beside its key is added to written.
void keyPlace(Canvas& c, const FrameControls::Control& key, PegColour ink, PegColour second,
              std::vector<PegRectangle>& written) {
    const PegRectangle place = placeOf(key);
    const PegRectangle cap = PegRectangle::of(place.left + kCapInset, place.top + kCapInset, place.right - kCapInset,
                                              place.bottom - kCapInset);
    c.fill(cap, mix(second, kWhite, 150));
    c.frame(cap, mix(ink, second, 96), 1);
    if (key.face[0] == '\0') return;
    PegRectangle lamps{};
    for (const FrameControls::Control& other : FrameControls::kControls) {
        const PegRectangle over = placeOf(other).intersect(cap);
        if (other.kind == FrameControls::Kind::kLed && 2 * over.width() * over.height() >= cap.width() * cap.height())
            lamps = lamps.unite(placeOf(other));
    }
    const int32_t rowHeight = c.smallTextHeight();
    // Lines centred in r, or flush with its left edge (a name at the right of its key starts at one
    // distance from it).
    const auto write = [&](const std::vector<std::string>& lines, const PegRectangle& r, bool flushLeft = false) {
        const int32_t top = r.top + (r.height() - rowHeight * static_cast<int32_t>(lines.size())) / 2;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int32_t w = c.smallTextWidth(lines[i]);
            c.smallTextAt(flushLeft ? r.left : r.left + (r.width() - w) / 2, top + static_cast<int32_t>(i) * rowHeight,
                          lines[i], ink);
        }
    };
    const std::vector<std::string> inside = linesOf(c, key.face, cap.width() - 2 * kCapMargin);
    const int32_t capWidth = place.width() - 2 * kCapMargin;
    if (key.kind == FrameControls::Kind::kSideKey && lamps.isEmpty() &&
        widest(c, inside) <= cap.width() - 2 * kCapMargin &&
        rowHeight * static_cast<int32_t>(inside.size()) <= cap.height() - 2)
        return write(inside, cap);
    // A key under a lamp is named with it: the cap and the lamp are one box.
    const std::string name = lamps.isEmpty() ? std::string(key.face) : std::string(key.face) + " and its lamp";
    const PegRectangle body = lamps.unite(cap);
    enum class Side { kOver, kRight, kUnder };
    const auto tryAt = [&](const std::vector<std::string>& lines, Side side) {
        const int32_t w = widest(c, lines), h = rowHeight * static_cast<int32_t>(lines.size());
        // A name centred over or under its key moves in from the window's edges.
        const auto inward = [&](int32_t left) {
            return std::max(c.area().left + kEdgeMargin, std::min(left, c.area().right - kEdgeMargin - w + 1));
        };
        const PegRectangle r =
            side == Side::kOver
                ? PegRectangle::sized(inward(body.left + (body.width() - w) / 2), body.top - 2 - h, w, h)
            : side == Side::kRight
                ? PegRectangle::sized(body.right + 1 + kBesideGap, body.top + (body.height() - h) / 2, w, h)
                : PegRectangle::sized(inward(cap.left + (cap.width() - w) / 2), rowBottom(key) + 2, w, h);
        if (!isClear(c, r, key, lamps, written)) return false;
        written.push_back(r);
        write(lines, r, side == Side::kRight);
        return true;
    };
    // Under the cap a key is named without its lamp where the longer name finds no room.
    if (tryAt(linesOf(c, name, capWidth), Side::kUnder) || tryAt(linesOf(c, key.face, capWidth), Side::kUnder)) return;
    for (const int32_t lineWidth : {90, 50})
        if (tryAt(linesOf(c, name, lineWidth), Side::kOver)) return;
    for (const int32_t lineWidth : {50, 90})
        if (tryAt(linesOf(c, name, lineWidth), Side::kRight)) return;
}

// The side of a knob's picture, which stands level with the other of its knob.
constexpr int32_t kKnobPicture = 25;

// A knob's name, once over its buttons of that name: centred over them, just above their pictures.
void knobName(Canvas& c, const FrameControls::Control& knob, PegColour ink) {
    PegRectangle buttons{};
    const int32_t pictureTop = FrameControls::knobPictureTop(knob, kKnobPicture);
    for (const FrameControls::Control& other : FrameControls::kControls) {
        if (other.kind != FrameControls::Kind::kKnob || std::string(other.face) != knob.face) continue;
        if (&other < &knob) return;  // named at the first of them
        buttons = buttons.unite(placeOf(other));
    }
    const int32_t w = c.smallTextWidth(knob.face), h = c.smallTextHeight();
    c.smallTextAt(buttons.left + (buttons.width() - w) / 2, pictureTop - 4 - h, knob.face, ink);
}

// The slider's track: a groove along its bar, and the slider's name centred under it.
void sliderTrack(Canvas& c, const FrameControls::Control& slider, PegColour ink, PegColour second) {
    for (const FrameControls::Control& bar : FrameControls::kControls) {
        if (bar.kind != FrameControls::Kind::kBar) continue;
        const PegRectangle groove = placeOf(bar);
        c.fill(groove, mix(ink, second, 160));
        c.frame(groove, mix(ink, second, 96), 1);
    }
    if (slider.face[0] == '\0') return;
    const int32_t w = c.smallTextWidth(slider.face);
    c.smallTextAt(slider.x + (slider.width - w) / 2, slider.y + slider.height + 2, slider.face, ink);
}

// Lines of a name, each centred on x, from the row top down.
void centredLines(Canvas& c, const std::vector<std::string>& lines, int32_t x, int32_t top, PegColour ink) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        c.smallTextAt(x - c.smallTextWidth(lines[i]) / 2, top + static_cast<int32_t>(i) * c.smallTextHeight(), lines[i],
                      ink);
}

// The sewing surface's name just under the border of its frame picture, which ends 11 rows above
// the surface's bottom edge (so that the name's letters stay inside the window), and what its clear
// button ("clr", in its top right corner) does, left of the button.
constexpr int32_t kClearWidth = 30;
constexpr int32_t kFrameBelowBorder = 11;
void surfaceName(Canvas& c, const FrameControls::Control& surface, PegColour ink) {
    centredLines(c, linesOf(c, surface.face, surface.width), surface.x + surface.width / 2,
                 surface.y + surface.height - kFrameBelowBorder + 1, ink);
    const int32_t room = surface.width - kClearWidth - 4;
    const std::vector<std::string> clear = linesOf(c, "Clear stitches", room);
    centredLines(c, clear, surface.x + room / 2, surface.y + 2, ink);
}

// The foot control's name centred over its pedal, which fills the rows below the first 26 of the
// columns left of the presser feet.
constexpr int32_t kPedalTop = 26;
void pedalName(Canvas& c, const FrameControls::Control& pedal, PegColour ink) {
    const int32_t w = c.smallTextWidth(pedal.face);
    c.smallTextAt(pedal.x + 2 + (kPedalWidth - w) / 2, pedal.y + kPedalTop - 2 - c.smallTextHeight(), pedal.face, ink);
}

// The presser foot's and needle bar's view named at its right, in lines as wide as the gap to the
// next control.
constexpr int32_t kBesideWidth = 62;
void besideName(Canvas& c, const FrameControls::Control& view, PegColour ink) {
    const std::vector<std::string> lines = linesOf(c, view.face, kBesideWidth);
    centredLines(c, lines, view.x + view.width + 4 + kBesideWidth / 2, view.y + 4, ink);
}

// A step of the slider: an arrow the way it moves the slider (a negative step to the left).
void stepArrow(Canvas& c, const FrameControls::Control& step, PegColour ink, PegColour second) {
    const int32_t side = std::min(step.width, step.height) - 8;
    const PegRectangle box =
        PegRectangle::sized(step.x + (step.width - side) / 2, step.y + (step.height - side) / 2, side, side);
    drawRowSymbol(c, step.value < 0 ? "left" : "right", box, ink, second, 0);
}

// The card switches choose one card of the deck between them: a bracket at their right joins their
// tracks, passing the switches that lie between them.
void cardBracket(Canvas& c, PegColour ink) {
    int32_t top = 0, bottom = 0, right = 0;
    for (const FrameControls::Control& card : FrameControls::kControls) {
        if (card.kind != FrameControls::Kind::kCard) continue;
        const int32_t middle = card.y + (kTrackTop + kTrackBottom) / 2;
        top = top == 0 ? middle : std::min(top, middle);
        bottom = std::max(bottom, middle);
        right = std::max(right, card.x + card.width);
    }
    if (bottom <= top) return;
    const int32_t x = right + 4;
    c.fill(PegRectangle::of(x, top, x + 1, bottom), ink);
    for (const FrameControls::Control& card : FrameControls::kControls)
        if (card.kind == FrameControls::Kind::kCard) {
            const int32_t middle = card.y + (kTrackTop + kTrackBottom) / 2;
            c.fill(PegRectangle::of(card.x + card.width - 3, middle, x + 1, middle + 1), ink);
        }
}

// The places of the frame's switches, where the frame's table lays them out (the controls with a
// face: the presser feet, the upper feed, the right column's cards and switches), its keys, the
// names of its knobs and the slider's track and steps.
void framePlaces(Canvas& c, PegColour ink, PegColour second) {
    std::vector<PegRectangle> written;
    for (const FrameControls::Control& control : FrameControls::kControls) {
        if (isKey(control))
            keyPlace(c, control, ink, second, written);
        else if (control.kind == FrameControls::Kind::kKnob && control.face[0] != '\0')
            knobName(c, control, ink);
        else if (control.kind == FrameControls::Kind::kSlider)
            sliderTrack(c, control, ink, second);
        else if (control.kind == FrameControls::Kind::kStep)
            stepArrow(c, control, ink, second);
        else if (control.kind == FrameControls::Kind::kSurface && control.face[0] != '\0')
            surfaceName(c, control, ink);
        else if (control.kind == FrameControls::Kind::kPedal && control.face[0] != '\0')
            pedalName(c, control, ink);
        else if (control.kind == FrameControls::Kind::kFootNeedle && control.face[0] != '\0')
            besideName(c, control, ink);
        else if (control.face[0] != '\0' && !FrameControls::inModuleCard(control.kind))
            place(c, {control.x, control.y, control.width, control.face}, 0, 0, ink, second);
    }
    cardBracket(c, ink);
}

// The module card's switches: the module, no hoop, and the hoops by their size in mm (hoop 9, the
// middle part of the three-part hoop, a third of its 150 x 400), each its outline to scale above
// its name and switch; a hoop's small switch lies in the middle of its slot.
void modulePlaces(Canvas& c, PegColour ink, PegColour second) {
    for (const FrameControls::Control& p : FrameControls::kControls)
        if (FrameControls::inModuleCard(p.kind) && p.mmWidth == 0)
            place(c, {p.x, p.y, p.width, p.face}, kCardX, kCardY, ink, second);
    c.text(PegRectangle::of(170 + kCardX, 13 + kCardY, 465 + kCardX, 32 + kCardY), "Embroidery module", ink);
    c.text(PegRectangle::of(170 + kCardX, 34 + kCardY, 465 + kCardX, 50 + kCardY), "Switch it on, then the hoop fitted",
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
