/*
 * Reads the text of look files into items, and expands short look codes into text of that same
 * kind. readLookLines hands each line to a callback, and readLookItem turns the words of one item
 * into a LookItem. CommonLooks keeps shared items as text and has readLookItem read them anew for
 * each state that takes them. Its map carries state between calls, so read must come before taken,
 * and taken before checkTaken. The readers report faults through fail, and the code after such a
 * call relies on it not returning; expandLookCode returns false with a reason instead.
 */
#include "lookcodes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "tablewords.h"

namespace uitables {

namespace {

// Adds the quotes without escaping anything, so a name must not itself hold a quote.
std::string q(const std::string& name) { return "\"" + name + "\""; }

// These placements begin with a space so that they can be appended straight after a bitmap's name
// or a font number, where readLookItem takes them as the item's last word.
constexpr const char* kFlow = " (1, 0, 1, 0, 1)";
constexpr const char* kLeft = " (0, 0, 1, 0, 0)";
constexpr const char* kLeft8 = " (0, 8, 1, 0, 0)";

// The icon of a button that a name panel below it names stands at its top (the code's last
// argument NAMED); otherwise centred.
constexpr const char* kNamedIcon = " (1, 0, 0, 0, 0)";

// The regular dialog button with an icon stem; `states` limits it to normal and disabled (R2).
std::vector<std::string> regular(const std::string& stem, bool twoStates, const std::string& at) {
    // The stem is completed here with NORMAL or DISABLED: stem SAVE gives the icon "SAVENORMAL" in
    // state 0 and "SAVEDISABLED" in state 1. States 2 and 6 change only the background and reuse
    // the normal icon, so a stem needs just those two bitmaps.
    const std::string bg = "BUTTONIDIALOGREGULAR";
    std::vector<std::string> lines = {"0: frame 1; bg " + q(bg + "NORMAL") + "; icon " + q(stem + "NORMAL") + at,
                                      "1: bg " + q(bg + "DISABLED") + "; icon " + q(stem + "DISABLED") + at};
    if (twoStates) return lines;
    lines.push_back("2: frame 1; bg " + q(bg + "SEL") + "; icon " + q(stem + "NORMAL") + at);
    lines.push_back("6: frame 1; bg " + q(bg + "PRESSED") + "; icon " + q(stem + "NORMAL") + at);
    return lines;
}

std::vector<std::string> toggleBar(const std::string& place, const std::string& stem, const std::string& at) {
    // Unlike the regular button, state 1 keeps the normal background and only its icon is the
    // disabled one, and states 2 and 6 share the pressed background.
    const std::string bg = "BUTTONIDIALOGTOGGLEBAR" + place;
    return {"0: frame 1; bg " + q(bg + "NORMAL") + "; icon " + q(stem + "NORMAL") + at,
            "1: bg " + q(bg + "NORMAL") + "; icon " + q(stem + "DISABLED") + at,
            "2: frame 1; bg " + q(bg + "PRESSED") + "; icon " + q(stem + "NORMAL") + at,
            "6: frame 1; bg " + q(bg + "PRESSED") + "; icon " + q(stem + "NORMAL") + at};
}

// The minus and plus toggles: active as normal, active and disabled as disabled.
std::vector<std::string> toggle(const std::string& sign) {
    // The sign ends the bitmap's name, after the state's word: MINUS in state 6 gives
    // "BUTTONIDIALOGVALUEEDITTOGGLEPRESSEDMINUS". States 1 and 3 set no frame and carry their own
    // placement.
    const std::string bg = "BUTTONIDIALOGVALUEEDITTOGGLE";
    return {"0, 2: frame 1; bg " + q(bg + "NORMAL" + sign), "1, 3: bg " + q(bg + "DISABLED" + sign) + kFlow,
            "6: frame 1; bg " + q(bg + "PRESSED" + sign)};
}

std::vector<std::string> dial(const std::string& place) {
    const std::string bg = "BUTTONIDIALOGVALUEEDITDIAL";
    // State 1 shows the same bitmap as state 0; it differs by having no frame and by its
    // placement.
    std::vector<std::string> lines = {"0: frame 1; bg " + q(bg + "NORMAL" + place),
                                      "1: bg " + q(bg + "NORMAL" + place) + kFlow,
                                      "2: frame 1; bg " + q(bg + "SELECTED" + place)};
    // State 3 depends on the place: BOTH has a disabled bitmap of its own, while TOP and BOTTOM
    // use their ALTERNATE one.
    lines.push_back(place == "BOTH" ? "3: bg " + q(bg + "DISABLEDBOTH") + kFlow
                                    : "3: bg " + q(bg + "ALTERNATE" + place) + kFlow);
    if (place != "BOTH") lines.push_back("4: frame 1; bg " + q("BUTTONIDIALOGVALUEEDITDISABLEDTOP"));
    lines.push_back("6: frame 1; bg " + q(bg + "PRESSED" + place));
    return lines;
}

const char* const kBlackCaption = "caption (0, 0, 0, 0) font 3";

}  // namespace

bool readLookName(const std::string& word, LookName& out) {
    const std::string stem = "aspect";
    // The bare word "aspect" is refused here too, so the name below has at least one character and
    // name[0] can be read.
    if (word.size() <= stem.size() || word.compare(0, stem.size(), stem) != 0) return false;
    const std::string name = word.substr(stem.size());
    // The cast matters: the ctype functions are undefined for negative values, which a plain char
    // outside ASCII can have.
    const auto is = [](int (*kind)(int), char c) { return kind(static_cast<unsigned char>(c)) != 0; };
    int32_t number = 0;
    if (name[0] == '_') {
        // "aspect_" and a suffix: the bitmap's or the look's own name as written (aspect_noFrame,
        // aspect__RASTER).
        if (name.size() == 1) return false;
        for (char c : name)
            if (!is(std::isalnum, c) && c != '_') return false;
    } else if (is(std::isdigit, name[0])) {
        // Five digits at most keep the sum far inside int32_t (99999 is the highest). Refusing a
        // leading 0 gives each number one spelling, so aspect9 and aspect09 cannot both name a
        // look.
        if (name[0] == '0' || name.size() > 5) return false;
        for (char c : name) {
            if (!is(std::isdigit, c)) return false;
            number = number * 10 + (c - '0');
        }
    } else {
        // With a capital first, no "_" last and no "__", every "_" stands between two letters or
        // digits: ICON_10_005 passes, ICON_ and ICON__10 do not.
        if (!is(std::isupper, name[0]) || name.back() == '_' || name.find("__") != std::string::npos) return false;
        for (char c : name)
            if (!is(std::isalnum, c) && c != '_') return false;
    }
    // Written only on success, so a caller's LookName is unchanged after false. The number stays 0
    // unless the name is all digits.
    out = {word, name, number};
    return true;
}

LookName lookHeader(const Source& source, int32_t line, const std::vector<std::string>& words) {
    LookName name;
    // The count is tested first, so a header without a name reaches the fault and not words[1].
    if (words.size() < 2 || !readLookName(words[1], name))
        fail(source, line,
             "a look is named aspectName, aspect_suffix or aspectN (aspectPlain, aspect_noFrame, aspect9)");
    return name;
}

int32_t namedLook(const std::string& value, const std::map<std::string, int32_t>& looks) {
    LookName name;
    if (!readLookName(value, name)) return -1;
    // The keys of looks are whole names with "aspect" in front, since the search uses word and not
    // name. A map keyed by the shorter form would find nothing.
    const auto found = looks.find(name.word);
    return found != looks.end() ? found->second : -1;
}

void readLookLines(const Source& source, const std::string& opener, const std::string& before,
                   const std::function<void(const Line&, const std::vector<std::string>&)>& open,
                   const std::function<void(const Line&, const std::vector<std::string>&)>& line,
                   const std::string& anywhere) {
    bool opened = false;
    for (const Line& l : linesOf(source)) {
        const std::vector<std::string> w = wordsOf(l.text);
        // The first word is read without a check, so each line that linesOf yields must hold at
        // least one word.
        if (w[0] == opener) {
            open(l, w);
            opened = true;
        } else if (!opened && w[0] != anywhere) {
            fail(source, l.number, before);
        } else {
            line(l, w);
        }
    }
}

// Starts from a default item and lets the branch for the first word overwrite what the other words
// give. Placeholders of a common look are only flagged here; CommonLooks::items fills them in
// later.
LookItem readLookItem(const Source& source, int32_t line, int32_t state, const std::vector<std::string>& w,
                      const LookRules& rules, bool common) {
    using UICKelto2::TableLookOp;
    LookItem it;
    // The defaults stand for whatever the words leave out: an item without a written placement
    // keeps (1, 0, 1, 0, 0), and one without a colour keeps hasColour false.
    it.item = {static_cast<uint8_t>(state), TableLookOp::kFrame, 0, 0, false, {1, 0, 1, 0, 0}, nullptr};
    const std::string& kind = w[0];
    // Both bounds are inclusive and count the item's own first word. The indexing below depends on
    // this check having run.
    auto need = [&](size_t low, size_t high) {
        if (w.size() < low || w.size() > high) fail(source, line, "wrong number of words for " + kind);
    };
    // Added to the lower bounds below, this makes the optional last word compulsory: a caption
    // takes 4 or 5 words, but exactly 5 where the family wants every placement named.
    const size_t placed = rules.placed ? 1 : 0;
    if (kind == "frame") {
        need(2, 2);
        it.item.value = static_cast<int16_t>(integer(source, line, w[1]));
        if (rules.frameKinds > 0 && (it.item.value < 1 || it.item.value > rules.frameKinds))
            fail(source, line, "a frame kind is 1 to " + std::to_string(rules.frameKinds));
    } else if (kind == "fill" || kind == "framecolour") {
        need(2, 2);
        it.item.op = kind == "fill" ? TableLookOp::kFill : TableLookOp::kFrameColour;
        it.item.colour = colourOf(source, line, w[1]);
        // With alphaWhenGiven a colour without one keeps the alpha of the state below.
        it.item.hasColour = !rules.alphaWhenGiven || tuple(source, line, w[1]).size() == 4;
    } else if (kind == "bg" || kind == "icon") {
        // A first, loose bound that makes w[1] readable; the exact one follows once the length of
        // the bitmap's name is known.
        need(2, 4);
        it.item.op = kind == "bg" ? TableLookOp::kBackground : TableLookOp::kIcon;
        // Index of the word after the bitmap's name. It stays 2 for B and model, while the
        // family's bitmap function may move it on: a name of two words leaves 3, and the item may
        // then have 3 or 4 words.
        size_t next = 2;
        // B is a placeholder only within a common look; in a look's own items it goes to the
        // family's bitmap function like any other name.
        if (common && w[1] == "B") {
            it.takesPicture = true;
        } else if (rules.modelIcon && w[1] == "model") {
            if (kind == "bg") fail(source, line, "only an icon takes the model's bitmap");
            // A value of -1 stands for the model's picture instead of a bitmap's number.
            it.item.value = -1;
        } else {
            it.item.value = static_cast<int16_t>(rules.bitmap(line, w, kind == "icon", next));
        }
        need(next + placed, next + 1);
        if (w.size() > next) it.item.place = placeOf(source, line, w[next]);
    } else if (kind == "text" || kind == "caption") {
        // text "literal" COLOUR font F [placement]; caption COLOUR font F [placement]
        const bool text = kind == "text";
        // Index of the word being read. A text steps over its literal first, so that colour, font
        // and placement are then read alike for text and caption. In a text of six words the
        // colour is w[2], "font" w[3], its number w[4] and the placement w[5]; in a caption each
        // stands one place earlier.
        size_t i = 1;
        it.item.op = text ? TableLookOp::kText : TableLookOp::kCaption;
        need((text ? 5 : 4) + placed, text ? 6 : 5);
        if (text) {
            if (common && w[1] == "T") {
                it.takesText = true;
            } else if (!(rules.modelText && w[1] == "model")) {
                it.literal = true;
                it.text = bytesOf(unquote(source, line, w[1]));
            }
            ++i;
        }
        // The colour none leaves hasColour false but still takes up its word, so the index moves
        // on either way.
        if (!(rules.noColour && w[i] == "none")) {
            it.item.colour = colourOf(source, line, w[i]);
            it.item.hasColour = true;
        }
        ++i;
        if (w[i] != "font") fail(source, line, "a text names its font");
        it.item.value = static_cast<int16_t>(integer(source, line, w[i + 1]));
        if (rules.fonts > 0 && (it.item.value < 1 || it.item.value > rules.fonts))
            fail(source, line, "a font is 1 to " + std::to_string(rules.fonts));
        if (w.size() > i + 2) it.item.place = placeOf(source, line, w[i + 2]);
    } else {
        fail(source, line, "unknown item " + kind);
    }
    return it;
}

namespace {

// The items of a common look's text, read on its line with its placeholders T and B.
std::vector<LookItem> commonItems(const Source& source, int32_t line, int32_t state, const std::string& text,
                                  const LookRules& rules) {
    std::vector<LookItem> items;
    for (const std::string& part : splitTop(text, ';')) {
        const std::string t = trim(part);
        // readLookItem reads its first word unchecked, so an empty part must be stopped here.
        if (t.empty()) fail(source, line, "an empty item");
        items.push_back(readLookItem(source, line, state, wordsOf(t), rules, true));
    }
    return items;
}

std::string statesWord(const std::vector<int32_t>& states) {
    std::string out;
    for (int32_t s : states) out += (out.empty() ? "" : ", ") + std::to_string(s);
    return out;
}

}  // namespace

void CommonLooks::read(const Source& source, const Line& line, const std::vector<std::string>& words,
                       const LookRules* rules) {
    // Neither the name nor the states may hold a colon, so the first one ends the states and any
    // later one belongs to the items.
    const size_t colon = line.text.find(':');
    if (words.size() < 4 || colon == std::string::npos) fail(source, line.number, "common ID S: ITEM; ...");
    const std::string& id = words[1];
    static const std::set<std::string> itemWords = {"frame", "fill", "framecolour", "bg", "icon", "text", "caption"};
    // The capital sets a common look's name apart from the item words, which are all in lower
    // case. taken looks up the first word of a state line, so a name like "frame" would hide the
    // item of that name.
    const bool spelt = std::isupper(static_cast<unsigned char>(id[0])) && std::all_of(id.begin(), id.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c));
                       });
    if (!spelt || itemWords.count(id))
        fail(source, line.number, "a common look is named with a capital, letters and digits");
    if (commons_.count(id)) fail(source, line.number, "common look " + id + " given twice");
    Common c;
    c.id = id;
    // Only the address is kept, and items and checkTaken use it later, so the Source must outlive
    // this object.
    c.source = &source;
    c.line = line.number;
    // The search cannot stop inside the word "common", as the name starts with a capital. For
    // "common Dark 0, 2: frame 1" the name is found at 7, after is 11 and the colon is at 16,
    // which leaves " 0, 2" to be split into 0 and 2.
    const size_t after = line.text.find(id) + id.size();
    for (const std::string& s : splitTop(line.text.substr(after, colon - after), ',')) {
        const int32_t state = integer(source, line.number, trim(s));
        if (state < 0 || state > 6) fail(source, line.number, "state 0 to 6");
        c.states.push_back(state);
    }
    c.items = line.text.substr(colon + 1);
    // A trial reading for its faults alone; the result is dropped. One state is enough, because
    // readLookItem merely copies the state into the item.
    if (rules) commonItems(source, line.number, c.states.front(), c.items, *rules);
    commons_[id] = c;
}

const CommonLooks::Common* CommonLooks::taken(const Source& source, int32_t line, const std::vector<int32_t>& states,
                                              const std::vector<std::string>& words) {
    if (words.empty()) return nullptr;
    // Only common looks read so far are found. A name used ahead of its "common" line gives null,
    // and the caller then takes the words for items written out.
    auto found = commons_.find(words[0]);
    if (found == commons_.end()) return nullptr;
    Common& common = found->second;
    // All states of the line must be among those of the common look, though it may serve more: one
    // for 0, 2 can be taken by a line for 2 but not by a line for 2, 6.
    for (int32_t state : states)
        if (std::find(common.states.begin(), common.states.end(), state) == common.states.end())
            fail(source, line, common.id + " is a look of state " + statesWord(common.states));
    common.taken = true;
    // The pointer stays valid while further common looks are read, since inserting into a std::map
    // does not move its entries.
    return &common;
}

std::vector<LookItem> CommonLooks::items(const Source& source, int32_t line, int32_t state, const Common& common,
                                         const std::vector<std::string>& words, const LookRules& rules,
                                         const std::string* text) const {
    // Read afresh from the stored text on each call, so each state gets items of its own to fill
    // in. Faults in the items themselves are reported on the common look's line.
    std::vector<LookItem> items = commonItems(*common.source, common.line, state, common.items, rules);
    bool showsBitmap = false;
    // Starting at the word count lets a look without B pass the last check; a surplus word is then
    // caught by the check on showsBitmap.
    size_t next = words.size();
    for (LookItem& it : items) {
        if (it.takesText) {
            if (!text) fail(source, line, common.id + " shows its look's text, which the look lacks");
            it.literal = true;
            it.text = *text;
        }
        if (it.takesPicture) {
            if (words.size() < 2) fail(source, line, common.id + " shows a bitmap: name it");
            // Set again for each B, so several of them in one common look all read the same name,
            // from words[1] on. Background and icon may still get different bitmaps, as the
            // family's function is told which one it is finding.
            next = 2;
            it.item.value =
                static_cast<int16_t>(rules.bitmap(line, words, it.item.op == UICKelto2::TableLookOp::kIcon, next));
            showsBitmap = true;
        }
        // With the flags cleared, the caller gets items that look as if they had been written out
        // in the state line.
        it.takesText = it.takesPicture = false;
    }
    if (!showsBitmap && words.size() > 1) fail(source, line, common.id + " shows no bitmap");
    // Words left after the bitmap's name are a fault, so a placement cannot be given here; it
    // belongs with B in the common look's items.
    if (next != words.size()) fail(source, line, "a state line takes a common look as \"S: ID [BITMAP]\"");
    return items;
}

void CommonLooks::checkTaken() const {
    // Meant for after the last state line has gone through taken; called earlier, it faults common
    // looks that are still to be used. The map's order decides which of several is reported first.
    for (const auto& [id, common] : commons_)
        if (!common.taken) fail(*common.source, common.line, "common look " + id + " is taken by no look");
}

bool expandLookCode(const std::string& code, const std::vector<std::string>& args, std::vector<std::string>& lines,
                    std::string& reason) {
    struct Shape {
        size_t arguments;
        const char* what;  // the arguments, for the message
    };
    // The count leaves out NAMED, and the text serves both for a wrong count and for a wrong place
    // word. A new code needs an entry here and a branch below: with the entry alone the function
    // returns true and leaves lines as the caller passed it.
    static const std::map<std::string, Shape> shapes = {{"none", {0, ""}},
                                                        {"R", {1, "an icon stem"}},
                                                        {"R2", {1, "an icon stem"}},
                                                        {"RX", {1, "an icon stem"}},
                                                        {"T", {2, "TOP, MIDDLE or BOTTOM and an icon stem"}},
                                                        {"TX", {2, "TOP, MIDDLE or BOTTOM and an icon stem"}},
                                                        {"M", {0, ""}},
                                                        {"P", {0, ""}},
                                                        {"D", {1, "TOP, BOTTOM or BOTH"}},
                                                        {"DT", {0, ""}},
                                                        {"DT2", {0, ""}},
                                                        {"ROT", {0, ""}},
                                                        {"CF", {0, ""}},
                                                        {"CN", {0, ""}},
                                                        {"CI", {0, ""}},
                                                        {"CP", {1, "a crumb icon"}},
                                                        {"CLOSE", {0, ""}},
                                                        {"BACK", {0, ""}}};
    auto shape = shapes.find(code);
    if (shape == shapes.end()) {
        reason = "unknown look code " + code;
        return false;
    }
    // The icon codes take NAMED after their arguments: the icon at the top, clear of a name below.
    const bool iconCode = code == "R" || code == "R2" || code == "RX" || code == "T" || code == "TX";
    // NAMED counts only as an extra argument: R(SAVE, NAMED) has 2 arguments where R takes 1, so
    // the icon goes to the top, whereas in R(NAMED) the word is the icon stem itself.
    const bool named = iconCode && args.size() == shape->second.arguments + 1 && args.back() == "NAMED";
    const std::string at = named ? kNamedIcon : "";
    // The exact count is what allows args[0] and args[1] to be read below without further checks.
    if (args.size() != shape->second.arguments + (named ? 1 : 0)) {
        reason = "look code " + code + " takes " +
                 (shape->second.arguments == 0 ? std::string("no arguments") : std::string(shape->second.what));
        return false;
    }
    // Sets the reason itself, so a branch can return false at once, before it has touched lines.
    const auto oneOf = [&](const std::string& word, std::initializer_list<const char*> allowed) {
        for (const char* a : allowed)
            if (word == a) return true;
        reason = "look code " + code + ": " + word + " is not " + shape->second.what;
        return false;
    };
    if (code == "none") {
        lines = {"0: frame 1"};
    } else if (code == "R" || code == "R2") {
        lines = regular(args[0], code == "R2", at);
    } else if (code == "RX") {
        // State 0 itself shows the disabled bitmaps, and no other state is given.
        lines = {"0: frame 1; bg " + q("BUTTONIDIALOGREGULARDISABLED") + "; icon " + q(args[0] + "DISABLED") + at};
    } else if (code == "T" || code == "TX") {
        if (!oneOf(args[0], {"TOP", "MIDDLE", "BOTTOM"})) return false;
        lines = code == "T"
                    ? toggleBar(args[0], args[1], at)
                    : std::vector<std::string>{"0: frame 1; bg " + q("BUTTONIDIALOGTOGGLEBAR" + args[0] + "DISABLED") +
                                               "; icon " + q(args[1] + "DISABLED") + at};
    } else if (code == "M" || code == "P") {
        lines = toggle(code == "M" ? "MINUS" : "PLUS");
    } else if (code == "D") {
        if (!oneOf(args[0], {"TOP", "BOTTOM", "BOTH"})) return false;
        lines = dial(args[0]);
    } else if (code == "DT" || code == "DT2") {
        // One line may serve several states, its numbers separated by commas before the colon.
        lines = {std::string("0, 2: frame 1; ") + kBlackCaption};
        if (code == "DT2") lines.push_back(std::string("4: frame 1; caption (255, 255, 255, 102) font 3") + kFlow);
    } else if (code == "ROT") {
        const std::string bg = "BUTTONIDIALOGVALUEEDITROTATION";
        lines = {"0: frame 1; bg " + q(bg + "NORMAL"), "1: bg " + q(bg + "DISABLED") + kFlow,
                 "2: frame 1; bg " + q(bg + "SEL"), "6: frame 1; bg " + q(bg + "PRESSED")};
    } else if (code == "CF") {
        lines = {"0: frame 1; bg " + q("BUTTONPANELBREADCRUMBFIRST") + kLeft};
    } else if (code == "CN") {
        lines = {"0: frame 1; caption (255, 255, 255, 0) font 3; bg " + q("BUTTONPANELBREADCRUMBFIRST") + kLeft};
    } else if (code == "CI") {
        // The part that both states of CI share; they differ only in the icon that follows it. The
        // caption comes before the background here, as it does in CN.
        const std::string crumb = std::string("; bg ") + q("BUTTONPANELBREADCRUMBFOLLOW") + kLeft + "; icon ";
        lines = {std::string("0: frame 1; ") + kBlackCaption + crumb + q("ICONBREADCRUMBIDIALOGNORMAL") + kLeft8,
                 std::string("2: frame 1; ") + kBlackCaption + crumb + q("ICONBREADCRUMBIDIALOGCHANGED") + kLeft8};
    } else if (code == "CP") {
        lines = {"0: frame 1; bg " + q("BUTTONPANELBREADCRUMBFOLLOW") + kLeft + "; icon " + q(args[0]) + kLeft8};
    } else if (code == "CLOSE" || code == "BACK") {
        // Both codes share this line for state 4. CLOSE has bitmaps of its own in states 0 and 6,
        // while BACK sets just a frame in states 0 and 2.
        const std::string alert = "4: frame 1; bg " + q("BACK") + " (1, 0, 0, 0, 1); icon " + q("I_SMALL_ALERT");
        lines = code == "CLOSE"
                    ? std::vector<std::string>{"0: frame 1; bg " + q("BUTTONPANELCLOSENORMAL"), "2: frame 1", alert,
                                               "6: frame 1; bg " + q("BUTTONPANELCLOSEPRESSED")}
                    : std::vector<std::string>{"0, 2: frame 1", alert};
    }
    return true;
}

}  // namespace uitables
