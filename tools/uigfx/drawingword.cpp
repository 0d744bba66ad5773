/*
 * Parses the spelling of a drawing into a typed value. readDrawing takes the tone off the end,
 * splits the rest at its first colon and looks the name up in kWords, whose reader puts the
 * matching word into the drawing's variant and fills it from the arguments. The readers share
 * rowsOf for row spans and rectangleOf for rectangles, and look names up among the machine
 * symbols, icon glyphs, fabrics and ways. A reader fills its value while it is still checking, so
 * the value counts only when the result is true.
 */
#include "drawingword.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "fabrics.h"
#include "iconfont.h"
#include "look.h"
#include "machinesymbols.h"

namespace uigfx {

namespace {

using peg::PegRectangle;

// The drawing's tone (its last word, " on-dark", " on-mid" or " on-black"; none without one) and
// the drawing without it.
const Tone* toneOf(const std::string& drawing, std::string& bare) {
    for (const Tone& tone : kTones) {
        const std::string word = std::string(" ") + tone.word;
        // The drawing must be longer than the tone word, so a tone with nothing before it is not
        // split off and bare is not left empty.
        if (drawing.size() > word.size() && drawing.compare(drawing.size() - word.size(), word.size(), word) == 0) {
            bare = drawing.substr(0, drawing.size() - word.size());
            return &tone;
        }
    }
    bare = drawing;
    return nullptr;
}

// "TOP-BOTTOM", the bottom below the top.
bool rowsOf(const std::string& spec, Rows& rows) {
    // "10-30" gives top 10 and bottom 30, as atoi stops at the dash. A side without digits reads
    // as 0, so "10-" fails the test that the bottom lies below the top.
    const size_t dash = spec.find('-');
    if (dash == std::string::npos) return false;
    rows.top = std::atoi(spec.c_str());
    rows.bottom = std::atoi(spec.c_str() + dash + 1);
    return rows.bottom > rows.top;
}

// Reads "foot@10-30" as a symbol with clear rows, "foot#A|B" as a symbol with a caption, and
// "foot#A>40" as the same with from set to 40.
bool machineOf(const std::string& spec, word::Machine& out) {
    const size_t hash = spec.find('#');
    const std::string symbol = spec.substr(0, hash);
    // A "#" needs text after it, and clear rows cannot be combined with a caption. Only the part
    // before "#" is searched for "@", so the caption itself may contain one.
    if (hash != std::string::npos && (hash + 1 == spec.size() || symbol.find('@') != std::string::npos)) return false;
    out.caption = hash == std::string::npos ? std::string() : spec.substr(hash + 1);
    // The column is cut off the caption here, so the caption has to be tested for emptiness again:
    // "foot#>40" passes the check above but is refused below.
    if (const size_t more = out.caption.find('>'); more != std::string::npos) {
        out.from = std::atoi(out.caption.c_str() + more + 1);
        out.caption.erase(more);
        if (out.from <= 0 || out.caption.empty()) return false;
    }
    const size_t atSign = symbol.find('@');
    out.symbol = symbol.substr(0, atSign);
    if (atSign != std::string::npos && !rowsOf(symbol.substr(atSign + 1), out.clear)) return false;
    return isMachineSymbol(out.symbol);
}

bool fabricOf(const std::string& spec, word::Fabric& out) {
    const size_t hash = spec.find('#');
    // Without a "#", hash is npos and hash + 1 wraps to 0, so this one test refuses both an empty
    // text after "#" and an empty spec.
    if (hash + 1 == spec.size()) return false;
    out.kind = spec.substr(0, hash);
    out.caption = hash == std::string::npos ? std::string() : spec.substr(hash + 1);
    return isFabric(out.kind);
}

// The forms are tried in a fixed order, "#", "+", ">", "<" and then "@", and the first sign found
// decides. "#" has to come first because a caption may contain the other signs.
bool iconOf(const std::string& spec, word::Icon& out) {
    const size_t hash = spec.find('#');
    if (hash != std::string::npos) {
        out.caption = spec.substr(hash + 1);
        out.glyph = spec.substr(0, hash);
        if (const size_t more = out.caption.find('>'); more != std::string::npos) {
            out.from = std::atoi(out.caption.c_str() + more + 1);
            out.caption.erase(more);
            if (out.from <= 0) return false;
        }
        // Tested after the ">" part has been erased, so "search#>40" is refused for its empty
        // caption.
        return !out.caption.empty() && IconFont::instance().has(out.glyph);
    }
    const size_t plus = spec.find('+');
    if (plus != std::string::npos) {
        out.glyph = spec.substr(0, plus);
        out.second = spec.substr(plus + 1);
        return IconFont::instance().has(out.glyph) && IconFont::instance().has(out.second);
    }
    const size_t more = spec.find('>');
    if (more != std::string::npos) {
        out.from = std::atoi(spec.c_str() + more + 1);
        // The dash is looked for only after ">", so a hyphen in the glyph's name is not taken for
        // the range. "search>40-90" gives from 40 and to 90; without a dash, to stays 0.
        if (const size_t dash = spec.find('-', more); dash != std::string::npos) {
            out.to = std::atoi(spec.c_str() + dash + 1);
            if (out.to <= out.from) return false;
        }
        out.glyph = spec.substr(0, more);
        return out.from > 0 && IconFont::instance().has(out.glyph);
    }
    const size_t less = spec.find('<');
    if (less != std::string::npos) {
        out.columns = std::atoi(spec.c_str() + less + 1);
        // A column limit and clear rows exclude each other, so "search<40@10-30" is refused.
        if (out.columns <= 0 || spec.find('@') != std::string::npos) return false;
        out.glyph = spec.substr(0, less);
        return IconFont::instance().has(out.glyph);
    }
    const size_t atSign = spec.find('@');
    out.glyph = spec.substr(0, atSign);
    if (atSign != std::string::npos && !rowsOf(spec.substr(atSign + 1), out.clear)) return false;
    return IconFont::instance().has(out.glyph);
}

// "40-90/20-60+machine:foot" gives top 40, bottom 90, left 20, right 60 and the symbol foot. A
// sign that is absent is npos, larger than any real position, so the comparisons below also hold
// for the shorter forms.
bool insetOf(const std::string& spec, word::Inset& out) {
    const size_t slash = spec.find('/'), plus = spec.find('+');
    out.top = std::atoi(spec.c_str());
    const size_t rowDash = spec.find('-');
    // The first dash belongs to the rows only when it stands before both "/" and "+"; otherwise it
    // is part of the columns or of the symbol's own arguments.
    if (rowDash < slash && rowDash < plus) {
        out.bottom = std::atoi(spec.c_str() + rowDash + 1);
        if (out.bottom <= out.top) return false;
    }
    // A slash behind the "+" belongs to the symbol and is not read as columns.
    if (slash < plus) {
        out.left = std::atoi(spec.c_str() + slash + 1);
        const size_t dash = spec.find('-', slash);
        if (dash < plus) out.right = std::atoi(spec.c_str() + dash + 1);
        if (dash < plus && out.right <= out.left) return false;
    }
    // The face has to leave something clear above it or to its left: "0/20" passes, while "0" and
    // even "0-50" are refused.
    if (out.top <= 0 && out.left <= 0) return false;
    if (plus == std::string::npos) return true;
    if (spec.compare(plus + 1, 8, "machine:") != 0) return false;
    out.symbol.emplace();
    // The 9 skips the "+" and the eight characters of "machine:", leaving the same arguments that
    // a machine word takes.
    return machineOf(spec.substr(plus + 9), *out.symbol);
}

// "10@20-180+4-12" gives 10 steps, the span 20 to 180 and the groove 4 to 12. A groove is accepted
// only together with a span.
bool scaleOf(const std::string& spec, word::Scale& out) {
    out.steps = std::atoi(spec.c_str());
    if (out.steps <= 0) return false;
    const size_t atSign = spec.find('@'), plus = spec.find('+');
    if (atSign == std::string::npos) return plus == std::string::npos;
    // Without a "+", the length wraps to a huge number and substr cuts it at the end of the text,
    // so the span takes all that follows "@".
    if (!rowsOf(spec.substr(atSign + 1, plus - atSign - 1), out.span)) return false;
    return plus == std::string::npos || rowsOf(spec.substr(plus + 1), out.groove);
}

// Each half may name a machine symbol or an icon glyph, independently of the other.
bool halvesOf(const std::string& spec, word::Halves& out) {
    const size_t bar = spec.find('|');
    if (bar == std::string::npos) return false;
    out.left = spec.substr(0, bar);
    out.right = spec.substr(bar + 1);
    const auto known = [](const std::string& g) { return isMachineSymbol(g) || IconFont::instance().has(g); };
    return known(out.left) && known(out.right);
}

const char* const kMotionWays[] = {"up", "down", "left", "right", "middle", "turn", "blink"};

bool motionOf(const std::string& spec, word::Motion& out) {
    const size_t colon = spec.find(':'), plus = spec.find('+', colon);
    if (colon == std::string::npos) return false;
    // For "up:needle+foot" the parts are "up", "needle" and "foot". Without a "+", the middle
    // length wraps and substr runs to the end, and still stays empty, which the check below
    // allows.
    out = {spec.substr(0, colon), spec.substr(colon + 1, plus - colon - 1),
           plus == std::string::npos ? std::string() : spec.substr(plus + 1)};
    return std::find(std::begin(kMotionWays), std::end(kMotionWays), out.way) != std::end(kMotionWays) &&
           isMachineSymbol(out.moving) && (out.still.empty() || isMachineSymbol(out.still));
}

// ">60;*search@10-40;foot@50-90" gives the width 60, the chosen span search in rows 10 to 40 and
// the span foot in rows 50 to 90.
bool columnOf(const std::string& spec, word::Column& column) {
    std::istringstream in(spec);
    std::string part;
    while (std::getline(in, part, ';')) {
        if (part[0] == '>') {
            column.width = std::atoi(part.c_str() + 1);
            // The width has to come before the first span.
            if (!column.spans.empty() || column.width <= 0) return false;
            continue;
        }
        const size_t atSign = part.find('@'), dash = part.find('-', atSign);
        // An "@" at the start is refused, so the name has at least one character when its first
        // one is tested for "*" below. An empty part between two semicolons fails here too.
        if (atSign == std::string::npos || atSign == 0 || dash == std::string::npos) return false;
        const int32_t from = std::atoi(part.c_str() + atSign + 1), to = std::atoi(part.c_str() + dash + 1);
        if (to <= from) return false;
        word::Span span{part.substr(0, atSign), from, to};
        span.chosen = span.glyph[0] == '*';
        if (span.chosen) span.glyph.erase(0, 1);
        // Looked up only once the "*" is gone. A name known as both a machine symbol and a glyph
        // counts as the machine symbol.
        span.machine = isMachineSymbol(span.glyph);
        if (!span.machine && !IconFont::instance().has(span.glyph)) return false;
        column.spans.push_back(span);
    }
    // A width alone is not a column.
    return !column.spans.empty();
}

// "WxH+LEFT+TOP", a rectangle of a positive size at a place not left of or above the picture.
bool rectangleOf(const std::string& part, PegRectangle& out) {
    // "80x24+10+5" is 80 wide and 24 high at x 10, y 5. Each sign is searched from the one before
    // it, and both offsets must be present.
    const size_t by = part.find('x'), left = part.find('+', by), top = part.find('+', left + 1);
    if (by == std::string::npos || left == std::string::npos || top == std::string::npos) return false;
    const int32_t w = std::atoi(part.c_str()), h = std::atoi(part.c_str() + by + 1);
    const int32_t x = std::atoi(part.c_str() + left + 1), y = std::atoi(part.c_str() + top + 1);
    if (w <= 0 || h <= 0 || x < 0 || y < 0) return false;
    out = PegRectangle::sized(x, y, w, h);
    return true;
}

// A part with "@" places the symbol and any other part is a plate: "foot@48+10+6;80x24+0+0" puts
// foot in a square of 48 at 10, 6 and adds one plate.
bool platesOf(const std::string& spec, word::Plates& out) {
    std::istringstream in(spec);
    std::string part;
    while (std::getline(in, part, ';')) {
        const size_t atSign = part.find('@');
        if (atSign != std::string::npos) {
            out.symbol = part.substr(0, atSign);
            out.side = std::atoi(part.c_str() + atSign + 1);
            const size_t left = part.find('+', atSign), top = part.find('+', left + 1);
            if (left != std::string::npos) {
                if (top == std::string::npos) return false;
                out.left = std::atoi(part.c_str() + left + 1);
                out.top = std::atoi(part.c_str() + top + 1);
            }
            // The symbol has to come before the plates. Negative offsets are refused only when
            // written out, because left and top keep their default of -1 when the part gives no
            // place.
            if (!out.plates.empty() || out.side <= 0 || (left != std::string::npos && (out.left < 0 || out.top < 0)) ||
                !isMachineSymbol(out.symbol))
                return false;
            continue;
        }
        PegRectangle plate;
        if (!rectangleOf(part, plate)) return false;
        out.plates.push_back(plate);
    }
    return !out.plates.empty() || !out.symbol.empty();
}

// The tab's text, then the faces' rectangles.
bool overlayOf(const std::string& spec, word::Overlay& out) {
    std::istringstream in(spec);
    // The text may be empty: ";80x24+10+5" gives one face and no text, and an empty spec is
    // accepted with neither.
    std::getline(in, out.text, ';');
    std::string part;
    while (std::getline(in, part, ';')) {
        PegRectangle face;
        if (!rectangleOf(part, face)) return false;
        out.faces.push_back(face);
    }
    return true;
}

// A positive number: a footer's height, a pointer's row.
bool countOf(const std::string& spec, int32_t& n) { return (n = std::atoi(spec.c_str())) > 0; }

// Each word by its name ("NAME:" where arguments follow) and its reader, which reads the arguments
// into the word's value.
using Reader = bool (*)(const std::string& spec, Drawing& drawing);
// Replaces whatever the drawing held with a default Word and returns a reference into the variant,
// so a reader fills the value in place and fields it does not set keep their defaults.
template <class Word>
Word& put(Drawing& drawing) {
    return drawing.word.emplace<Word>();
}
struct WordReader {
    const char* name;
    Reader read;
};
// The colon is part of the name, so "icon" without arguments and "plain:" with a colon both match
// nothing. A new word needs its row here and its type among the alternatives of Drawing's variant.
const WordReader kWords[] = {
    {"plain", [](const std::string&, Drawing& d) { return (put<word::Plain>(d), true); }},
    {"own", [](const std::string&, Drawing& d) { return (put<word::Own>(d), true); }},
    {"outline", [](const std::string&, Drawing& d) { return (put<word::Outline>(d), true); }},
    {"switch", [](const std::string&, Drawing& d) { return (put<word::Switch>(d), true); }},
    {"well", [](const std::string&, Drawing& d) { return (put<word::Well>(d), true); }},
    {"knob:", [](const std::string& s, Drawing& d) { return IconFont::instance().has(put<word::Knob>(d).glyph = s); }},
    {"machine:", [](const std::string& s, Drawing& d) { return machineOf(s, put<word::Machine>(d)); }},
    {"icon:", [](const std::string& s, Drawing& d) { return iconOf(s, put<word::Icon>(d)); }},
    {"tile:", [](const std::string& s, Drawing& d) { return IconFont::instance().has(put<word::Tile>(d).glyph = s); }},
    {"entry:",
     [](const std::string& s, Drawing& d) { return IconFont::instance().has(put<word::Entry>(d).glyph = s); }},
    {"heading:",
     [](const std::string& s, Drawing& d) {
         // A heading is stored as an Entry and differs from "entry:" only in whole.
         word::Entry& heading = put<word::Entry>(d);
         heading.whole = true;
         return IconFont::instance().has(heading.glyph = s);
     }},
    {"inset:", [](const std::string& s, Drawing& d) { return insetOf(s, put<word::Inset>(d)); }},
    {"footer:", [](const std::string& s, Drawing& d) { return countOf(s, put<word::Footer>(d).height); }},
    {"pointer:", [](const std::string& s, Drawing& d) { return countOf(s, put<word::Pointer>(d).row); }},
    {"mark:", [](const std::string& s, Drawing& d) { return rowsOf(s, put<word::Mark>(d).rows); }},
    {"scale:", [](const std::string& s, Drawing& d) { return scaleOf(s, put<word::Scale>(d)); }},
    {"fabric:", [](const std::string& s, Drawing& d) { return fabricOf(s, put<word::Fabric>(d)); }},
    {"halves:", [](const std::string& s, Drawing& d) { return halvesOf(s, put<word::Halves>(d)); }},
    {"text:", [](const std::string& s, Drawing& d) { return !(put<word::Text>(d).text = s).empty(); }},
    {"way:", [](const std::string& s, Drawing& d) { return isWay(put<word::Way>(d).way = s); }},
    {"motion:", [](const std::string& s, Drawing& d) { return motionOf(s, put<word::Motion>(d)); }},
    {"column:", [](const std::string& s, Drawing& d) { return columnOf(s, put<word::Column>(d)); }},
    {"plates:", [](const std::string& s, Drawing& d) { return platesOf(s, put<word::Plates>(d)); }},
    {"overlay:", [](const std::string& s, Drawing& d) { return overlayOf(s, put<word::Overlay>(d)); }},
};

}  // namespace

// The drawing is reset first, so nothing from an earlier read remains. After a false result it
// still holds the spelling and any tone found, and perhaps a partly filled word.
bool readDrawing(const std::string& spelt, Drawing& drawing) {
    drawing = Drawing{};
    drawing.spelt = spelt;
    std::string bare;
    // The tone comes off before the word is read, so "text:Stop on-dark" has the text "Stop".
    drawing.tone = toneOf(spelt, bare);
    // Only the first colon splits, so "motion:up:needle" finds "motion:" and hands "up:needle" to
    // its reader.
    const size_t colon = bare.find(':');
    const std::string name = colon == std::string::npos ? bare : bare.substr(0, colon + 1);
    for (const WordReader& w : kWords)
        if (name == w.name) return w.read(colon == std::string::npos ? std::string() : bare.substr(colon + 1), drawing);
    return false;
}

}  // namespace uigfx
