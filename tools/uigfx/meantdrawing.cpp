#include "meantdrawing.h"

#include <algorithm>

#include "fabrics.h"
#include "iconfont.h"
#include "look.h"
#include "machinesymbols.h"
#include "placing.h"

namespace uigfx {

using peg::PegColour;
using peg::PegRectangle;

Image drawMeant(const Picture& p, const Drawing& drawing, const std::string& name) {
    Canvas c(p.width, p.height);
    const Tone* tone = drawing.tone;
    const PegColour ink = tone ? tone->ink : kInk, accent = tone ? tone->accent : kAccent;
    // A tile: a face with the glyph at its left end, the control it holds lying on the right.
    const word::Tile* tile = drawing.as<word::Tile>();
    // A list entry: a face over the left three quarters with the glyph at its left end and the
    // row's text beside it; the right quarter stays clear for the mark the entry's widget lays there.
    // A heading is the same face over the whole width.
    const word::Entry* entry = drawing.as<word::Entry>();
    // A bubble's pointer: clear but for an arrow head on its left edge at the row N pixels down,
    // pointing at the control beside the bubble that the card it shows belongs to.
    const word::Pointer* pointer = drawing.as<word::Pointer>();
    // Icons lie on the transparent white, unless a light text lies on them: then on a badge.
    // A mark: clear but for a frame in the light accent around the rows it names, over the control
    // that is chosen there.
    const word::Mark* mark = drawing.as<word::Mark>();
    // An overlay: a window over a screen that shows through it, clear but for its own parts.
    const word::Overlay* overlay = drawing.as<word::Overlay>();
    const bool face = (p.kind == "panel" || p.kind == "button" || tone || tile || drawing.as<word::Way>()) && !entry &&
                      !pointer && !mark && !overlay && !drawing.as<word::Switch>();
    const bool ground = p.width >= 200 && p.height >= 200;
    // A row of a stack whose rows overlap: the face below the band the row above reaches into.
    // "inset:N+machine:..." also bears the symbol on that face: a badge below a text that the
    // screen writes across its top band. "inset:N/L" also leaves the left L columns clear: a badge
    // drawn where another one lies over it, in a wider room.
    PegRectangle faceArea = c.area();
    const word::Machine* machine = drawing.as<word::Machine>();
    if (const word::Inset* inset = drawing.as<word::Inset>()) {
        faceArea.top = static_cast<int16_t>(inset->top);
        faceArea.left = static_cast<int16_t>(inset->left);
        if (inset->symbol) machine = &*inset->symbol;
    }
    // A panel with a dark band along its bottom: the light texts of the row that lies there read on it.
    const int32_t footer = drawing.as<word::Footer>() ? drawing.as<word::Footer>()->height : 0;
    // An outline: a tile's frame, open inside, so that the picture under the tile shows.
    const bool open = drawing.as<word::Outline>() != nullptr;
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
                    tone ? ink : kEdge, ground || open ? 2 : 1);
    if (footer > 0)
        roundedFace(c, PegRectangle::of(2, p.height - footer, p.width - 3, p.height - 3), kDarkTop, kDarkBottom,
                    kDarkInk, 1);
    // The symbol in a square inside the padding; in a wide picture at its left end, so that the
    // text the screen writes on it keeps the rest.
    const int32_t side = std::min<int32_t>(faceArea.width(), faceArea.height());
    const int32_t pad = face ? std::max(3, side / 6) : std::max(1, side / 12);
    PegRectangle box = PegRectangle::of(faceArea.left + pad, faceArea.top + pad, p.width - 1 - pad, p.height - 1 - pad);
    if (p.width >= 3 * p.height) box.right = box.left + box.height() - 1;
    // A tile's glyph at the size of the menu buttons' icons, in the middle of its left three fifths.
    if (tile) {
        const int32_t square = std::min<int32_t>(box.height(), 64), x = p.width * 3 / 10 - square / 2;
        const int32_t y = (p.height - square) / 2;
        box = PegRectangle::of(x, y, x + square - 1, y + square - 1);
    }
    if (entry) {
        const PegRectangle shown =
            PegRectangle::of(0, 0, entry->whole ? p.width - 1 : p.width * 3 / 4 - 1, p.height - 1);
        roundedFace(c, shown, tone ? tone->top : kFaceTop, tone ? tone->bottom : kFaceBottom, tone ? ink : kEdge, 1);
        const int32_t inner = std::max(3, p.height / 6), square = p.height - 2 * inner;
        box = PegRectangle::sized(inner, inner, square, square);
        c.text(PegRectangle::of(box.right + inner / 2, inner, shown.right - inner / 2, p.height - 1 - inner), p.text(),
               ink);
    }
    // A machine symbol; with rows kept clear for a value, in the taller part of the box beside them.
    if (machine) {
        PegRectangle room = besideRows(box, machine->clear);
        if (!machine->caption.empty()) {
            // The text in a band of the small font's height along the box's bottom.
            const PegRectangle band = PegRectangle::of(0, room.bottom - 13, p.width - 1, room.bottom);
            room.bottom = static_cast<int16_t>(band.top - 1);
            c.text(band, machine->caption, ink);
        }
        drawMachine(c, machine->symbol, room, ink, accent);
    }
    // A way: a long arrow down the face's right quarter, the part that moves that way lying over
    // the rest.
    if (const word::Way* way = drawing.as<word::Way>())
        longArrow(c, PegRectangle::of(p.width * 3 / 4, pad, p.width - 1 - pad / 2, p.height - 1 - pad), way->way,
                  accent);
    // Two symbols, the machine's or glyphs, one in the middle of each half (the choices lying over
    // them).
    const word::Halves* halves = drawing.as<word::Halves>();
    const auto halfGlyph = [&](int32_t i) -> const std::string& { return i == 0 ? halves->left : halves->right; };
    const auto halfBox = [&](int32_t i) {
        const int32_t half = p.width / 2, square = std::min(half, p.height) / 2;
        const int32_t x = i * half + (half - square) / 2, y = (p.height - square) / 2;
        return PegRectangle::of(x, y, x + square - 1, y + square - 1);
    };
    if (halves)
        for (int32_t i = 0; i < 2; ++i)
            if (isMachineSymbol(halfGlyph(i))) drawMachine(c, halfGlyph(i), halfBox(i), ink, accent);
    // A switch's track: the left half in the accent with the on mark, the right half the face with
    // the off mark. The knob lies over the left half while the switch is off and over the right
    // half while it is on, so the half that shows tells the state.
    // In a taller room the track is a band of the knob's height across its middle.
    if (drawing.as<word::Switch>()) {
        const int32_t band = std::min<int32_t>(p.height, 60), top = (p.height - band) / 2;
        const int32_t half = p.width / 2, r = std::max(3, std::min(half, band) / 6);
        const PegColour on = tone ? tone->accent : kAccent;
        roundedFace(c, PegRectangle::sized(0, top, p.width, band), on, on, ink, 1);
        roundedFace(c, PegRectangle::sized(half, top, p.width - half, band), tone ? tone->top : kFaceTop,
                    tone ? tone->bottom : kFaceBottom, ink, 1);
        const int32_t cy = p.height / 2, t = std::max(2, r / 2);
        c.fill(PegRectangle::of(half / 2 - t / 2, cy - r, half / 2 - t / 2 + t - 1, cy + r), kDarkInk);
        c.ring(PegRectangle::of(half + half / 2 - r, cy - r, half + half / 2 + r, cy + r), ink, t);
    }
    if (const word::Text* text = drawing.as<word::Text>()) c.text(box, text->text, ink);
    if (const word::Fabric* fabric = drawing.as<word::Fabric>()) {
        PegRectangle swatch = box;
        if (!fabric->caption.empty()) {
            // The fabric's name in a band of the small font's height along the box's bottom.
            const PegRectangle band = PegRectangle::of(0, box.bottom - 13, p.width - 1, box.bottom);
            swatch.bottom = static_cast<int16_t>(band.top - 2);
            c.text(band, fabric->caption, ink);
        }
        drawFabric(c, fabric->kind, swatch, ink, accent);
    }
    // A slider's scale: N steps of ticks, the long ones at its ends and middle, up the left side
    // of a tall face (the first step at the bottom) or along the top of a wide one (at the left),
    // over the track's span where one is given; the rest of the face clear for the bar and handle
    // that the slider lays over it.
    // A groove along the span, where given, shows the whole track the bar fills and the handle
    // stands on.
    if (const word::Scale* scale = drawing.as<word::Scale>()) {
        int32_t spanFirst = scale->span.top, spanLast = scale->span.bottom;
        const int32_t grooveFrom = scale->groove.top, grooveTo = scale->groove.bottom, steps = scale->steps;
        const bool wide = p.width > p.height;
        const int32_t along = wide ? p.width : p.height, across = wide ? p.height : p.width;
        if (spanLast == 0) spanFirst = pad, spanLast = along - 1 - pad;
        if (grooveTo > 0)
            c.fill(wide ? PegRectangle::of(spanFirst, grooveFrom, spanLast, grooveTo)
                        : PegRectangle::of(grooveFrom, spanFirst, grooveTo, spanLast),
                   mix(ink, kFaceBottom, 96));
        for (int32_t k = 0; k <= steps; ++k) {
            const int32_t at =
                wide ? spanFirst + (spanLast - spanFirst) * k / steps : spanLast - (spanLast - spanFirst) * k / steps;
            const bool major = k == 0 || k == steps || 2 * k == steps;
            const int32_t length = major ? across / 5 : across / 9;
            c.fill(wide ? PegRectangle::of(at - 1, pad, at, pad + length)
                        : PegRectangle::of(pad, at - 1, pad + length, at),
                   major ? ink : accent);
        }
    }
    if (mark) {
        const int32_t w = std::max(2, p.width / 28);
        for (int32_t k = 0; k < w; ++k)
            roundedFace(c,
                        PegRectangle::of(2 + k, mark->rows.top + k, p.width - 3 - k,
                                         std::min(mark->rows.bottom, p.height - 1) - k),
                        kWhite, kWhite, kDarkAccent, 1);
    }
    // Plates: clear but for a dark plate over each rectangle, which the light texts of the panels
    // lying there read on, and the machine's symbol in its square.
    if (const word::Plates* plates = drawing.as<word::Plates>()) {
        for (const PegRectangle& plate : plates->plates) roundedFace(c, plate, kDarkTop, kDarkBottom, kDarkInk, 1);
        if (!plates->symbol.empty()) {
            const int32_t inner = std::max(1, plates->side / 12);
            const bool placed = plates->top >= 0;
            const int32_t x = placed ? plates->left : 0, y = placed ? plates->top : (p.height - plates->side) / 2;
            drawMachine(
                c, plates->symbol,
                PegRectangle::of(x + inner, y + inner, x + plates->side - 1 - inner, y + plates->side - 1 - inner), ink,
                accent);
        }
    }
    // A column: the face (or a tab of its own along the columns given) with a symbol in the middle
    // of each span of rows, the controls lying over them; the chosen one dark on a plate of the
    // light accent.
    const word::Column none;
    const word::Column& column = drawing.as<word::Column>() ? *drawing.as<word::Column>() : none;
    const int32_t columnLeft = column.width > 0 ? std::max<int32_t>(0, p.width - column.width) : 0;
    const int32_t columnRight = p.width - 1;
    const int32_t columnPad = column.width > 0 ? std::max(3, (columnRight - columnLeft + 1) / 6) : pad;
    const PegColour chosenInk = tone ? tone->bottom : kInk, plate = tone ? tone->accent : kDarkAccent;
    auto spanBox = [&](const word::Span& span) {
        const int32_t side = std::min({span.bottom - span.top + 1, columnRight - columnLeft + 1 - 2 * columnPad, 48});
        const int32_t x = (columnLeft + columnRight + 1 - side) / 2, y = (span.top + span.bottom + 1 - side) / 2;
        return PegRectangle::sized(x, y, side, side);
    };
    if (column.width > 0)
        roundedFace(c, PegRectangle::of(columnLeft, 0, columnRight, p.height - 1), tone ? tone->top : kFaceTop,
                    tone ? tone->bottom : kFaceBottom, tone ? ink : kEdge, 1);
    for (const word::Span& span : column.spans) {
        if (span.chosen)
            roundedFace(c, PegRectangle::of(columnLeft + 3, span.top + 3, columnRight - 3, span.bottom - 3), plate,
                        plate, plate, 1);
        if (span.machine)
            drawMachine(c, span.glyph, spanBox(span), span.chosen ? chosenInk : ink, span.chosen ? kAccent : accent);
    }
    // An overlay's faces, the frame along its edges that says it lies over the screen, and the tab
    // with its text hanging from the top edge, above the faces.
    if (overlay) {
        for (const PegRectangle& sheet : overlay->faces) roundedFace(c, sheet, kGroundTop, kGroundBottom, kAccent, 2);
        c.frame(c.area(), kAccent, 3);
        const int32_t left = std::max(3, p.width / 20);
        const PegRectangle tab = PegRectangle::of(left, 0, left + std::min(300, p.width - 2 * left) - 1, 21);
        roundedFace(c, tab, kFaceTop, kFaceBottom, kAccent, 2);
        c.text(PegRectangle::of(tab.left + 6, tab.top + 3, tab.right - 6, tab.bottom - 3), overlay->text, kInk);
    }
    if (pointer) {
        const int32_t half = std::max(4, std::min(p.width, p.height) / 20), y = std::min(pointer->row, p.height - 1);
        c.polygon({at(0, y), at(half * 3 / 2, y - half), at(half * 3 / 2, y + half)}, accent);
    }
    // An icon's name in a band of the small font's height along the box's bottom, the glyph above.
    const word::Icon* named = drawing.as<word::Icon>();
    if (named && !named->caption.empty()) {
        const PegRectangle band = PegRectangle::of(0, box.bottom - 13, p.width - 1, box.bottom);
        c.text(band, named->caption, ink);
        box.bottom = static_cast<int16_t>(band.top - 2);
    }
    Image image = c.finish(name);
    // The glyph of an icon, a tile or an entry; kept to its left columns where given.
    word::Icon faceGlyph;
    if (tile || entry) faceGlyph.glyph = tile ? tile->glyph : entry->glyph;
    const word::Icon* icon = tile || entry ? &faceGlyph : drawing.as<word::Icon>();
    if (icon && !icon->second.empty()) {
        drawGlyphPair(image, icon->glyph, icon->second, box, ink);
    } else if (icon) {
        PegRectangle room = besideRows(box, icon->clear);
        if (icon->columns > 0)
            room = PegRectangle::of(room.left, room.top, std::min<int32_t>(room.right, icon->columns - 1), room.bottom);
        drawGlyph(image, icon->glyph, room, ink);
    }
    for (const word::Span& span : column.spans)
        if (!span.machine) drawGlyph(image, span.glyph, spanBox(span), span.chosen ? chosenInk : ink);
    if (halves)
        for (int32_t i = 0; i < 2; ++i)
            if (!isMachineSymbol(halfGlyph(i))) drawGlyph(image, halfGlyph(i), halfBox(i), ink);
    return image;
}

}  // namespace uigfx
