#pragma once
// The words of the text tables of data/ui: lines without comments, words, numbers, tuples,
// colours and placements, read with the source's name and line for a fault, and the literals
// the generated C++ is written with. Shared by the readers of every table family.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "uickelto2/uikelto2sewtables.h"
#include "uitables.h"

namespace uitables {

// Appends to a text what a stream writes of texts and whole numbers, without the stream.
class Row {
public:
    explicit Row(std::string& text) : text_(text) {}
    Row& operator<<(const char* s) {
        text_ += s;
        return *this;
    }
    Row& operator<<(const std::string& s) {
        text_ += s;
        return *this;
    }
    template <class N, std::enable_if_t<std::is_integral_v<N>, int> = 0>
    Row& operator<<(N n) {
        static_assert(sizeof(N) > 1 && !std::is_same_v<N, bool>, "a stream writes these as characters or words");
        text_ += std::to_string(n);
        return *this;
    }

private:
    std::string& text_;
};

// A fault with its place; thrown by the readers, caught by generate.
struct Fault {
    std::string text;
};

[[noreturn]] void fail(const Source& source, int32_t line, const std::string& reason);

std::string trim(const std::string& s);

// A line of a source without its comment (from "#" outside quotes) and trailing blanks, with
// its number and indentation.
struct Line {
    int32_t number;
    int32_t indent;
    std::string text;
    std::string where;  // for a line of a template: which, and its line there
};

// A source's lines; its totals lines are left out.
std::vector<Line> linesOf(const Source& source);
// The totals a table file gives beside what they guard, on its lines "totals NAME=N ...".
struct Totals {
    const Source* source = nullptr;
    std::map<std::string, std::pair<int32_t, int32_t>> values;  // name: total and line

    // The total of that name; a fault when the file gives none.
    int32_t of(const std::string& name) const;
    // Its line, for a fault of the total (1 without).
    int32_t lineOf(const std::string& name) const;
    // A fault "COUNT NOUN, N expected" on the total's line when COUNT is not the total.
    void check(const std::string& name, size_t count, const std::string& noun) const;
};
Totals totalsOf(const Source& source);
// Splits at the separator outside quotes, parentheses and brackets.
std::vector<std::string> splitTop(const std::string& s, char separator);
// The same parts without the blanks at their ends (empty parts kept).
std::vector<std::string> trimmedParts(const std::string& s, char separator);
// Words separated by blanks; quoted texts, parenthesised groups and bracketed lists stay one.
std::vector<std::string> wordsOf(const std::string& s);
bool isNumber(const std::string& s);
int32_t integer(const Source& source, int32_t line, const std::string& s);
float decimal(const Source& source, int32_t line, const std::string& s);
// "(a, b, c ...)" → its numbers.
std::vector<int32_t> tuple(const Source& source, int32_t line, const std::string& s);
std::string unquote(const Source& source, int32_t line, const std::string& s);
// A colour tuple (r, g, b) or (r, g, b, alpha) as 0xAARRGGBB.
uint32_t colourOf(const Source& source, int32_t line, const std::string& s);
UICKelto2::TablePlace placeOf(const Source& source, int32_t line, const std::string& s);
// A line of a bitmap list: a quoted name, maybe "opaque", and where the family takes them maybe
// `picture "W,H,KIND,COLOURS,LABEL"`, its manifest row, after it.
struct BitmapLine {
    int32_t line = 0;
    std::string name;
    bool opaque = false;
    std::string picture;  // "" without
};
// How a family's bitmap list is written.
struct BitmapRules {
    bool pictures = false;  // a line may give its picture
    bool spelled = true;    // a name holds capitals, digits, "_" and "-" only
    bool blanks = false;    // and blanks
    bool counted = true;    // the list's "bitmaps" total counts its lines
};
// The lines of a bitmap list in their order; `index` gets each name's place. A fault on the line
// for another form, an empty name, one spelt otherwise and one given twice.
std::vector<BitmapLine> bitmapLines(const Source& source, const BitmapRules& rules,
                                    std::map<std::string, int32_t>& index);
// The picture names a picture manifest draws already (a button's looks each as a file), with
// the size of each plain row (a button's: none, it keeps its own), and the names alone.
std::map<std::string, std::pair<int32_t, int32_t>> existingPictures(const Source& manifest);
std::set<std::string> drawnPictures(const Source& manifest);
// The face and frame colours ("RRGGBB RRGGBB") of the state word a bitmap's name ends with, at
// most SLACK characters before its end (a number or suffix after it): PRESSED, DISABLED, SEL ...;
// NORMAL's for a name without one.
const char* stateColours(const std::string& name, size_t slack);
// The side of the disc an icon's picture is drawn on for a widget of that size.
int32_t iconSide(int32_t width, int32_t height);
// A C++ literal; bytes outside printable ASCII as octal escapes.
std::string cString(const std::string& s);
// A table's text literal: "\\xHH" stands for the byte HH.
std::string bytesOf(const std::string& s);
std::string hex(uint32_t v);
// A float literal of C++ ("1.0f", "0.5f").
std::string floatLiteral(float v);
// One item of a look as a row of the generated kXxxLookItems[], with the state it serves and
// its text's literal (null: nullptr).
std::string lookItemRow(int32_t state, const UICKelto2::TableLookItem& item, const std::string* text);
// The head of a tree's row, "KIND NAME X Y WIDTH HEIGHT" with a kind the family takes (a bit per
// kind, UICKelto2::TableKinds): a row of that kind and rectangle with no look, model, mode, step or history
// set, and its name ("" for "-"); a fault on the line for another head.
UICKelto2::TableNode rowHead(const Source& source, int32_t line, const std::vector<std::string>& words, uint8_t kinds,
                             std::string& name);
// One action of a row's list: its verb and its arguments, trimmed.
struct ActionCall {
    std::string verb;
    std::vector<std::string> args;
};
// The actions of a bracketed list "[verb(a, b); verb()]", separated by ";"; a fault on the line
// for another form.
std::vector<ActionCall> actionCalls(const Source& source, int32_t line, const std::string& list);
// The trigger a setting's key names among those a family takes (their words, blank-separated);
// false for another key.
bool tableTrigger(const std::string& key, const char* taken, UICKelto2::TableTrigger& trigger);
// The widget kind a row's first word names among those a family takes (a bit per kind); false for
// another word.
bool tableKind(const std::string& word, uint8_t taken, UICKelto2::TableWidgetKind& kind);
// A kind's word in the tables, and in a look's "serves" line.
const char* kindWord(UICKelto2::TableWidgetKind kind);
const char* kindServes(UICKelto2::TableWidgetKind kind);
// The enumerators' names of a trigger and of a widget kind, for the generated C++.
const char* triggerId(UICKelto2::TableTrigger trigger);
const char* kindId(UICKelto2::TableWidgetKind kind);
// The enumerators' names of a model and of a verb.
const char* modelId(UICKelto2::TableModel model);
const char* verbId(UICKelto2::TableVerb verb);
// A family's arrays kSTEMBitmapNames and kSTEMBitmapOpaque of its bitmaps, by name and opacity.
std::string bitmapArrays(const std::string& stem, const std::vector<std::pair<std::string, bool>>& bitmaps);
// The same of a family's bitmaps, each with its name and opacity.
template <class Bitmap>
std::string bitmapArrays(const std::string& stem, const std::vector<Bitmap>& bitmaps) {
    std::vector<std::pair<std::string, bool>> named;
    for (const Bitmap& b : bitmaps) named.emplace_back(b.name, b.opaque);
    return bitmapArrays(stem, named);
}
// The records of a family's tree as rows of its generated arrays: a node with its name, its span of
// the actions and its settings (their place and count), an action with its text, a model expression with its
// texts (null: nullptr). The action array ends with kActionSentinel, so it is never empty.
std::string nodeRow(const UICKelto2::TableNode& node, const std::string& name, size_t firstAction, size_t actionCount,
                    const std::string& settings, size_t settingCount);
// A node's setting with its text (null: nullptr); kSettingSentinel ends the settings array.
std::string settingRow(const UICKelto2::TableNodeSetting& setting, const std::string* text);
extern const char* const kSettingSentinel;
std::string actionRow(const UICKelto2::TableAction& action, const std::string& text, const std::string& text2 = "");
extern const char* const kActionSentinel;
std::string exprRow(const UICKelto2::TableModelExpr& expr, const std::string* text, const std::string* text2,
                    const std::string* text3);
// The same rows with their texts spelled as C++ expressions: nullptr, a literal or a name.
std::string spelledActionRow(const UICKelto2::TableAction& action, const std::string& text, const std::string& text2);
std::string spelledExprRow(const UICKelto2::TableModelExpr& expr, const std::string& text, const std::string& text2,
                           const std::string& text3);

}  // namespace uitables
