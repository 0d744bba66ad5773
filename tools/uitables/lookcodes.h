#pragma once
// The words of a look's state lines, read alike by every table family: the items a state sets
// ("frame K; bg NAME [P]; text "T" C font F [P] ..."), parameterised by what a family's looks
// take (LookRules), and the i-dialog's short look codes (R(S), T(P, S), M, D(P), CLOSE ...),
// each expanded into such state lines.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tablewords.h"

namespace uitables {

// One item of a state line.
struct LookItem {
    UICKelto2::TableLookItem item{};
    std::string text;           // a text's literal
    bool literal = false;       // the text is the look's own literal, not the model's
    bool takesText = false;     // a common look's "T": its aspect's literal
    bool takesPicture = false;  // a common look's "B": its state's bitmap
};

// What a family's looks take where the families differ.
struct LookRules {
    int32_t frameKinds = 0;       // the frame kinds 1 to N; 0: unchecked
    int32_t fonts = 0;            // the fonts 1 to N; 0: unchecked
    bool alphaWhenGiven = false;  // a fill or frame colour sets its alpha only when it gives one
    bool noColour = false;        // a text's colour may be "none"
    bool placed = false;          // every bitmap and text names its placement
    bool modelIcon = true;        // "icon model": the model's picture
    bool modelText = false;       // "text model": the model's text
    // The bitmap an item's words name from the second; sets `next` to the word after the name.
    std::function<int32_t(int32_t line, const std::vector<std::string>& w, bool icon, size_t& next)> bitmap;
};

// A look's name, spelt alike in every family's looks and trees: "aspect" and a name in UpperCamel
// (a capital, then letters and digits, a "_" only between two of them, as a bitmap's name holds
// it or before a repeat's number), "aspect_" and a suffix of letters, digits and "_" (the
// embroidery screen's looks, named after their bitmap or kind as written), or a number from 1
// without a leading 0: aspectPlain, aspectSWGBACKGROUND, aspectICON_10_005_01, aspectPlain_2,
// aspect_noFrame, aspect__RASTER, aspect9.
struct LookName {
    std::string word;    // the whole name
    std::string name;    // what follows "aspect"
    int32_t number = 0;  // a numbered look's number, 0 for a named look
};
// False for a word that is no look's name.
bool readLookName(const std::string& word, LookName& out);
// The name a look's block header "look NAME ..." gives; a fault on the line for another word.
LookName lookHeader(const Source& source, int32_t line, const std::vector<std::string>& words);
// The look a tree row's look=NAME names among a family's (their indices by name); -1 for a word
// that is no look's name or a name the family lacks.
int32_t namedLook(const std::string& value, const std::map<std::string, int32_t>& looks);

// The lines of a look file: one opening with OPENER starts a look (`open`), any other is a line of
// the last look (`line`) and a fault BEFORE ahead of the first; a line opening with ANYWHERE
// (when given) is a `line` wherever it stands.
void readLookLines(const Source& source, const std::string& opener, const std::string& before,
                   const std::function<void(const Line&, const std::vector<std::string>&)>& open,
                   const std::function<void(const Line&, const std::vector<std::string>&)>& line,
                   const std::string& anywhere = "");

// The common looks of a look file, alike in every family: a line "common ID S[, S ...]: ITEM;
// ITEM ..." gives items that several looks share on the states it names, and a look's state line
// "S: ID [BITMAP]" takes them in place of items written out. In a common look's items "T" stands
// for its look's literal (where a family's looks give one) and "B" for the bitmap that the state
// line names, in the words with which the family names a bitmap. The items are read where a look
// takes them, as if written out there, so that a family's reader treats them as its own (the
// bitmaps they show, the order they are set in).
class CommonLooks {
public:
    struct Common {
        std::string id;
        const Source* source = nullptr;
        int32_t line = 0;
        std::vector<int32_t> states;
        std::string items;  // the text after the colon
        bool taken = false;
    };

    // A line "common ID S[, S ...]: ITEM; ...": its faults for another form and a name given
    // twice; with `rules` (a family whose bitmaps are found without a trace) also those of its items.
    void read(const Source& source, const Line& line, const std::vector<std::string>& words,
              const LookRules* rules = nullptr);
    // The common look that a state line's items (their words) name, null for items written out; a fault
    // when it does not serve every one of the line's states.
    const Common* taken(const Source& source, int32_t line, const std::vector<int32_t>& states,
                        const std::vector<std::string>& words);
    // Its items on STATE, each read by readLookItem with the family's rules on the common look's
    // line: "B" the bitmap that the state line's words after the name give, "T" the look's literal
    // `text` (null: the look has none), both faults on the state line where missing or left over.
    std::vector<LookItem> items(const Source& source, int32_t line, int32_t state, const Common& common,
                                const std::vector<std::string>& words, const LookRules& rules,
                                const std::string* text) const;
    size_t size() const { return commons_.size(); }
    // A fault on the line of a common look that no look takes.
    void checkTaken() const;

private:
    std::map<std::string, Common> commons_;
};

// The looks of a look file with a name each: a line "look NAME ..." opens one, which `open` makes
// from the header's words (its faults before that of a name given twice), a line "common ..."
// anywhere gives one of `commons` (its items checked with `checked`), and any other line is read
// by `line` into the looks, the last being the one it belongs to. A fault for a line before any
// look and for a look that sets nothing (no items).
template <class Look>
std::vector<Look> readNamedLooks(
    const Source& source,
    const std::function<Look(const Line&, const std::vector<std::string>&, const LookName&)>& open,
    const std::function<void(const Line&, const std::vector<std::string>&, std::vector<Look>&)>& line,
    CommonLooks& commons, const LookRules* checked = nullptr) {
    std::vector<Look> looks;
    std::set<std::string> names;
    readLookLines(
        source, "look", "a look's line before any look",
        [&](const Line& header, const std::vector<std::string>& w) {
            Look look = open(header, w, lookHeader(source, header.number, w));
            if (!names.insert(w[1]).second) fail(source, header.number, "look " + w[1] + " given twice");
            looks.push_back(std::move(look));
        },
        [&](const Line& l, const std::vector<std::string>& w) {
            if (w[0] == "common")
                commons.read(source, l, w, checked);
            else
                line(l, w, looks);
        },
        "common");
    for (const Look& look : looks)
        if (look.items.empty()) fail(source, look.line, "look " + look.name + " sets nothing");
    return looks;
}

// The item of state STATE its words give; `common`: a common look's placeholders T and B.
LookItem readLookItem(const Source& source, int32_t line, int32_t state, const std::vector<std::string>& w,
                      const LookRules& rules, bool common = false);

// The state lines of CODE with its arguments; false with a reason for an unknown code or
// wrong arguments.
bool expandLookCode(const std::string& code, const std::vector<std::string>& args, std::vector<std::string>& lines,
                    std::string& reason);

}  // namespace uitables
