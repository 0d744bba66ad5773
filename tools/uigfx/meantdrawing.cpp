#include "meantdrawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fabrics.h"
#include "iconfont.h"
#include "look.h"
#include "machinesymbols.h"
#include "placing.h"

namespace uigfx {

using peg::PegColour;
using peg::PegRectangle;

namespace {

// The picture asked for and the name its image takes.
struct Meant {
    const Picture& p;
    const Drawing& drawing;
    const std::string& name;
};

// A word's face: as the picture's kind and tone say, always, never, or always
// but open inside, so that the picture under it shows.
enum class FaceRule { byKind, always, none, open };

// The padding inside a face whose shorter side is `side`: a sixth of it, at least 3.
int32_t facePad(int32_t side) { return std::max(3, side / 6); }

// The canvas a word draws on, the tone's colours, the face drawn and the box
// for the symbol inside the face's padding. An inset moves the face below its
// top rows and right of its left columns.
struct Room {
    Room(const Meant& m, FaceRule rule, const word::Inset* inset = nullptr)
        : p(m.p),
          name(m.name),
          c(m.p.width, m.p.height),
          tone(m.drawing.tone),
          ink(tone ? tone->ink : kInk),
          accent(tone ? tone->accent : kAccent),
          faceArea(c.area()) {
        face = rule == FaceRule::always || rule == FaceRule::open ||
               (rule != FaceRule::none && (p.kind == "panel" || p.kind == "button" || tone));
        if (inset) {
            faceArea.top = static_cast<int16_t>(inset->top);
            faceArea.left = static_cast<int16_t>(inset->left);
            if (inset->right > inset->left) faceArea.right = static_cast<int16_t>(inset->right);
            if (inset->bottom > inset->top) faceArea.bottom = static_cast<int16_t>(inset->bottom);
        }
        const bool ground = p.width >= 200 && p.height >= 200, open = rule == FaceRule::open;
        if (face)
            roundedFace(c, faceArea,
                        open     ? kWhite
                        : tone   ? tone->top
                        : ground ? kGroundTop
                                 : kFaceTop,
                        open     ? kWhite
                        : tone   ? tone->bottom
                        : ground ? kGroundBottom
                                 : kFaceBottom,
                        edge(), ground || open ? 2 : 1);
        // The symbol in a square inside the padding; in a wide picture at its left
        // end, so that the text the screen writes on it keeps the rest.
        const int32_t side = std::min<int32_t>(faceArea.width(), faceArea.height());
        pad = face ? facePad(side) : std::max(1, side / 12);
        box = PegRectangle::of(faceArea.left + pad, faceArea.top + pad, faceArea.right - pad, faceArea.bottom - pad);
        if (p.width >= 3 * p.height) box.right = box.left + box.height() - 1;
    }
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    PegColour top() const { return tone ? tone->top : kFaceTop; }
    PegColour bottom() const { return tone ? tone->bottom : kFaceBottom; }
    PegColour edge() const { return tone ? ink : kEdge; }
    Image finish() { return c.finish(name); }

    const Picture& p;
    const std::string& name;
    Canvas c;
    const Tone* tone;
    PegColour ink, accent;
    PegRectangle faceArea, box;
    bool face = false;
    int32_t pad = 0;
};

// The glyph of an icon, a tile or an entry: beside the rows kept clear and in
// its left columns where given, or with a second one at its lower right.
void drawIconGlyph(Image& image, const word::Icon& icon, const PegRectangle& box, PegColour ink) {
    if (!icon.second.empty()) {
        drawGlyphPair(image, icon.glyph, icon.second, box, ink);
        return;
    }
    PegRectangle room = besideRows(box, icon.clear);
    if (icon.columns > 0)
        room = PegRectangle::of(room.left, room.top, std::min<int32_t>(room.right, icon.columns - 1), room.bottom);
    drawGlyph(image, icon.glyph, room, ink);
}

word::Icon glyphOnly(const std::string& glyph) {
    word::Icon icon;
    icon.glyph = glyph;
    return icon;
}

// A machine symbol; with rows kept clear for a value, in the taller part of the
// box beside them; with a caption, above a band of the small font's height
// along the box's bottom, one band a line where "|" parts the caption's lines.
// A foot list's picture names its foot in black, the list's caption colour.
void drawMachineIn(Room& r, const word::Machine& machine) {
    PegRectangle room = besideRows(r.box, machine.clear);
    if (!machine.caption.empty()) {
        std::vector<std::string> lines;
        for (size_t from = 0;;) {
            const size_t bar = machine.caption.find('|', from);
            lines.push_back(machine.caption.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        const bool footListEntry = r.name.rfind("presser_foot_", 0) == 0;
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            const PegRectangle band = PegRectangle::of(r.faceArea.left, room.bottom - 13, r.p.width - 1, room.bottom);
            room.bottom = static_cast<int16_t>(band.top - 1);
            r.c.text(band, *line, footListEntry ? peg::PegColour{0x000000} : r.ink);
        }
    }
    drawMachine(r.c, machine.symbol, room, r.ink, r.accent);
}

Image faceAlone(const Meant& m, FaceRule rule) {
    Room r(m, rule);
    return r.finish();
}

Image drawWord(const Meant& m, const word::Own&) { return faceAlone(m, FaceRule::byKind); }
Image drawWord(const Meant& m, const word::Plain&) { return faceAlone(m, FaceRule::byKind); }
// An animation's frames are drawn by drawMotion; a motion on another kind is
// the face alone.
Image drawWord(const Meant& m, const word::Motion&) { return faceAlone(m, FaceRule::byKind); }
// A tile's frame, open inside, so that the picture under the tile shows.
Image drawWord(const Meant& m, const word::Outline&) { return faceAlone(m, FaceRule::open); }

// With a first column, the face and what it bears lie right of the columns that a neighbour
// in front of the picture covers, so that the neighbour's own face shows there.
Image drawWord(const Meant& m, const word::Machine& machine) {
    word::Inset clearLeft;
    clearLeft.left = machine.from;
    const bool narrowed = machine.from > 0 && machine.from < m.p.width;
    Room r(m, FaceRule::byKind, narrowed ? &clearLeft : nullptr);
    if (narrowed && r.face) {
        // The rows of the whole picture's padding, so that symbol and name stand level with those
        // of the neighbour drawn whole.
        const int32_t pad = facePad(std::min(m.p.width, m.p.height));
        r.box.top = static_cast<int16_t>(r.faceArea.top + pad);
        r.box.bottom = static_cast<int16_t>(r.faceArea.bottom - pad);
    }
    drawMachineIn(r, machine);
    return r.finish();
}

// Icons lie on the transparent white, unless a light text lies on them: then on
// a badge.
Image drawWord(const Meant& m, const word::Icon& icon) {
    // Without a name, the columns left of its first one stay clear of the face too.
    word::Inset clearLeft;
    clearLeft.left = icon.from;
    clearLeft.right = icon.to;
    const bool narrowed = icon.caption.empty() && icon.from > 0 && icon.from < m.p.width;
    Room r(m, FaceRule::byKind, narrowed ? &clearLeft : nullptr);
    // Its name in a band of the small font's height along the box's bottom, the
    // glyph above.
    PegRectangle box = r.box;
    if (icon.from > 0 && icon.from < m.p.width) box.left = static_cast<int16_t>(std::max<int32_t>(box.left, icon.from));
    if (!icon.caption.empty()) {
        const int32_t left = icon.from > 0 && icon.from < m.p.width ? icon.from : 0;
        const PegRectangle band = PegRectangle::of(left, box.bottom - 13, m.p.width - 1, box.bottom);
        r.c.text(band, icon.caption, r.ink);
        box.bottom = static_cast<int16_t>(band.top - 2);
    }
    Image image = r.finish();
    drawIconGlyph(image, icon, box, r.ink);
    return image;
}

// A tile: the frame of the menu tiles beside it, open inside as theirs, with
// the glyph at its left end, at the size of their icons in the middle of its
// left three fifths; the control it holds lies on the right.
Image drawWord(const Meant& m, const word::Tile& tile) {
    Room r(m, FaceRule::open);
    const int32_t square = std::min<int32_t>(r.box.height(), 64), x = m.p.width * 3 / 10 - square / 2;
    const int32_t y = (m.p.height - square) / 2;
    const PegRectangle box = PegRectangle::of(x, y, x + square - 1, y + square - 1);
    Image image = r.finish();
    drawIconGlyph(image, glyphOnly(tile.glyph), box, r.ink);
    return image;
}

// A list entry: a face up to the right quarter with the glyph at its left end
// and the row's text beside it; the right quarter stays clear for the mark the
// entry's widget lays there, and the left twelfth for the mark of the entry
// before it, which its list lays overlapping. A heading is the same face over
// the whole width.
Image drawWord(const Meant& m, const word::Entry& entry) {
    Room r(m, FaceRule::none);
    const Picture& p = m.p;
    const PegRectangle shown = entry.whole ? PegRectangle::of(0, 0, p.width - 1, p.height - 1)
                                           : PegRectangle::of(p.width / 12, 0, p.width * 3 / 4 - 1, p.height - 1);
    roundedFace(r.c, shown, r.top(), r.bottom(), r.edge(), 1);
    const int32_t inner = std::max(3, p.height / 6), square = entry.whole ? p.height - 2 * inner : p.height / 2;
    const PegRectangle box = PegRectangle::sized(shown.left + inner, (p.height - square) / 2, square, square);
    r.c.text(PegRectangle::of(box.right + inner / 2, inner, shown.right - inner / 2, p.height - 1 - inner), p.text(),
             r.ink);
    Image image = r.finish();
    drawIconGlyph(image, glyphOnly(entry.glyph), box, r.ink);
    return image;
}

// A row of a stack whose rows overlap: the face below the band the row above
// reaches into. "inset:N+machine:..." also bears the symbol on that face: a
// badge below a text that the screen writes across its top band. "inset:N/L"
// also leaves the left L columns clear: a badge drawn where another one lies
// over it, in a wider room.
Image drawWord(const Meant& m, const word::Inset& inset) {
    Room r(m, FaceRule::byKind, &inset);
    if (inset.symbol) drawMachineIn(r, *inset.symbol);
    return r.finish();
}

// A panel with a dark band along its bottom: the light texts of the row that
// lies there read on it.
Image drawWord(const Meant& m, const word::Footer& footer) {
    Room r(m, FaceRule::byKind);
    if (footer.height > 0)
        roundedFace(r.c, PegRectangle::of(2, m.p.height - footer.height, m.p.width - 3, m.p.height - 3), kDarkTop,
                    kDarkBottom, kDarkInk, 1);
    return r.finish();
}

// A bubble's pointer: clear but for an arrow head on its left edge at the row N
// pixels down, pointing at the control beside the bubble that the card it shows
// belongs to.
Image drawWord(const Meant& m, const word::Pointer& pointer) {
    Room r(m, FaceRule::none);
    const int32_t half = std::max(4, std::min(m.p.width, m.p.height) / 20), y = std::min(pointer.row, m.p.height - 1);
    r.c.polygon({at(0, y), at(half * 3 / 2, y - half), at(half * 3 / 2, y + half)}, r.accent);
    return r.finish();
}

// A mark: clear but for a frame in the light accent around the rows it names,
// over the control that is chosen there.
Image drawWord(const Meant& m, const word::Mark& mark) {
    Room r(m, FaceRule::none);
    const int32_t w = std::max(2, m.p.width / 28);
    for (int32_t k = 0; k < w; ++k)
        roundedFace(r.c,
                    PegRectangle::of(2 + k, mark.rows.top + k, m.p.width - 3 - k,
                                     std::min(mark.rows.bottom, m.p.height - 1) - k),
                    kWhite, kWhite, kDarkAccent, 1);
    return r.finish();
}

// A slider's scale: N steps of ticks, the long ones at its ends and middle, up
// the left side of a tall face (the first step at the bottom) or along the top
// of a wide one (at the left), over the track's span where one is given; the
// rest of the face clear for the bar and handle that the slider lays over it. A
// groove along the span, where given, shows the whole track the bar fills and
// the handle stands on.
Image drawWord(const Meant& m, const word::Scale& scale) {
    Room r(m, FaceRule::byKind);
    const Picture& p = m.p;
    const int32_t pad = r.pad;
    int32_t spanFirst = scale.span.top, spanLast = scale.span.bottom;
    const int32_t grooveFrom = scale.groove.top, grooveTo = scale.groove.bottom, steps = scale.steps;
    const bool wide = p.width > p.height;
    const int32_t along = wide ? p.width : p.height, across = wide ? p.height : p.width;
    if (spanLast == 0) spanFirst = pad, spanLast = along - 1 - pad;
    if (grooveTo > 0)
        r.c.fill(wide ? PegRectangle::of(spanFirst, grooveFrom, spanLast, grooveTo)
                      : PegRectangle::of(grooveFrom, spanFirst, grooveTo, spanLast),
                 mix(r.ink, kFaceBottom, 96));
    for (int32_t k = 0; k <= steps; ++k) {
        const int32_t at =
            wide ? spanFirst + (spanLast - spanFirst) * k / steps : spanLast - (spanLast - spanFirst) * k / steps;
        const bool major = k == 0 || k == steps || 2 * k == steps;
        const int32_t length = major ? across / 5 : across / 9;
        r.c.fill(
            wide ? PegRectangle::of(at - 1, pad, at, pad + length) : PegRectangle::of(pad, at - 1, pad + length, at),
            major ? r.ink : r.accent);
    }
    return r.finish();
}

Image drawWord(const Meant& m, const word::Fabric& fabric) {
    Room r(m, FaceRule::byKind);
    PegRectangle swatch = r.box;
    if (!fabric.caption.empty()) {
        // The fabric's name in a band of the small font's height along the box's
        // bottom.
        const PegRectangle band = PegRectangle::of(0, r.box.bottom - 13, m.p.width - 1, r.box.bottom);
        swatch.bottom = static_cast<int16_t>(band.top - 3);
        r.c.text(band, fabric.caption, r.ink);
    }
    // The structure keeps to its swatch: threads drawn wide or across it stop at its edge,
    // clear of the caption.
    r.c.clipTo(swatch);
    drawFabric(r.c, fabric.kind, swatch, r.ink, r.accent);
    r.c.clipTo(r.c.area());
    return r.finish();
}

// Two symbols, the machine's or glyphs, one in the middle of each half (the
// choices lying over them).
Image drawWord(const Meant& m, const word::Halves& halves) {
    Room r(m, FaceRule::byKind);
    const Picture& p = m.p;
    const std::string* glyphs[] = {&halves.left, &halves.right};
    const auto halfBox = [&](int32_t i) {
        const int32_t half = p.width / 2, square = std::min(half, p.height) / 2;
        const int32_t x = i * half + (half - square) / 2, y = (p.height - square) / 2;
        return PegRectangle::of(x, y, x + square - 1, y + square - 1);
    };
    for (int32_t i = 0; i < 2; ++i)
        if (isMachineSymbol(*glyphs[i])) drawMachine(r.c, *glyphs[i], halfBox(i), r.ink, r.accent);
    Image image = r.finish();
    for (int32_t i = 0; i < 2; ++i)
        if (!isMachineSymbol(*glyphs[i])) drawGlyph(image, *glyphs[i], halfBox(i), r.ink);
    return image;
}

Image drawWord(const Meant& m, const word::Text& text) {
    Room r(m, FaceRule::byKind);
    r.c.text(r.box, text.text, r.ink);
    return r.finish();
}

// A way: a long arrow down the face's right quarter, the part that moves that
// way lying over the rest.
Image drawWord(const Meant& m, const word::Way& way) {
    Room r(m, FaceRule::always);
    longArrow(r.c, PegRectangle::of(m.p.width * 3 / 4, r.pad, m.p.width - 1 - r.pad / 2, m.p.height - 1 - r.pad),
              way.way, r.accent);
    return r.finish();
}

// A switch's track: a groove of the knob's height in the face's tone, the off
// mark in the middle of its right end and a lit plate with the on mark at its
// left end. The knob lies over the left end while the switch is off, its face
// covering the plate, so that the groove alone shows; over the right end while
// it is on, so that the plate shows: the lit plate and the knob's side tell the
// state alike.
Image drawWord(const Meant& m, const word::Switch&) {
    Room r(m, FaceRule::none);
    const Picture& p = m.p;
    const int32_t top = (p.height - kKnobHeight) / 2, cy = top + kKnobHeight / 2;
    roundedFace(r.c, PegRectangle::sized(0, top, p.width, kKnobHeight), r.top(), r.bottom(), r.ink, 1);
    // The plate one pixel inside the knob's face at the left end, so that no
    // lit pixel shows beside the knob lying there.
    const int32_t inset = kKnobMargin + 1;
    roundedFace(r.c, PegRectangle::of(inset, top + inset, kKnobWidth - 1 - inset, top + kKnobHeight - 1 - inset),
                r.accent, r.accent, r.accent, 1);
    const int32_t mark = kKnobHeight / 7, t = std::max(2, mark / 2);
    const int32_t onX = kKnobWidth / 2, offX = p.width - kKnobWidth + kKnobWidth / 2;
    r.c.fill(PegRectangle::of(onX - t / 2, cy - mark, onX - t / 2 + t - 1, cy + mark), kDarkInk);
    r.c.ring(PegRectangle::of(offX - mark, cy - mark, offX + mark, cy + mark), r.ink, t);
    return r.finish();
}

// A well: the ground of a gauge or a readout, sunk into the screen where a key's face stands out
// of it: flat in the face's lower tone to its square corners, a dark inner edge along its top and
// left and a light one along its bottom and right; the value the screen writes lies in it.
Image drawWord(const Meant& m, const word::Well&) {
    Room r(m, FaceRule::none);
    const PegRectangle all = r.c.area();
    const int32_t dark = 2;
    r.c.fill(all, r.bottom());
    r.c.fill(PegRectangle::of(all.left, all.bottom, all.right, all.bottom), kFaceTop);
    r.c.fill(PegRectangle::of(all.right, all.top, all.right, all.bottom), kFaceTop);
    r.c.fill(PegRectangle::of(all.left, all.top, all.right - 1, all.top + dark - 1), r.edge());
    r.c.fill(PegRectangle::of(all.left, all.top, all.left + dark - 1, all.bottom - 1), r.edge());
    return r.finish();
}

// A switch's knob: a raised face inside the picture's margin, the grip's glyph
// in its middle.
Image drawWord(const Meant& m, const word::Knob& knob) {
    Room r(m, FaceRule::none);
    const PegRectangle face =
        PegRectangle::of(kKnobMargin, kKnobMargin, m.p.width - 1 - kKnobMargin, m.p.height - 1 - kKnobMargin);
    roundedFace(r.c, face, kFaceTop, kFaceBottom, kInk, 1);
    const int32_t pad = facePad(std::min(face.width(), face.height()));
    Image image = r.finish();
    drawGlyph(image, knob.glyph, PegRectangle::of(face.left + pad, face.top + pad, face.right - pad, face.bottom - pad),
              kInk);
    return image;
}

// A column: the face (or a tab of its own along the columns given) with a
// symbol in the middle of each span of rows, the controls lying over them; the
// chosen one dark on a plate of the light accent.
Image drawWord(const Meant& m, const word::Column& column) {
    Room r(m, FaceRule::byKind);
    const Picture& p = m.p;
    const int32_t columnLeft = column.width > 0 ? std::max<int32_t>(0, p.width - column.width) : 0;
    const int32_t columnRight = p.width - 1;
    const int32_t columnPad = column.width > 0 ? facePad(columnRight - columnLeft + 1) : r.pad;
    const PegColour chosenInk = r.tone ? r.tone->bottom : kInk, plate = r.tone ? r.tone->accent : kDarkAccent;
    auto spanBox = [&](const word::Span& span) {
        const int32_t side = std::min({span.bottom - span.top + 1, columnRight - columnLeft + 1 - 2 * columnPad, 48});
        const int32_t x = (columnLeft + columnRight + 1 - side) / 2, y = (span.top + span.bottom + 1 - side) / 2;
        return PegRectangle::sized(x, y, side, side);
    };
    if (column.width > 0)
        roundedFace(r.c, PegRectangle::of(columnLeft, 0, columnRight, p.height - 1), r.top(), r.bottom(), r.edge(), 1);
    for (const word::Span& span : column.spans) {
        if (span.chosen)
            roundedFace(r.c, PegRectangle::of(columnLeft + 3, span.top + 3, columnRight - 3, span.bottom - 3), plate,
                        plate, plate, 1);
        if (span.machine)
            drawMachine(r.c, span.glyph, spanBox(span), span.chosen ? chosenInk : r.ink,
                        span.chosen ? kAccent : r.accent);
    }
    Image image = r.finish();
    for (const word::Span& span : column.spans)
        if (!span.machine) drawGlyph(image, span.glyph, spanBox(span), span.chosen ? chosenInk : r.ink);
    return image;
}

// Plates: clear but for a dark plate over each rectangle, which the light texts
// of the panels lying there read on, and the machine's symbol in its square, in
// the plates' light ink where a plate holds the whole square.
Image drawWord(const Meant& m, const word::Plates& plates) {
    Room r(m, FaceRule::byKind);
    for (const PegRectangle& plate : plates.plates) roundedFace(r.c, plate, kDarkTop, kDarkBottom, kDarkInk, 1);
    if (!plates.symbol.empty()) {
        const int32_t inner = std::max(1, plates.side / 12);
        const bool placed = plates.top >= 0;
        const int32_t x = placed ? plates.left : 0, y = placed ? plates.top : (m.p.height - plates.side) / 2;
        const PegRectangle square = PegRectangle::of(x, y, x + plates.side - 1, y + plates.side - 1);
        const bool onPlate = std::any_of(plates.plates.begin(), plates.plates.end(), [&](const PegRectangle& plate) {
            return plate.left <= square.left && plate.top <= square.top && square.right <= plate.right &&
                   square.bottom <= plate.bottom;
        });
        drawMachine(r.c, plates.symbol,
                    PegRectangle::of(x + inner, y + inner, x + plates.side - 1 - inner, y + plates.side - 1 - inner),
                    onPlate ? kDarkInk : r.ink, onPlate ? kDarkAccent : r.accent);
    }
    return r.finish();
}

// An overlay: a window over a screen that shows through it, clear but for its
// faces, the frame along its edges that says it lies over the screen, and the
// tab with its text (where it has one) standing on the bottom edge, above the
// faces, at x 476-707 on the 800-wide screen.
Image drawWord(const Meant& m, const word::Overlay& overlay) {
    Room r(m, FaceRule::none);
    for (const PegRectangle& sheet : overlay.faces) roundedFace(r.c, sheet, kGroundTop, kGroundBottom, kAccent, 2);
    r.c.frame(r.c.area(), kAccent, 3);
    if (overlay.text.empty()) return r.finish();
    const int32_t width = std::min(232, m.p.width - 6);
    const int32_t left = std::min(m.p.width * 476 / 800, m.p.width - 3 - width);
    const PegRectangle tab = PegRectangle::of(left, m.p.height - 20, left + width - 1, m.p.height - 1);
    roundedFace(r.c, tab, kFaceTop, kFaceBottom, kAccent, 2);
    r.c.text(PegRectangle::of(tab.left + 6, tab.top + 3, tab.right - 6, tab.bottom - 3), overlay.text, kInk);
    return r.finish();
}

}  // namespace

Image drawMeant(const Picture& p, const Drawing& drawing, const std::string& name) {
    const Meant m{p, drawing, name};
    return std::visit([&m](const auto& w) { return drawWord(m, w); }, drawing.word);
}

}  // namespace uigfx
