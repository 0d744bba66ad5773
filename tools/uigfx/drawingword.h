#pragma once
// A drawing of the meaning table ("icon:search", "machine:foot@10-30 on-dark", ...), read once into
// a value: the word's kind with its arguments, and the tone of the face it lies on.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "peg/pegrecords.h"

namespace uigfx {

struct Tone;

// Rows (or columns) from top to bottom; none when the bottom is 0.
struct Rows {
    int32_t top = 0, bottom = 0;
};

namespace word {

struct Own {};      // "own" (or no meaning): as the manifest's row says
struct Plain {};    // a face alone
struct Outline {};  // a tile's frame, open inside
struct Switch {};   // a switch's track
struct Well {};     // a gauge's or a readout's ground, sunk in, not a key's raised face

// "knob:GLYPH": a switch's knob, its face with the glyph of its grip.
struct Knob {
    std::string glyph;
};

// "machine:NAME", "machine:NAME@TOP-BOTTOM" or "machine:NAME#TEXT": the machine's symbol, the rows
// kept clear for the value the screen writes there, or the text that names the part (a foot's
// number) below the symbol, "|" parting its lines. "machine:NAME#TEXT>L": the same on a face in
// the columns from L on.
struct Machine {
    std::string symbol;
    Rows clear;
    std::string caption;
    int32_t from = 0;
};

// "icon:GLYPH", "icon:GLYPH@TOP-BOTTOM" or "icon:GLYPH<COLUMNS": a glyph of the icon font, as a
// machine drawing, or in the left COLUMNS columns (0: all), the rest clear for a value beside it.
// "icon:GLYPH+SECOND": the glyph and a second one, smaller, at its lower right. "icon:GLYPH#TEXT":
// the glyph above the text that names what the button chooses; "icon:GLYPH#TEXT>FROM": the same
// in the columns from FROM on, the left ones clear for a picture the screen lays there;
// "icon:GLYPH>FROM" or "icon:GLYPH>FROM-TO": the glyph on its face in those columns (up to TO), the
// others clear of the face too.
struct Icon {
    std::string glyph;
    Rows clear;
    int32_t columns = 0;
    std::string second;
    std::string caption;
    int32_t from = 0;
    int32_t to = 0;
};

// "tile:GLYPH": a face with the glyph at its left end, the control it holds lying on the right.
struct Tile {
    std::string glyph;
};

// "entry:GLYPH": a list entry's face over the left three quarters, the glyph and the row's text;
// "heading:GLYPH" the same face over the whole width (a window's heading, nothing laid beside it).
struct Entry {
    std::string glyph;
    bool whole = false;
};

// "inset:N", "inset:N/L" or either with "+machine:...": the face below the top N rows (and right of
// the left L columns), bearing the symbol when given.
struct Inset {
    // right and bottom: the face's last column and row (0: the picture's)
    int32_t top = 0, left = 0, right = 0, bottom = 0;
    std::optional<Machine> symbol;
};

// "footer:N": a panel with a dark band of N rows along its bottom.
struct Footer {
    int32_t height = 0;
};

// "pointer:N": clear but for an arrow head on the left edge N rows down.
struct Pointer {
    int32_t row = 0;
};

// "mark:TOP-BOTTOM": clear but for a frame in the light accent around the rows.
struct Mark {
    Rows rows;
};

// "scale:N", "scale:N@FIRST-LAST" or "scale:N@FIRST-LAST+FROM-TO": its steps, the span of the
// slider's track along the scale and the rows (columns of a tall scale) of its groove.
struct Scale {
    int32_t steps = 0;
    Rows span, groove;
};

// "fabric:KIND" or "fabric:KIND#TEXT": a swatch of the fabric's structure, above the text that
// names the fabric.
struct Fabric {
    std::string kind;
    std::string caption;
};

// "halves:A|B": two of the machine's symbols, one in the middle of each half.
struct Halves {
    std::string left, right;
};

// "text:TEXT".
struct Text {
    std::string text;
};

// "way:WAY": a long arrow down the face's right quarter.
struct Way {
    std::string way;
};

// "motion:WAY:MOVING" or "motion:WAY:MOVING+STILL": an animation's symbol MOVING moving its way
// (up, down, left, right, middle, turn or blink) beside the symbol STILL.
struct Motion {
    std::string way, moving, still;
};

// "column:[>WIDTH;]SYMBOL@TOP-BOTTOM;...": each symbol (a glyph or a machine symbol; "*SYMBOL" the
// chosen one) in the middle of its rows, within the right WIDTH columns (0: the whole width).
struct Span {
    std::string glyph;
    int32_t top = 0, bottom = 0;
    bool machine = false, chosen = false;
};
struct Column {
    int32_t width = 0;
    std::vector<Span> spans;
};

// "plates:[SYMBOL@SIDE[+LEFT+TOP];]WxH+LEFT+TOP;...": the machine's symbol in a square of SIDE
// pixels (at LEFT, TOP; left -1: at the left end in the middle of the height) and the dark plates.
struct Plates {
    std::string symbol;
    int32_t side = 0, left = -1, top = -1;
    std::vector<peg::PegRectangle> plates;
};

// "overlay:[TEXT]" or "overlay:[TEXT];WxH+LEFT+TOP;...": clear but for a frame along the edges, the
// text (if any) on a tab standing on the bottom one and a face over each rectangle: a window over a
// screen that shows through it.
struct Overlay {
    std::string text;
    std::vector<peg::PegRectangle> faces;
};

}  // namespace word

// A drawing as read: its word, its tone (none: the light face) and its spelling.
struct Drawing {
    std::variant<word::Own, word::Plain, word::Outline, word::Switch, word::Well, word::Knob, word::Machine, word::Icon,
                 word::Tile, word::Entry, word::Inset, word::Footer, word::Pointer, word::Mark, word::Scale,
                 word::Fabric, word::Halves, word::Text, word::Way, word::Motion, word::Column, word::Plates,
                 word::Overlay>
        word;
    const Tone* tone = nullptr;
    std::string spelt;

    template <class Word>
    const Word* as() const {
        return std::get_if<Word>(&word);
    }
};

// Reads a drawing: its word, then a tone word (" on-dark", " on-mid" or " on-black"). False when
// the word is of none of the forms or names a symbol, glyph, fabric or way there is none of.
bool readDrawing(const std::string& spelt, Drawing& drawing);

}  // namespace uigfx
