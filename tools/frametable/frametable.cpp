/*
 * Turns the texts of two comma-separated tables into one Table and prints that Table as the source
 * of a C++ header. read() empties the table, then loads the marks, then the controls, and compares
 * places last, because those checks look marks and controls up in the finished vectors. Faults are
 * collected as strings, so one run can report several. A row that cannot be stored is left out and
 * the later passes work on what remains. header() makes no checks of its own, so it relies on a
 * table for which read() returned no faults.
 */
#include "frametable.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace frametable {

namespace {

// The readers index a row's fields by fixed position, up to f[13] here and f[7] for a mark, once
// the count has matched. A new column needs the count, the indices and the text of the fault
// changed together.
constexpr std::size_t kControlFields = 14;  // name,kind,x,y,width,height,what,value,face,help,sets,mark,over,mm
constexpr std::size_t kMarkFields = 8;      // key,x,y,left,top,right,bottom,label

// The fields of a line between commas outside quotes; a quoted field loses its quotes ("" is one).
std::vector<std::string> fields(const std::string& line) {
    // Starting with one empty field keeps out.back() valid from the first character. "a,,b" gives
    // three fields and a trailing comma gives an empty last one.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // This test has to come before the plain quote's: two toggles in a row would cancel out
        // and the quote would be lost. The text "a ""b"", c" in quotes becomes the single field a
        // "b", c.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            out.back() += '"';
            ++i;
        } else if (c == '"') {
            // A quote switches the state wherever it stands, not just at a field's start: ab"c,d"e
            // is the one field abc,de.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// The rows of a source: each line that is neither empty nor a comment, with its number.
std::vector<std::pair<int32_t, std::vector<std::string>>> rows(const std::string& text) {
    std::vector<std::pair<int32_t, std::vector<std::string>>> out;
    std::istringstream in(text);
    std::string line;
    // Skipped lines are counted too, so that the number matches the line in the source. The text
    // is cut into lines before quotes are looked at, so a quoted field cannot run over a line
    // break.
    for (int32_t number = 1; std::getline(in, line); ++number) {
        // Done before the test for emptiness, so that a blank line ending in CR LF is skipped, and
        // so that the last column does not end in a carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The # must be the line's first character. A heading has to be such a comment as well, as
        // the first line gets no special treatment.
        if (line.empty() || line[0] == '#') continue;
        out.emplace_back(number, fields(line));
    }
    return out;
}

// True when the whole text is a number: "12" passes, "" and "12px" fail. After "12px" the value
// already holds 12, so a caller must not use it when the result is false.
bool integer(const std::string& s, int32_t& value) {
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    value = static_cast<int32_t>(v);
    return *end == '\0';
}

// An empty text passes, because an empty column stands for zero: floatOf() writes it as 0.0f. The
// parsed value is dropped, since the header takes the text itself.
bool number(const std::string& s) {
    if (s.empty()) return true;
    char* end = nullptr;
    (void)std::strtof(s.c_str(), &end);
    return *end == '\0';
}

// The control's rectangle, its edges inclusive.
struct Box {
    int32_t left, top, right, bottom;
};
// cardX and cardY stay 0 for a control outside the module card, so one sum serves both cases. The
// 1 is taken off because the edges are inclusive: x 10 with width 5 covers 10 to 14.
Box boxOf(const Control& c) {
    return {c.cardX + c.x, c.cardY + c.y, c.cardX + c.x + c.width - 1, c.cardY + c.y + c.height - 1};
}
// Sharing a single row and column is enough to meet: 10 to 14 meets 14 to 20, but not 15 to 20.
bool meet(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Makes a C++ string literal. A quote or backslash in a label or help text would otherwise end the
// literal early or start an escape.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Works on the text, so the digits are kept as written: "2" becomes 2.0f and "0.5" becomes 0.5f.
// The ".0" is needed because 2f is not a valid literal.
std::string floatOf(const std::string& s) {
    if (s.empty()) return "0.0f";
    return s.find('.') == std::string::npos ? s + ".0f" : s + "f";
}

// "side-key" is kSideKey.
std::string enumerator(const std::string& kind) {
    std::string out = "k";
    bool upper = true;
    for (const char c : kind) {
        if (c == '-') {
            upper = true;
            continue;
        }
        // The cast to unsigned char matters because toupper is undefined for negative values other
        // than EOF.
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

// Stores the rows that hold, in file order; a mark's position in the vector later becomes its
// index in kMarks. A control that names a mark refused here gets a "no mark" fault as well.
void readMarks(const std::string& text, const std::string& name, Table& table, std::vector<std::string>& faults) {
    for (const auto& [line, f] : rows(text)) {
        const std::string where = name + ":" + std::to_string(line) + ": ";
        if (f.size() != kMarkFields) {
            faults.push_back(where + "eight fields expected: key,x,y,left,top,right,bottom,label");
            continue;
        }
        Mark m;
        m.line = line;
        m.key = f[0];
        m.label = f[7];
        // The tests form one chain, so a row gives one fault at most and is stored only when it
        // passes them all.
        if (!integer(f[1], m.x) || !integer(f[2], m.y) || !integer(f[3], m.left) || !integer(f[4], m.top) ||
            !integer(f[5], m.right) || !integer(f[6], m.bottom))
            faults.push_back(where + "the disc's middle and the rectangle are whole numbers");
        else if (m.key.empty() ||
                 std::any_of(table.marks.begin(), table.marks.end(), [&](const Mark& o) { return o.key == m.key; }))
            faults.push_back(where + "a mark needs a key of its own: '" + m.key + "'");
        else
            table.marks.push_back(m);
    }
}

// Stores controls in file order, and each row is judged against those stored before it. Faults
// followed by continue drop the row; the others keep it, so that its place is still checked in
// checkPlaces().
void readControls(const std::string& text, const std::string& name, Table& table, std::vector<std::string>& faults) {
    for (const auto& [line, f] : rows(text)) {
        const std::string where = name + ":" + std::to_string(line) + ": ";
        if (f.size() != kControlFields) {
            faults.push_back(where +
                             "14 fields expected: name,kind,x,y,width,height,what,value,face,help,sets,mark,over,mm");
            continue;
        }
        Control c;
        c.line = line;
        c.name = f[0];
        c.kind = f[1];
        c.what = f[6];
        c.value = f[7];
        c.face = f[8];
        c.help = f[9];
        c.sets = f[10];
        c.mark = f[11];
        c.mm = f[13];
        // The column is split at white space, so a control whose name holds a space cannot be
        // named here. Whether the names exist is checked later, in checkPlaces().
        std::istringstream over(f[12]);
        for (std::string earlier; over >> earlier;) c.over.push_back(earlier);
        // header() turns the kind into an enumerator's name, so an unknown one would name
        // something the generated Kind lacks.
        if (std::find(kinds().begin(), kinds().end(), c.kind) == kinds().end()) {
            faults.push_back(where + "unknown kind '" + c.kind + "'");
            continue;
        }
        // A width of 0 would put the right edge before the left one (x 10 gives 10 to 9), and
        // meet() relies on ordered edges.
        if (!integer(f[2], c.x) || !integer(f[3], c.y) || !integer(f[4], c.width) || !integer(f[5], c.height) ||
            c.width <= 0 || c.height <= 0) {
            faults.push_back(where + "the place is x,y,width,height in whole numbers, the size above 0");
            continue;
        }
        // The text is split at its first x: "120x80" gives mmWidth 120 and mmHeight 80. An empty
        // column leaves both at 0.
        if (!c.mm.empty() &&
            (c.mm.find('x') == std::string::npos || !integer(c.mm.substr(0, c.mm.find('x')), c.mmWidth) ||
             !integer(c.mm.substr(c.mm.find('x') + 1), c.mmHeight)))
            faults.push_back(where + "the size in mm is WIDTHxHEIGHT: '" + c.mm + "'");
        // The search runs backwards, so the nearest deck row above is taken. With that deck at
        // 100,50, a module at 8,6 gets a box starting at 108,56. c.x and c.y themselves stay
        // relative to the card, and header() writes them so.
        if (inModuleCard(c.kind)) {
            const auto deck = std::find_if(table.controls.rbegin(), table.controls.rend(),
                                           [](const Control& o) { return o.kind == "deck"; });
            if (deck == table.controls.rend()) {
                faults.push_back(where + "a " + c.kind + " lies in the module card: it follows the card deck's row");
                continue;
            }
            c.cardX = deck->x;
            c.cardY = deck->y;
            if (c.kind == "hoop" && std::none_of(table.controls.begin(), table.controls.end(),
                                                 [](const Control& o) { return o.kind == "module"; }))
                faults.push_back(where + "a hoop follows the module's switch, which its detection watches");
        }
        if (!number(c.value)) faults.push_back(where + "the value '" + c.value + "' is no number");
        // "ITEM=" with nothing after the sign passes and gives 0.0f. header() splits at the same
        // first equals sign.
        if (!c.sets.empty() && (c.sets.find('=') == std::string::npos || !number(c.sets.substr(c.sets.find('=') + 1))))
            faults.push_back(where + "sets is ITEM=VALUE: '" + c.sets + "'");
        // Names must be unique because the over column and the generated control() find a control
        // by name. The first row of a name is kept.
        if (c.name.empty() || std::any_of(table.controls.begin(), table.controls.end(),
                                          [&](const Control& o) { return o.name == c.name; })) {
            faults.push_back(where + "a control needs a name of its own: '" + c.name + "'");
            continue;
        }
        table.controls.push_back(c);
    }
}

// Needs the marks and controls loaded. Each pair of controls is compared once, with the fault
// given at the later row.
void checkPlaces(const std::string& name, Table& table, std::vector<std::string>& faults) {
    for (std::size_t j = 0; j < table.controls.size(); ++j) {
        const Control& c = table.controls[j];
        const std::string where = name + ":" + std::to_string(c.line) + ": ";
        if (!c.mark.empty()) {
            const auto mark =
                std::find_if(table.marks.begin(), table.marks.end(), [&](const Mark& m) { return m.key == c.mark; });
            if (mark == table.marks.end())
                faults.push_back(where + "no mark '" + c.mark + "'");
            else if (!meet(boxOf(c), {mark->left, mark->top, mark->right, mark->bottom}))
                faults.push_back(where + c.name + " lies outside its mark '" + c.mark + "'");
        }
        for (const std::string& earlier : c.over) {
            // The search stops before j, so a control can name neither itself nor a later one;
            // reaching that end means not found.
            const auto o = std::find_if(table.controls.begin(), table.controls.begin() + static_cast<std::ptrdiff_t>(j),
                                        [&](const Control& e) { return e.name == earlier; });
            if (o == table.controls.begin() + static_cast<std::ptrdiff_t>(j))
                faults.push_back(where + c.name + " stands over '" + earlier + "', which is no control before it");
            else if (!meet(boxOf(c), boxOf(*o)))
                faults.push_back(where + c.name + " stands over '" + earlier + "', which it does not meet");
        }
        for (std::size_t i = 0; i < j; ++i) {
            const Control& e = table.controls[i];
            if (inModuleCard(e.kind) != inModuleCard(c.kind)) continue;  // the card stands in front of the frame
            // An overlap is accepted only when the later control names the earlier one.
            if (!meet(boxOf(c), boxOf(e)) || std::find(c.over.begin(), c.over.end(), e.name) != c.over.end()) continue;
            faults.push_back(where + c.name + " lies over " + e.name + " (" + name + ":" + std::to_string(e.line) +
                             "): move it, or name " + e.name + " in its over column if it stands over it");
        }
    }
}

// The radius of a mark's numbered disc.
constexpr int32_t kDiscRadius = 11;

// Whether the disc of the mark m lies on the rectangle of the mark o (edges inclusive).
bool discMeets(const Mark& m, const Mark& o) {
    // The distance from the disc's middle to the rectangle along x, 0 within its columns: for 100
    // to 200, a middle at 90 gives 10 and one at 215 gives 15. Squares are compared below, so 8
    // across and 8 down (128 against 121) is clear of the rectangle although both are under 11.
    const int32_t dx = std::max({o.left - m.x, 0, m.x - o.right});
    const int32_t dy = std::max({o.top - m.y, 0, m.y - o.bottom});
    return dx * dx + dy * dy <= kDiscRadius * kDiscRadius;
}

// The window the marks lie on.
constexpr int32_t kWindowWidth = 1124, kWindowHeight = 735;

// The columns a mark's red line takes inside its rectangle's edges.
constexpr int32_t kMarkLine = 2;

// Whether the disc of m lies wholly inside its own rectangle, clear of the rectangle's red line.
bool discInside(const Mark& m) {
    // The comparisons are strict: with left at 100 the disc's middle must be at 114 or more, as
    // 114 - 11 is 103 and the line's bound is 102.
    return m.x - kDiscRadius > m.left + kMarkLine && m.x + kDiscRadius < m.right - kMarkLine &&
           m.y - kDiscRadius > m.top + kMarkLine && m.y + kDiscRadius < m.bottom - kMarkLine;
}

// The rows or columns at most between a disc off its rectangle and the side it stands by.
constexpr int32_t kDiscGap = 8;

// Whether the disc of m, off its own rectangle, stands by one of its sides: its middle over, under,
// left or right of the rectangle (not off a corner) and the disc at most kDiscGap from that side.
bool discBySide(const Mark& m) {
    const bool inColumns = m.x >= m.left && m.x <= m.right, inRows = m.y >= m.top && m.y <= m.bottom;
    // Both true means the middle lies within the rectangle, which passes; both false means it is
    // off a corner, which fails. Past this line exactly one of them holds.
    if (inColumns == inRows) return inColumns;
    // One of the two differences is negative and the other is the distance to the nearer side.
    // With bottom at 200 a middle at 219 passes (19 - 11 is 8) and one at 220 does not.
    const int32_t apart = inColumns ? std::max(m.top - m.y, m.y - m.bottom) : std::max(m.left - m.x, m.x - m.right);
    return apart - kDiscRadius <= kDiscGap;
}

// The marks lie apart: no two rectangles meet, nor do two discs, and no disc lies on another
// mark's rectangle; a disc lies in the window, and inside its own rectangle or off it, never on
// its red line; a disc off its rectangle stands close by one of its sides, so that it reads as that
// rectangle's.
void checkMarks(const std::string& name, const Table& table, std::vector<std::string>& faults) {
    for (std::size_t j = 0; j < table.marks.size(); ++j) {
        const Mark& m = table.marks[j];
        const std::string where = name + ":" + std::to_string(m.line) + ": the mark '" + m.key + "' ";
        // Leaves middles from 11 to 1112 across and from 11 to 723 down.
        if (m.x - kDiscRadius < 0 || m.y - kDiscRadius < 0 || m.x + kDiscRadius >= kWindowWidth ||
            m.y + kDiscRadius >= kWindowHeight)
            faults.push_back(where + "has its disc out of the window");
        // A disc that touches its own rectangle without being wholly inside must cross or touch
        // its line; one that does not touch it goes to the side test below.
        if (discMeets(m, m) && !discInside(m)) faults.push_back(where + "has its disc on its own rectangle's line");
        if (!discMeets(m, m) && !discBySide(m))
            faults.push_back(where +
                             "has its disc off a corner of its rectangle or far from it: set it by one of its sides");
        // Runs over all the other marks because a disc on a rectangle is not a mutual relation.
        // The two mutual tests are limited to i < j, so that a pair is reported once.
        for (std::size_t i = 0; i < table.marks.size(); ++i) {
            const Mark& o = table.marks[i];
            if (i == j) continue;
            if (i < j && meet({m.left, m.top, m.right, m.bottom}, {o.left, o.top, o.right, o.bottom}))
                faults.push_back(where + "meets the rectangle of '" + o.key + "'");
            // Compares with the square of two radii, 484: middles 22 apart are a fault, 23 apart
            // are not.
            if (i < j && (m.x - o.x) * (m.x - o.x) + (m.y - o.y) * (m.y - o.y) <= 4 * kDiscRadius * kDiscRadius)
                faults.push_back(where + "has its disc on the disc of '" + o.key + "'");
            if (discMeets(m, o)) faults.push_back(where + "has its disc on the rectangle of '" + o.key + "'");
        }
    }
}

}  // namespace

// header() writes the same rule out for the generated Kind, so a change here has to be made in
// that text too.
bool inModuleCard(const std::string& kind) { return kind == "module" || kind == "hoop"; }

// The order sets the generated values, pedal being 0 and hoop 20, so an insertion in the middle
// shifts those after it. The generated functions name kKnob, kModule and kHoop, so these kinds
// have to stay.
const std::vector<std::string>& kinds() {
    static const std::vector<std::string> all = {
        "pedal", "led",    "light", "key",       "side-key",    "knob",   "screen", "bar",     "step",   "foot", "deck",
        "card",  "switch", "save",  "terminate", "foot-needle", "marker", "slider", "surface", "module", "hoop"};
    return all;
}

// Whatever the table held before is discarded. With faults it still holds the rows that could be
// stored, so the returned list, not the table, tells whether the reading succeeded.
std::vector<std::string> read(const std::string& controls, const std::string& controlsName, const std::string& marks,
                              const std::string& marksName, Table& table) {
    std::vector<std::string> faults;
    table = {};
    readMarks(marks, marksName, table, faults);
    readControls(controls, controlsName, table, faults);
    checkPlaces(controlsName, table, faults);
    checkMarks(marksName, table, faults);
    return faults;
}

std::string header(const Table& table) {
    std::ostringstream out;
    out << "#pragma once\n// Written by genframetable from data/ui/frame-controls.csv and data/ui/frame-marks.csv.\n"
           "#include <cstdint>\n#include <string_view>\n\nnamespace FrameControls {\n\nenum class Kind : int32_t {";
    for (const std::string& kind : kinds()) out << " " << enumerator(kind) << ",";
    out << " };\n\n"
           "struct Control {\n    const char* name;\n    Kind kind;\n    int16_t x, y, width, height;\n"
           "    const char* what;  // an item's name, or a key's, knob's or LED's number\n"
           "    int32_t number;    // what as a number, else 0\n    float value;\n"
           "    const char* face;  // the name its place shows, or \"\"\n    const char* help;\n"
           "    const char* sets;  // the item a click sets too, or \"\"\n    float setsValue;\n"
           "    int32_t mark;  // its mark's index in kMarks, or -1\n"
           "    int16_t mmWidth, mmHeight;  // a hoop's size, or 0\n};\n\n"
           "struct Mark {\n    int16_t x, y;                      // the numbered disc's middle\n"
           "    int16_t left, top, right, bottom;  // the rectangle it frames, edges inclusive\n"
           "    const char* label;\n};\n\ninline constexpr Mark kMarks[] = {\n";
    for (const Mark& m : table.marks)
        out << "    {" << m.x << ", " << m.y << ", " << m.left << ", " << m.top << ", " << m.right << ", " << m.bottom
            << ", " << quoted(m.label) << "},\n";
    out << "};\n\ninline constexpr Control kControls[] = {\n";
    for (const Control& c : table.controls) {
        int32_t n = 0;
        // The reset is needed because integer() may leave leading digits behind: "12a" would
        // otherwise give 12.
        if (!integer(c.what, n)) n = 0;
        const std::size_t eq = c.sets.find('=');
        // Stays -1 for an empty mark column, as readMarks() refuses empty keys. Keys are unique,
        // so no more than one mark matches.
        int32_t mark = -1;
        for (std::size_t i = 0; i < table.marks.size(); ++i)
            if (table.marks[i].key == c.mark) mark = static_cast<int32_t>(i);
        // The values fill the generated struct by position, so their order must follow the members
        // written above.
        out << "    {" << quoted(c.name) << ", Kind::" << enumerator(c.kind) << ", " << c.x << ", " << c.y << ", "
            << c.width << ", " << c.height << ", " << quoted(c.what) << ", " << n << ", " << floatOf(c.value) << ", "
            << quoted(c.face) << ", " << quoted(c.help) << ", "
            << quoted(eq == std::string::npos ? "" : c.sets.substr(0, eq)) << ", "
            << floatOf(eq == std::string::npos ? "" : c.sets.substr(eq + 1)) << ", " << mark << ", " << c.mmWidth
            << ", " << c.mmHeight << "},\n";
    }
    // In knobPictureTop, the shared rows run from the greatest top to the least bottom among
    // buttons of the same number. Buttons at y 100 height 40 and y 110 height 20 share 110 to 130,
    // so a picture 12 high starts at 110 + (20 - 12) / 2 = 114 for both.
    out << "};\n\n// Whether a control of the kind lies in the module card, placed from the card's corner.\n"
           "constexpr bool inModuleCard(Kind kind) { return kind == Kind::kModule || kind == Kind::kHoop; }\n\n"
           "// The top of a knob button's picture of that height: in the middle of the rows that all the buttons\n"
           "// of its knob share, so that their pictures stand level.\n"
           "constexpr int32_t knobPictureTop(const Control& knob, int32_t height) {\n"
           "    int32_t top = knob.y, bottom = knob.y + knob.height;\n"
           "    for (const Control& c : kControls)\n"
           "        if (c.kind == Kind::kKnob && c.number == knob.number) {\n"
           "            top = top > c.y ? top : c.y;\n"
           "            bottom = bottom < c.y + c.height ? bottom : c.y + c.height;\n"
           "        }\n"
           "    return top + (bottom - top - height) / 2;\n}\n\n"
           "// The control of that name, or nullptr.\n"
           "constexpr const Control* control(std::string_view name) {\n"
           "    for (const Control& c : kControls)\n        if (name == c.name) return &c;\n    return nullptr;\n}\n\n"
           "}  // namespace FrameControls\n";
    return out.str();
}

}  // namespace frametable
