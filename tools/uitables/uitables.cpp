#include "uitables.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "layouttemplates.h"
#include "lookcodes.h"
#include "paramcatalogue.h"
#include "tablewords.h"
#include "uickelto2/uikelto2sewtables.h"

namespace uitables {

// The words of the text tables, shared with the other tables' readers (tablewords.h).

[[noreturn]] void fail(const Source& source, int32_t line, const std::string& reason) {
    throw Fault{source.name + ":" + std::to_string(line) + ": " + reason};
}

namespace {

bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text from `a` to `b` without the blanks at either end, as a new end pair.
void trimmed(const char* p, size_t& a, size_t& b) {
    while (a < b && blank(p[a])) ++a;
    while (b > a && blank(p[b - 1])) --b;
}

// Each line of the text with its number from 1, as std::getline gives them.
template <class Take>
void eachLine(const std::string& text, Take take) {
    const char* p = text.data();
    const size_t n = text.size();
    int32_t number = 1;
    for (size_t at = 0; at < n; ++number) {
        const void* found = std::memchr(p + at, '\n', n - at);
        const size_t end = found != nullptr ? static_cast<size_t>(static_cast<const char*>(found) - p) : n;
        take(number, at, end);
        at = end + 1;
    }
}

}  // namespace

std::string trim(const std::string& s) {
    size_t a = 0;
    size_t b = s.size();
    trimmed(s.data(), a, b);
    return s.substr(a, b - a);
}

std::vector<Line> linesOf(const Source& source) {
    std::vector<Line> lines;
    const char* p = source.text.data();
    size_t count = 1;
    for (const char* at = p;
         (at = static_cast<const char*>(std::memchr(at, '\n', source.text.size() - static_cast<size_t>(at - p)))) !=
         nullptr;
         ++at)
        ++count;
    lines.reserve(count);
    eachLine(source.text, [&](int32_t number, size_t from, size_t to) {
        bool quoted = false;
        size_t end = to;
        for (size_t i = from; i < to; ++i) {
            if (p[i] == '"') quoted = !quoted;
            if (p[i] == '#' && !quoted) {
                end = i;
                break;
            }
        }
        size_t first = from;
        while (first < end && (p[first] == ' ' || p[first] == '\t' || p[first] == '\r')) ++first;
        if (first == end || (end - first >= 7 && std::memcmp(p + first, "totals ", 7) == 0)) return;
        size_t last = end;
        while (last > from && blank(p[last - 1])) --last;
        if (std::memchr(p + from, '\t', last - from) != nullptr) fail(source, number, "tabs are not allowed");
        std::string text(p + from, last - from);
        text.erase(0, first - from);
        lines.push_back({number, static_cast<int32_t>(first - from), std::move(text), {}});
    });
    return lines;
}

Totals totalsOf(const Source& source) {
    Totals totals;
    totals.source = &source;
    const char* p = source.text.data();
    eachLine(source.text, [&](int32_t number, size_t from, size_t to) {
        const void* hash = std::memchr(p + from, '#', to - from);
        size_t a = from;
        size_t b = hash != nullptr ? static_cast<size_t>(static_cast<const char*>(hash) - p) : to;
        trimmed(p, a, b);
        if (b - a < 7 || std::memcmp(p + a, "totals ", 7) != 0) return;
        const std::string text(p + a, b - a);
        for (const std::string& word : wordsOf(text.substr(7))) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos || eq == 0 || !isNumber(word.substr(eq + 1)))
                fail(source, number, "a total is NAME=N: " + word);
            if (!totals.values
                     .emplace(word.substr(0, eq), std::make_pair(integer(source, number, word.substr(eq + 1)), number))
                     .second)
                fail(source, number, "total " + word.substr(0, eq) + " given twice");
        }
    });
    return totals;
}

int32_t Totals::of(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) fail(*source, 1, "no total of " + name + " (a line \"totals " + name + "=N\")");
    return it->second.first;
}

int32_t Totals::lineOf(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? 1 : it->second.second;
}

void Totals::check(const std::string& name, size_t count, const std::string& noun) const {
    const int32_t total = of(name);
    if (static_cast<int32_t>(count) != total)
        fail(*source, lineOf(name), std::to_string(count) + " " + noun + ", " + std::to_string(total) + " expected");
}

// Splits at the separator outside quotes, parentheses and brackets.
namespace {

// Calls part(from, to) for each part of the text between the separators outside quotes,
// parentheses and brackets.
template <class Part>
void eachTopPart(const std::string& s, char separator, Part part) {
    const char* p = s.data();
    const size_t n = s.size();
    size_t start = 0;
    int32_t depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            if (c == '(' || c == '[') ++depth;
            if (c == ')' || c == ']') --depth;
        }
        if (c == separator && depth == 0 && !quoted) {
            part(start, i);
            start = i + 1;
        }
    }
    part(start, n);
}

}  // namespace

std::vector<std::string> splitTop(const std::string& s, char separator) {
    std::vector<std::string> parts;
    eachTopPart(s, separator, [&](size_t from, size_t to) { parts.emplace_back(s.data() + from, to - from); });
    return parts;
}

std::vector<std::string> trimmedParts(const std::string& s, char separator) {
    std::vector<std::string> parts;
    eachTopPart(s, separator, [&](size_t from, size_t to) {
        trimmed(s.data(), from, to);
        parts.emplace_back(s.data() + from, to - from);
    });
    return parts;
}

// Words separated by blanks; a quoted text, a parenthesised group and a bracketed list each stay
// one word, also when glued to what precedes them ("click=[...]").
std::vector<std::string> wordsOf(const std::string& s) {
    std::vector<std::string> words;
    eachTopPart(s, ' ', [&](size_t from, size_t to) {
        trimmed(s.data(), from, to);
        if (from < to) words.emplace_back(s.data() + from, to - from);
    });
    return words;
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return *end == '\0';
}

int32_t integer(const Source& source, int32_t line, const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0') fail(source, line, "a whole number expected, not \"" + s + "\"");
    return static_cast<int32_t>(v);
}

// "(a, b, c ...)" → its numbers.
std::vector<int32_t> tuple(const Source& source, int32_t line, const std::string& s) {
    if (s.size() < 2 || s.front() != '(' || s.back() != ')') fail(source, line, "a tuple expected: " + s);
    std::vector<int32_t> values;
    for (const std::string& part : trimmedParts(s.substr(1, s.size() - 2), ','))
        values.push_back(integer(source, line, part));
    return values;
}

std::string unquote(const Source& source, int32_t line, const std::string& s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') fail(source, line, "a quoted text expected: " + s);
    return s.substr(1, s.size() - 2);
}

// A colour tuple (r, g, b) or (r, g, b, transparency) as 0xAARRGGBB.
uint32_t colourOf(const Source& source, int32_t line, const std::string& s) {
    const std::vector<int32_t> v = tuple(source, line, s);
    if (v.size() != 3 && v.size() != 4) fail(source, line, "a colour is (red, green, blue[, transparency])");
    for (int32_t c : v)
        if (c < 0 || c > 255) fail(source, line, "a colour value lies in 0..255");
    const uint32_t alpha = v.size() == 4 ? static_cast<uint32_t>(v[3]) : 0;
    return alpha << 24 | static_cast<uint32_t>(v[0]) << 16 | static_cast<uint32_t>(v[1]) << 8 |
           static_cast<uint32_t>(v[2]);
}

UICKelto2::TablePlace placeOf(const Source& source, int32_t line, const std::string& s) {
    const std::vector<int32_t> v = tuple(source, line, s);
    if (v.size() != 5) fail(source, line, "a placement is (horizontal, x, vertical, y, clip)");
    if (v[0] < 0 || v[0] > 2 || v[2] < 0 || v[2] > 2 || v[4] < 0 || v[4] > 1)
        fail(source, line, "an alignment is 0, 1 or 2 and the clip flag 0 or 1");
    return {static_cast<int8_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int8_t>(v[2]),
            static_cast<int16_t>(v[3]), static_cast<int8_t>(v[4])};
}

constexpr UICKelto2::TablePlace kCentred{1, 0, 1, 0, 0};

std::map<std::string, std::pair<int32_t, int32_t>> existingPictures(const Source& source) {
    static const char* const variants[] = {"NORMAL", "PRESSED", "DISABLED", "SELECTED", "ALTERNATE"};
    std::map<std::string, std::pair<int32_t, int32_t>> names;
    std::istringstream in(source.text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = splitTop(line, ',');
        if (f.size() < 4) continue;
        if (f[3] == "button")
            for (const char* v : variants) names[f[0] + v] = {4096, 4096};
        else
            names.emplace(f[0], std::make_pair(std::atoi(f[1].c_str()), std::atoi(f[2].c_str())));
    }
    return names;
}

std::vector<BitmapLine> bitmapLines(const Source& source, const BitmapRules& rules,
                                    std::map<std::string, int32_t>& index) {
    std::vector<BitmapLine> bitmaps;
    for (const Line& line : linesOf(source)) {
        std::vector<std::string> w = wordsOf(line.text);
        BitmapLine b;
        b.line = line.number;
        if (rules.pictures && w.size() >= 3 && w[w.size() - 2] == "picture") {
            b.picture = unquote(source, line.number, w.back());
            if (splitTop(b.picture, ',').size() != 5) fail(source, line.number, "a picture is W,H,KIND,COLOURS,LABEL");
            w.resize(w.size() - 2);
        }
        if (w.size() > 2 || (w.size() == 2 && w[1] != "opaque"))
            fail(source, line.number,
                 rules.pictures ? "a bitmap line is a quoted name, maybe \"opaque\" and maybe its picture"
                                : "a bitmap line is a quoted name and maybe \"opaque\"");
        b.name = unquote(source, line.number, w[0]);
        b.opaque = w.size() == 2;
        if (b.name.empty()) fail(source, line.number, "a bitmap has a name");
        if (rules.spelled)
            for (char c : b.name)
                if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
                      c == '_' || c == '-' || (c == ' ' && rules.blanks)))
                    fail(source, line.number, "a resource name holds capitals, digits, \"_\" and \"-\"");
        if (!index.emplace(b.name, static_cast<int32_t>(bitmaps.size())).second)
            fail(source, line.number, "bitmap \"" + b.name + "\" named twice");
        bitmaps.push_back(b);
    }
    if (rules.counted) totalsOf(source).check("bitmaps", bitmaps.size(), "bitmaps");
    return bitmaps;
}

std::set<std::string> drawnPictures(const Source& manifest) {
    std::set<std::string> names;
    for (const auto& entry : existingPictures(manifest)) names.insert(entry.first);
    return names;
}

const char* stateColours(const std::string& name, size_t slack) {
    struct Word {
        const char* word;
        const char* colours;  // face, frame
    };
    static const Word words[] = {
        {"PRESSED", "3C7CC8 1C3C68"},  {"DISABLED", "C8CCD0 989CA0"}, {"DIMMED", "D8DCE0 A0A8B0"},
        {"SELECTED", "F0C860 8C6418"}, {"SEL", "F0C860 8C6418"},      {"ALTERNATE", "E89C50 84501C"},
        {"CHANGED", "E87C7C 8C2C2C"},  {"NORMAL", "D0DCE8 405468"},
    };
    for (const Word& w : words) {
        const size_t at = name.rfind(w.word);
        if (at != std::string::npos && at + std::string(w.word).size() + slack >= name.size()) return w.colours;
    }
    return "D0DCE8 405468";
}

int32_t iconSide(int32_t width, int32_t height) { return std::min(std::max(24, std::min(width, height) * 2 / 3), 64); }

// A C++ literal; bytes outside printable ASCII as octal escapes.
std::string cString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A table's text literal: "\\xHH" stands for the byte HH.
std::string bytesOf(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
            out += static_cast<char>(std::strtol(s.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string hex(uint32_t v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08Xu", v);
    return buffer;
}

float decimal(const Source& source, int32_t line, const std::string& s) {
    if (!isNumber(s)) fail(source, line, "a number expected, not \"" + s + "\"");
    return std::strtof(s.c_str(), nullptr);
}

std::string floatLiteral(float v) {
    // As a stream writes it: six significant digits.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    std::string s = buffer;
    if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s += ".0";
    return s + "f";
}

std::string lookItemRow(int32_t state, const UICKelto2::TableLookItem& item, const std::string* text) {
    static const char* const ops[] = {"kFrame", "kFill", "kFrameColour", "kBackground", "kIcon", "kText", "kCaption"};
    const UICKelto2::TablePlace& p = item.place;
    std::string row = "    {";
    Row(row) << state << ", TableLookOp::" << ops[static_cast<int32_t>(item.op)] << ", " << item.value << ", "
             << hex(item.colour) << ", " << (item.hasColour ? "true" : "false") << ", {"
             << static_cast<int32_t>(p.horizontal) << ", " << p.xOffset << ", " << static_cast<int32_t>(p.vertical)
             << ", " << p.yOffset << ", " << static_cast<int32_t>(p.clip) << "}, "
             << (text != nullptr ? cString(*text) : "nullptr") << "},\n";
    return row;
}

namespace {

#define TQX_TABLE_WORD(word, id, ...) word,
#define TQX_TABLE_ID(word, id, ...) #id,
#define TQX_TABLE_SERVES(word, id, serves) serves,
const char* const kTriggerWords[] = {TQX_TABLE_TRIGGERS(TQX_TABLE_WORD)};
const char* const kTriggerIds[] = {TQX_TABLE_TRIGGERS(TQX_TABLE_ID)};
const char* const kKindWords[] = {TQX_TABLE_KINDS(TQX_TABLE_WORD)};
const char* const kKindIds[] = {TQX_TABLE_KINDS(TQX_TABLE_ID)};
const char* const kKindServes[] = {TQX_TABLE_KINDS(TQX_TABLE_SERVES)};
#undef TQX_TABLE_SERVES
#undef TQX_TABLE_ID
#undef TQX_TABLE_WORD

// The index of the key among the words when the family takes it (its words blank-separated),
// else -1.
template <size_t N>
int32_t takenWord(const std::string& key, const char* taken, const char* const (&words)[N]) {
    // Most keys are no word of the list: those are answered without looking at the family's.
    int32_t index = -1;
    for (size_t i = 0; i < N && index < 0; ++i)
        if (key == words[i]) index = static_cast<int32_t>(i);
    if (index < 0) return -1;
    for (const char* word = taken; *word != '\0';) {
        while (*word == ' ') ++word;
        const char* end = word;
        while (*end != '\0' && *end != ' ') ++end;
        const size_t length = static_cast<size_t>(end - word);
        if (length > 0 && key.size() == length && key.compare(0, length, word, length) == 0) return index;
        word = end;
    }
    return -1;
}

}  // namespace

UICKelto2::TableNode rowHead(const Source& source, int32_t line, const std::vector<std::string>& w, uint8_t kinds,
                             std::string& name) {
    if (w.size() < 6) fail(source, line, "a widget is: kind name x y width height [settings]");
    UICKelto2::TableNode d{};
    if (!tableKind(w[0], kinds, d.kind)) fail(source, line, "unknown widget kind " + w[0]);
    name = w[1] == "-" ? "" : w[1];
    d.x = static_cast<int16_t>(integer(source, line, w[2]));
    d.y = static_cast<int16_t>(integer(source, line, w[3]));
    d.width = static_cast<int16_t>(integer(source, line, w[4]));
    d.height = static_cast<int16_t>(integer(source, line, w[5]));
    d.look = -1;
    return d;
}

std::vector<ActionCall> actionCalls(const Source& source, int32_t line, const std::string& list) {
    if (list.size() < 2 || list.front() != '[' || list.back() != ']') fail(source, line, "actions go in [...]");
    std::vector<ActionCall> calls;
    for (const std::string& part : splitTop(list.substr(1, list.size() - 2), ';')) {
        const std::string text = trim(part);
        if (text.empty()) continue;
        const size_t open = text.find('(');
        if (open == std::string::npos || text.back() != ')') fail(source, line, "an action is verb(arguments)");
        ActionCall call{trim(text.substr(0, open)), {}};
        const std::string inner = trim(text.substr(open + 1, text.size() - open - 2));
        if (!inner.empty()) call.args = trimmedParts(inner, ',');
        calls.push_back(std::move(call));
    }
    return calls;
}

bool tableTrigger(const std::string& key, const char* taken, UICKelto2::TableTrigger& trigger) {
    const int32_t i = takenWord(key, taken, kTriggerWords);
    if (i >= 0) trigger = static_cast<UICKelto2::TableTrigger>(i);
    return i >= 0;
}

bool tableKind(const std::string& word, uint8_t taken, UICKelto2::TableWidgetKind& kind) {
    for (size_t i = 0; i < std::size(kKindWords); ++i) {
        const auto found = static_cast<UICKelto2::TableWidgetKind>(i);
        if (word != kKindWords[i] || (taken & UICKelto2::tableKindBit(found)) == 0) continue;
        kind = found;
        return true;
    }
    return false;
}

const char* triggerId(UICKelto2::TableTrigger trigger) { return kTriggerIds[static_cast<int32_t>(trigger)]; }
const char* kindWord(UICKelto2::TableWidgetKind kind) { return kKindWords[static_cast<int32_t>(kind)]; }
const char* kindServes(UICKelto2::TableWidgetKind kind) { return kKindServes[static_cast<int32_t>(kind)]; }
const char* kindId(UICKelto2::TableWidgetKind kind) { return kKindIds[static_cast<int32_t>(kind)]; }

const char* modelId(UICKelto2::TableModel m) {
    switch (m) {
#define TQX_TABLE_NAME(spelling, id) \
    case UICKelto2::TableModel::id:  \
        return #id;
        TQX_TABLE_MODELS(TQX_TABLE_NAME)
#undef TQX_TABLE_NAME
    }
    return "kNone";
}

const char* verbId(UICKelto2::TableVerb v) {
    switch (v) {
#define TQX_TABLE_NAME(spelling, id, count) \
    case UICKelto2::TableVerb::id:          \
        return #id;
        TQX_TABLE_ACTIONS(TQX_TABLE_NAME)
#undef TQX_TABLE_NAME
    }
    return "kSelectCard";
}

std::string bitmapArrays(const std::string& stem, const std::vector<std::pair<std::string, bool>>& bitmaps) {
    std::string t;
    Row(t) << "const char* const k" << stem << "BitmapNames[] = {\n";
    for (const auto& b : bitmaps) Row(t) << "    " << cString(b.first) << ",\n";
    Row(t) << "};\nconst bool k" << stem << "BitmapOpaque[] = {\n";
    for (const auto& b : bitmaps) Row(t) << "    " << (b.second ? "true" : "false") << ",\n";
    t += "};\n";
    return t;
}

std::string nodeRow(const UICKelto2::TableNode& s, const std::string& name, size_t firstAction, size_t actionCount,
                    const std::string& settings, size_t settingCount) {
    std::string t = "    {";
    Row(t) << s.parent << ", TableWidgetKind::" << kindId(s.kind) << ", " << cString(name) << ", " << s.x << ", " << s.y
           << ", " << s.width << ", " << s.height << ", TableModel::" << modelId(s.model) << ", " << s.modelArg << ", "
           << s.look << ", " << firstAction << ", " << actionCount << ", " << settings << ", " << settingCount
           << "},\n";
    return t;
}

namespace {

const char* fieldId(UICKelto2::TableField field) {
    switch (field) {
#define TQX_TABLE_NAME(id, ...)     \
    case UICKelto2::TableField::id: \
        return #id;
        TQX_TABLE_SETTINGS(TQX_TABLE_NAME)
#undef TQX_TABLE_NAME
    }
    return "kPegId";
}

}  // namespace

std::string settingRow(const UICKelto2::TableNodeSetting& s, const std::string* text) {
    std::string t = "    {TableField::";
    Row(t) << fieldId(s.field) << ", TableModel::" << modelId(s.model) << ", " << s.whole << ", "
           << floatLiteral(s.number) << ", " << floatLiteral(s.number2) << ", "
           << (text != nullptr ? cString(*text) : std::string("nullptr")) << "},\n";
    return t;
}

const char* const kSettingSentinel = "    {TableField::kPegId, TableModel::kNone, 0, 0.0f, 0.0f, nullptr},\n";

std::string spelledActionRow(const UICKelto2::TableAction& x, const std::string& text, const std::string& text2) {
    std::string t = "    {TableTrigger::";
    Row(t) << triggerId(x.trigger) << ", TableVerb::" << verbId(x.verb) << ", TableModel::" << modelId(x.model) << ", "
           << x.modelArg << ", " << x.deck << ", " << x.target << ", {";
    for (size_t i = 0; i < 6; ++i) Row(t) << (i ? ", " : "") << floatLiteral(x.args[i]);
    Row(t) << "}, " << text << ", " << text2 << ", TableModel::" << modelId(x.model2) << ", " << x.model2Arg << "},\n";
    return t;
}

std::string actionRow(const UICKelto2::TableAction& x, const std::string& text, const std::string& text2) {
    auto literal = [](const std::string& t) { return t.empty() ? std::string("nullptr") : cString(t); };
    return spelledActionRow(x, literal(text), literal(text2));
}

const char* const kActionSentinel =
    "    {TableTrigger::kClick, TableVerb::kSelectCard, TableModel::kNone, 0, -1, -1, {}, nullptr, nullptr, "
    "TableModel::kNone, "
    "0},\n";

std::string spelledExprRow(const UICKelto2::TableModelExpr& e, const std::string& text, const std::string& text2,
                           const std::string& text3) {
    std::string t = "    {TableModel::";
    Row(t) << modelId(e.model) << ", " << e.arg << ", " << e.first << ", " << e.second << ", {"
           << floatLiteral(e.numbers[0]) << ", " << floatLiteral(e.numbers[1]) << ", " << floatLiteral(e.numbers[2])
           << ", " << floatLiteral(e.numbers[3]) << "}, " << text << ", " << text2 << ", " << text3 << "},\n";
    return t;
}

std::string exprRow(const UICKelto2::TableModelExpr& e, const std::string* text, const std::string* text2,
                    const std::string* text3) {
    auto literal = [](const std::string* t) { return t == nullptr ? std::string("nullptr") : cString(*t); };
    return spelledExprRow(e, literal(text), literal(text2), literal(text3));
}

namespace {

using UICKelto2::TableLookOp;

// ---------------------------------------------------------------------------------------------
// Bitmaps

struct Bitmap {
    std::string name;
    std::string where;  // the bitmap list's file and line
    bool opaque = false;
    int32_t width = 0;  // of the widget that shows it, when a look says
    int32_t height = 0;
    bool asIcon = false;
};

// The names of the sewing-form families hold blanks.
std::vector<Bitmap> readBitmaps(const Source& source, std::map<std::string, int32_t>& index) {
    std::vector<Bitmap> bitmaps;
    BitmapRules rules;
    rules.blanks = true;
    for (const BitmapLine& line : bitmapLines(source, rules, index)) {
        Bitmap b;
        b.name = line.name;
        b.opaque = line.opaque;
        b.where = source.name + ":" + std::to_string(line.line);
        bitmaps.push_back(b);
    }
    return bitmaps;
}

// ---------------------------------------------------------------------------------------------
// Looks

struct Item {
    int32_t state;
    UICKelto2::TableLookItem item;
    std::string text;
};

struct Look {
    std::string name;
    int32_t line = 0;
    std::string serves;
    int32_t servesCount = 0;
    int32_t width = 0;  // of the first widget kind it serves
    int32_t height = 0;
    std::vector<int32_t> states;  // in increasing order
    std::vector<Item> items;
};

// The suffix sets: per state, the suffixes of the background stem and the icon stem ("" none)
// and the background's placement.
struct Suffix {
    int32_t state;
    const char* background;
    const char* icon;
    UICKelto2::TablePlace place = {1, 0, 1, 0, 0};
};

const std::map<std::string, std::vector<Suffix>>& suffixSets() {
    static const std::map<std::string, std::vector<Suffix>> sets = {
        {"pattern-button",
         {{0, "DIMMED", ""}, {1, "DISABLED", ""}, {2, "SEL", ""}, {3, "DISABLED", ""}, {6, "PRESSED", ""}}},
        {"key", {{0, "NORMAL", ""}, {2, "PRESSED", ""}, {6, "PRESSED", ""}}},
        {"confirm-key", {{0, "NORMAL", ""}, {2, "NORMAL", ""}, {6, "PRESSED", ""}}},
        {"toggle-bar",
         {{0, "NORMAL", "NORMAL"}, {1, "NORMAL", "DISABLED"}, {2, "PRESSED", "NORMAL"}, {6, "PRESSED", "NORMAL"}}},
        {"dialog-button",
         {{0, "NORMAL", "NORMAL"}, {1, "DISABLED", "DISABLED"}, {2, "SEL", "NORMAL"}, {6, "PRESSED", "NORMAL"}}},
        {"short-dialog-button", {{0, "NORMAL", "NORMAL"}, {1, "DISABLED", "DISABLED"}}},
        {"keyboard-key",
         {{0, "NORMAL", ""},
          {1, "DISABLED", "", {1, 0, 1, 0, 1}},
          {2, "PRESSED", ""},
          {3, "DISABLED", "", {1, 0, 1, 0, 1}},
          {6, "PRESSED", ""}}},
        {"paging-key",
         {{0, "NORMAL", ""},
          {1, "DISABLED", "", {1, 0, 1, 0, 1}},
          {2, "NORMAL", ""},
          {3, "DISABLED", "", {1, 0, 1, 0, 1}},
          {6, "PRESSED", ""}}},
        {"regular-dialog-button",
         {{0, "NORMAL", "NORMAL"},
          {1, "DISABLED", "DISABLED", {1, 0, 1, 0, 1}},
          {2, "SEL", "NORMAL"},
          {6, "PRESSED", "NORMAL"}}},
        {"toggle-bar-button",
         {{0, "NORMAL", "NORMAL"},
          {1, "DISABLED", "DISABLED", {1, 0, 1, 0, 1}},
          {2, "PRESSED", "NORMAL"},
          {6, "PRESSED", "NORMAL"}}},
        {"dialog-toggle",
         {{0, "NORMAL", "NORMAL"},
          {1, "DISABLED", "DISABLED"},
          {2, "SEL", "NORMAL"},
          {3, "DISABLED", "DISABLED", {1, 0, 1, 0, 1}},
          {6, "PRESSED", "NORMAL"}}},
    };
    return sets;
}

// A family's look: one of its named looks or a numbered one from 1 to its total.
bool familyLook(const LookName& look, const Family& family) {
    if (look.number > 0) return look.number <= family.numberedLooks;
    const std::vector<std::string> named = wordsOf(family.plainLooks);
    return std::find(named.begin(), named.end(), look.word) != named.end();
}

// The generated helper of a family's look: applySewingAspect9 for aspect9, applySewingPlainAspect
// for aspectPlain.
std::string helperOf(const Family& family, const std::string& look) {
    LookName name;
    if (!readLookName(look, name)) return look;
    return family.helperStem + (name.number > 0 ? "Aspect" + name.name : name.name + "Aspect");
}

class LookReader {
public:
    LookReader(const Source& source, const std::map<std::string, int32_t>& bitmaps, std::vector<Bitmap>& sizes,
               const Family& family, CommonLooks& commons)
        : source_(source), bitmaps_(bitmaps), sizes_(sizes), family_(family), commons_(commons) {
        rules_.noColour = true;
        rules_.bitmap = [this](int32_t line, const std::vector<std::string>& w, bool, size_t&) {
            return bitmap(line, unquote(source_, line, w[1]));
        };
    }

    std::vector<Look> read() {
        return readNamedLooks<Look>(
            source_,
            [&](const Line& line, const std::vector<std::string>& w, const LookName& name) {
                if (!familyLook(name, family_)) fail(source_, line.number, "unknown look name");
                Look look;
                look.name = w[1];
                look.line = line.number;
                if (w.size() < 4 || w[2] != "serves") fail(source_, line.number, "a look names what it serves");
                readServes(line, line.text.substr(line.text.find(" serves ") + 8), look);
                return look;
            },
            [&](const Line& line, const std::vector<std::string>& w, std::vector<Look>& looks) {
                if (w[0] == "as") {
                    // as OTHER [with NEW for OLD]: the other look's items, names changed.
                    auto other = std::find_if(looks.begin(), looks.end(),
                                              [&w](const Look& l) { return w.size() >= 2 && l.name == w[1]; });
                    if (other == looks.end()) fail(source_, line.number, "as: unknown look");
                    std::string from;
                    std::string to;
                    if (w.size() == 6 && w[2] == "with" && w[4] == "for") {
                        to = w[3];
                        from = w[5];
                    } else if (w.size() != 2) {
                        fail(source_, line.number, "as LOOK [with NEW for OLD]");
                    }
                    const Look copy = *other;
                    for (const Item& item : copy.items) {
                        Item changed = item;
                        if (!from.empty() &&
                            (item.item.op == TableLookOp::kBackground || item.item.op == TableLookOp::kIcon) &&
                            item.item.value >= 0) {
                            std::string name = sizes_[static_cast<size_t>(item.item.value)].name;
                            const size_t at = name.find(from);
                            if (at != std::string::npos) name.replace(at, from.size(), to);
                            changed.item.value = static_cast<int16_t>(bitmap(line.number, name));
                        }
                        add(looks.back(), changed, line.number);
                    }
                } else if (w[0] == "stem" || w[0] == "stems") {
                    // stem "BG" SET [placement]: the background of each state of the suffix set;
                    // stems "BG" "ICON" SET: its background and icon. Frame kind 1 on 0, 2, 4, 6.
                    const bool both = w[0] == "stems";
                    const size_t setAt = both ? 3 : 2;
                    if (w.size() != setAt + 1 && w.size() != setAt + 2)
                        fail(source_, line.number, both ? "stems BG ICON SET [placement]" : "stem BG SET [placement]");
                    const std::string stem = unquote(source_, line.number, w[1]);
                    const std::string iconStem = both ? unquote(source_, line.number, w[2]) : "";
                    auto set = suffixSets().find(w[setAt]);
                    if (set == suffixSets().end()) fail(source_, line.number, "unknown suffix set " + w[setAt]);
                    const bool placed = w.size() == setAt + 2;
                    const UICKelto2::TablePlace place = placed ? placeOf(source_, line.number, w[setAt + 1]) : kCentred;
                    for (const Suffix& suffix : set->second) {
                        const int32_t state = suffix.state;
                        const auto at = [&](TableLookOp op, int32_t bitmapIndex, const UICKelto2::TablePlace& where) {
                            Item item{state, {static_cast<uint8_t>(state), op, 1, 0, false, where, nullptr}, ""};
                            if (op != TableLookOp::kFrame) item.item.value = static_cast<int16_t>(bitmapIndex);
                            add(looks.back(), item, line.number);
                        };
                        if (state == 0 || state == 2 || state == 4 || state == 6) at(TableLookOp::kFrame, 0, kCentred);
                        at(TableLookOp::kBackground, bitmap(line.number, stem + suffix.background),
                           placed ? place : suffix.place);
                        if (both) {
                            if (*suffix.icon == '\0') fail(source_, line.number, w[setAt] + " has no icon stem");
                            at(TableLookOp::kIcon, bitmap(line.number, iconStem + suffix.icon), kCentred);
                        }
                    }
                } else {
                    readState(line, looks.back());
                }
            },
            commons_, &rules_);
    }

    // One state line of a look given elsewhere (a layout row's own look), parsed into `look`.
    void readStateLine(const Line& line, Look& look) { readState(line, look); }
    // The items a state line adds, in their order, are also kept in `added` while it is set.
    void keepAdded(std::vector<Item>* added) { added_ = added; }
    // An item as a state line adds it.
    void addItem(Look& look, const Item& item, int32_t line) { add(look, item, line); }

private:
    void readServes(const Line& line, const std::string& text, Look& look) {
        look.serves = trim(text);
        for (const std::string& group : splitTop(look.serves, ',')) {
            int32_t count = 1;
            for (const std::string& w : wordsOf(group)) {
                if (w.size() > 1 && w[0] == 'x' && std::all_of(w.begin() + 1, w.end(), ::isdigit))
                    count = std::atoi(w.c_str() + 1);
                const size_t by = w.find('x');
                if (look.width == 0 && by != std::string::npos && by > 0 && by + 1 < w.size() &&
                    std::all_of(w.begin(), w.begin() + static_cast<long>(by), ::isdigit) &&
                    std::all_of(w.begin() + static_cast<long>(by) + 1, w.end(), ::isdigit)) {
                    look.width = std::atoi(w.c_str());
                    look.height = std::atoi(w.c_str() + by + 1);
                }
            }
            look.servesCount += count;
        }
        if (look.servesCount < 1) fail(source_, line.number, "serves no widget");
    }

    int32_t bitmap(int32_t line, const std::string& name) {
        auto it = bitmaps_.find(name);
        if (it == bitmaps_.end()) fail(source_, line, "unknown bitmap \"" + name + "\"");
        return it->second;
    }

    void add(Look& look, const Item& item, int32_t line) {
        if (added_ != nullptr) added_->push_back(item);
        if (item.state < 0 || item.state > 6 || item.state == 5) fail(source_, line, "state 0 to 6, never 5");
        if (item.item.op == TableLookOp::kFrame && (item.state == 1 || item.state == 3))
            fail(source_, line, "a derived state gets no frame kind");
        if (std::find(look.states.begin(), look.states.end(), item.state) == look.states.end()) {
            const int32_t base = item.state == 1 ? 0 : item.state == 3 ? 2 : -1;
            if (base >= 0 && std::find(look.states.begin(), look.states.end(), base) == look.states.end())
                fail(source_, line, "state " + std::to_string(item.state) + " before its base state");
            look.states.push_back(item.state);
            std::sort(look.states.begin(), look.states.end());
        }
        // The first widget that shows a bitmap sizes its picture; a background grows to the
        // largest widget it lies behind, so that none is smaller than its widget.
        if ((item.item.op == TableLookOp::kBackground || item.item.op == TableLookOp::kIcon) && item.item.value >= 0 &&
            look.width > 0) {
            Bitmap& b = sizes_[static_cast<size_t>(item.item.value)];
            if (b.width == 0) {
                b.width = look.width;
                b.height = look.height;
                b.asIcon = item.item.op == TableLookOp::kIcon && b.name.compare(0, 6, "BUTTON") != 0;
            } else if (item.item.op == TableLookOp::kBackground && !b.asIcon) {
                b.width = std::max(b.width, look.width);
                b.height = std::max(b.height, look.height);
            }
        }
        // A second item of the same kind in a state replaces the first (a row's exception);
        // a state's items follow those of the states below it.
        for (Item& existing : look.items)
            if (existing.state == item.state && existing.item.op == item.item.op) {
                existing = item;
                return;
            }
        auto at = look.items.end();
        for (auto it = look.items.begin(); it != look.items.end(); ++it)
            if (it->state > item.state) {
                at = it;
                break;
            }
        look.items.insert(at, item);
    }

    // "S: item; item ..."
    void readState(const Line& line, Look& look) {
        const size_t colon = line.text.find(':');
        if (colon == std::string::npos) fail(source_, line.number, "a state line is \"state: items\"");
        std::vector<int32_t> numbers;
        for (const std::string& s : trimmedParts(line.text.substr(0, colon), ','))
            numbers.push_back(integer(source_, line.number, s));
        const std::string items = line.text.substr(colon + 1);
        const std::vector<std::string> words = wordsOf(items);
        if (const CommonLooks::Common* common = commons_.taken(source_, line.number, numbers, words)) {
            for (int32_t state : numbers)
                for (const LookItem& it : commons_.items(source_, line.number, state, *common, words, rules_, nullptr))
                    add(look, {state, it.item, it.text}, line.number);
            return;
        }
        // Each item's words, none for an empty item; read for each state.
        std::vector<std::vector<std::string>> itemWords;
        for (const std::string& part : splitTop(items, ';')) itemWords.push_back(wordsOf(part));
        for (int32_t state : numbers)
            for (const std::vector<std::string>& w : itemWords) {
                if (w.empty()) fail(source_, line.number, "an empty item");
                add(look, item(line.number, state, w), line.number);
            }
    }

    Item item(int32_t line, int32_t state, const std::vector<std::string>& w) {
        const LookItem it = readLookItem(source_, line, state, w, rules_);
        return {state, it.item, it.text};
    }

    const Source& source_;
    const std::map<std::string, int32_t>& bitmaps_;
    std::vector<Bitmap>& sizes_;
    const Family& family_;
    CommonLooks& commons_;
    LookRules rules_;
    std::vector<Item>* added_ = nullptr;
};

void checkLookTotals(const Source& source, const std::vector<Look>& looks, const Family& family) {
    std::set<std::string> names;
    for (const Look& l : looks) names.insert(l.name);
    const int32_t total = family.numberedLooks + static_cast<int32_t>(wordsOf(family.plainLooks).size());
    if (static_cast<int32_t>(looks.size()) != total) {
        std::string missing;
        for (int32_t n = 1; n <= family.numberedLooks && missing.empty(); ++n)
            if (!names.count("aspect" + std::to_string(n))) missing = "aspect" + std::to_string(n);
        fail(source, totalsOf(source).lineOf("numbered"),
             std::to_string(looks.size()) + " looks, " + std::to_string(total) + " expected" +
                 (missing.empty() ? "" : " (" + missing + " is missing)"));
    }
}

// ---------------------------------------------------------------------------------------------
// Looks that layout rows give by code or spell out

// A layout row's look other than a helper's name: a look code (R(S), T(P, S), M, CLOSE ...)
// with maybe more items ("+[S: items | S: items]", later items replacing earlier ones), or
// the items alone ("[S: items | ...]"). It resolves to the helper whose items are the same;
// a look that matches no helper becomes an unnamed row of its own, listed in the note.
class LookResolver {
public:
    LookResolver(const Source& layout, std::vector<Look>& looks, const std::map<std::string, int32_t>& bitmaps,
                 std::vector<Bitmap>& sizes, const Family& family, CommonLooks& commons)
        : source_(layout),
          looks_(looks),
          named_(looks.size()),
          used_(looks.size(), 0),
          reader_(layout, bitmaps, sizes, family, commons) {}

    // A widget that names the helper itself.
    void reserve(int32_t helper) {
        if (helper >= 0 && static_cast<size_t>(helper) < named_) ++used_[static_cast<size_t>(helper)];
    }

    int16_t resolve(int32_t line, const std::string& value, UICKelto2::TableWidgetKind kind, int32_t width,
                    int32_t height) {
        Look look;
        look.width = width;
        look.height = height;
        // A look written the same way reads to the same items: those are added again, each
        // added as if read (the sizes of its bitmaps follow this widget), without reading it.
        if (const auto read = read_.find(value); read != read_.end()) {
            for (const Item& item : read->second) reader_.addItem(look, item, line);
        } else {
            std::vector<Item> added;
            reader_.keepAdded(&added);
            try {
                for (const std::string& text : stateLines(line, value))
                    reader_.readStateLine({line, 0, trim(text), {}}, look);
            } catch (...) {
                reader_.keepAdded(nullptr);
                throw;
            }
            reader_.keepAdded(nullptr);
            read_.emplace(value, std::move(added));
        }
        if (look.items.empty()) fail(source_, line, "a look sets nothing");
        const std::vector<Item> items = canonical(look.items);
        const std::string word = kindServes(kind);
        int32_t best = -1;
        int32_t bestScore = -1;
        for (size_t i = 0; i < named_; ++i) {
            if (!same(canonicalOf(i), items)) continue;
            // Prefer a helper that serves this kind of widget and has widgets left to serve.
            const int32_t score =
                (used_[i] < looks_[i].servesCount ? 2 : 0) + (looks_[i].serves.find(word) != std::string::npos ? 1 : 0);
            if (score > bestScore) {
                best = static_cast<int32_t>(i);
                bestScore = score;
            }
        }
        if (best >= 0 && bestScore >= 2) {
            ++used_[static_cast<size_t>(best)];
            return static_cast<int16_t>(best);
        }
        for (size_t i = named_; i < looks_.size(); ++i)
            if (same(canonicalOf(i), items)) {
                ++looks_[i].servesCount;
                return static_cast<int16_t>(i);
            }
        // No helper has these items, or those that have serve all their widgets already.
        look.line = line;
        look.serves = source_.name + ":" + std::to_string(line) + " look=" + value +
                      (best >= 0 ? " (as " + looks_[static_cast<size_t>(best)].name + ", which serves no more)" : "");
        look.servesCount = 1;
        note_ += look.serves + "\n";
        looks_.push_back(look);
        return static_cast<int16_t>(looks_.size() - 1);
    }

    // The layout looks that matched no helper, one a line.
    const std::string& note() const { return note_; }

private:
    std::vector<std::string> stateLines(int32_t line, const std::string& value) {
        std::vector<std::string> lines;
        std::string rest = value;
        if (rest.empty() || rest[0] != '[') {
            size_t end = 0;
            while (end < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[end])))) ++end;
            const std::string code = rest.substr(0, end);
            std::vector<std::string> args;
            rest = rest.substr(end);
            if (!rest.empty() && rest[0] == '(') {
                const size_t close = rest.find(')');
                if (close == std::string::npos) fail(source_, line, "a look code's arguments end with \")\"");
                args = trimmedParts(rest.substr(1, close - 1), ',');
                rest = rest.substr(close + 1);
            }
            std::string reason;
            if (!expandLookCode(code, args, lines, reason)) fail(source_, line, reason);
            if (rest.empty()) return lines;
            if (rest[0] != '+') fail(source_, line, "a look code is followed by +[more items] or nothing");
            rest = rest.substr(1);
        }
        if (rest.size() < 2 || rest.front() != '[' || rest.back() != ']')
            fail(source_, line, "a look's own items go in [S: items | S: items]");
        for (const std::string& part : splitTop(rest.substr(1, rest.size() - 2), '|')) lines.push_back(part);
        return lines;
    }

    static std::vector<Item> canonical(std::vector<Item> items) {
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.state != b.state ? a.state < b.state : a.item.op < b.item.op;
        });
        return items;
    }

    // The items of look i in canonical order; a look's items do not change once it is listed.
    const std::vector<Item>& canonicalOf(size_t i) {
        while (canonical_.size() <= i) canonical_.push_back(canonical(looks_[canonical_.size()].items));
        return canonical_[i];
    }

    static bool same(const std::vector<Item>& a, const std::vector<Item>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const UICKelto2::TableLookItem& x = a[i].item;
            const UICKelto2::TableLookItem& y = b[i].item;
            if (a[i].state != b[i].state || x.op != y.op || x.value != y.value || x.hasColour != y.hasColour ||
                (x.hasColour && x.colour != y.colour) || a[i].text != b[i].text ||
                x.place.horizontal != y.place.horizontal || x.place.xOffset != y.place.xOffset ||
                x.place.vertical != y.place.vertical || x.place.yOffset != y.place.yOffset ||
                x.place.clip != y.place.clip)
                return false;
        }
        return true;
    }

    const Source& source_;
    std::vector<Look>& looks_;
    size_t named_;
    std::vector<int32_t> used_;
    std::vector<std::vector<Item>> canonical_;
    LookReader reader_;
    std::map<std::string, std::vector<Item>, std::less<>> read_;  // the items of each look as written
    std::string note_;
};

// ---------------------------------------------------------------------------------------------
// Stitch views

UICKelto2::SewViewRow readView(const Source& source, const Line& line, const std::vector<std::string>& w) {
    UICKelto2::SewViewRow v{};
    v.stitchColor = 0xFF323232u;  // replaced below: every row gives both colours
    v.highlightColor = 0;
    if (w.size() < 2) fail(source, line.number, "a view has a name");
    bool stitch = false;
    bool highlight = false;
    for (size_t i = 2; i < w.size(); ++i) {
        const std::string& word = w[i];
        if (word == "snapshot" || word == "nosnapshot") {
            v.snapshot = word == "snapshot";
            continue;
        }
        static const std::map<std::string, uint32_t> flags = {
            {"balance", UICKelto2::kViewBalance},
            {"showNeedlePosition", UICKelto2::kViewShowNeedlePosition},
            {"multiPatternMoveAware", UICKelto2::kViewMultiPatternMoveAware}};
        if (flags.count(word)) {
            v.fields |= flags.at(word);
            continue;
        }
        const size_t eq = word.find('=');
        if (eq == std::string::npos) fail(source, line.number, "unknown view setting " + word);
        const std::string key = word.substr(0, eq);
        const std::string value = word.substr(eq + 1);
        static const std::map<std::string, std::pair<uint32_t, int32_t UICKelto2::SewViewRow::*>> ints = {
            {"mode", {UICKelto2::kViewMode, &UICKelto2::SewViewRow::mode}},
            {"highlightMode", {UICKelto2::kViewHighlightMode, &UICKelto2::SewViewRow::highlightMode}},
            {"frameStyle", {UICKelto2::kViewFrameStyle, &UICKelto2::SewViewRow::frameStyle}},
            {"iconMode", {UICKelto2::kViewIconMode, &UICKelto2::SewViewRow::iconMode}},
            {"highlightWidth", {UICKelto2::kViewHighlightWidth, &UICKelto2::SewViewRow::highlightWidth}},
            {"patternRepetitions", {UICKelto2::kViewPatternRepetitions, &UICKelto2::SewViewRow::patternRepetitions}},
            {"combinationRepeats", {UICKelto2::kViewCombinationRepeats, &UICKelto2::SewViewRow::combinationRepeats}},
            {"centerOffsetX", {UICKelto2::kViewCenterOffsetX, &UICKelto2::SewViewRow::centerOffsetX}},
            {"centerOffsetY", {UICKelto2::kViewCenterOffsetY, &UICKelto2::SewViewRow::centerOffsetY}},
            {"insertionMarkOffset", {UICKelto2::kViewInsertionMark, &UICKelto2::SewViewRow::insertionMarkOffset}},
            {"fitTop", {UICKelto2::kViewFitTop, &UICKelto2::SewViewRow::fitTop}},
            {"fitBottom", {UICKelto2::kViewFitBottom, &UICKelto2::SewViewRow::fitBottom}}};
        if (ints.count(key)) {
            v.fields |= ints.at(key).first;
            v.*(ints.at(key).second) = integer(source, line.number, value);
        } else if (key == "stitchColor") {
            v.stitchColor = colourOf(source, line.number, value);
            stitch = true;
        } else if (key == "highlightColor") {
            v.highlightColor = colourOf(source, line.number, value);
            highlight = true;
        } else if (key == "insertionMarkColor") {
            v.fields |= UICKelto2::kViewInsertionMark;
            v.insertionMarkColor = colourOf(source, line.number, value);
        } else if (key == "gridColor") {
            v.fields |= UICKelto2::kViewGridColor;
            v.gridColor = colourOf(source, line.number, value);
        } else if (key == "scale") {
            const size_t slash = value.find('/');
            if (slash == std::string::npos) fail(source, line.number, "scale is pixels/units");
            v.fields |= UICKelto2::kViewScale;
            v.scalePixels = integer(source, line.number, value.substr(0, slash));
            v.scaleUnits = integer(source, line.number, value.substr(slash + 1));
            if (v.scaleUnits <= 0) fail(source, line.number, "scale units above 0");
        } else if (key == "zoom") {
            if (!isNumber(value)) fail(source, line.number, "zoom is a number");
            v.fields |= UICKelto2::kViewZoom;
            v.zoom = std::strtof(value.c_str(), nullptr);
        } else {
            fail(source, line.number, "unknown view setting " + key);
        }
    }
    if (!stitch || !highlight) fail(source, line.number, "a view gives its stitch and highlight colours");
    return v;
}

std::vector<std::pair<std::string, UICKelto2::SewViewRow>> readViews(const Source& source) {
    std::vector<std::pair<std::string, UICKelto2::SewViewRow>> views;
    std::set<std::string> names;
    for (const Line& line : linesOf(source)) {
        const std::vector<std::string> w = wordsOf(line.text);
        if (w[0] != "view") fail(source, line.number, "a line is a view");
        const std::string name = w.size() > 1 ? unquote(source, line.number, w[1]) : "";
        if (name.empty() || !names.insert(name).second) fail(source, line.number, "a view's name is missing or twice");
        views.emplace_back(name, readView(source, line, w));
    }
    totalsOf(source).check("views", views.size(), "views");
    return views;
}

// ---------------------------------------------------------------------------------------------
// The widget tree

struct Action {
    UICKelto2::TableAction action;
    std::string deck;
    std::string target;
    std::string modelDeck;
    int32_t line;
    std::string list;  // the list a scroll item binds to
    std::string text;  // a quoted argument
};

struct Expr {
    UICKelto2::TableModelExpr expr;
    std::string text;
    std::string text2;
};

struct Node : RowNode {
    std::string modelDeck;
    std::vector<Action> actions;
    int32_t children = 0;
};

// Verbs whose first argument is a model word.
bool takesModel(UICKelto2::TableVerb v) {
    using V = UICKelto2::TableVerb;
    return v == V::kOpenDevice || v == V::kSetFilter || v == V::kClearFilter || v == V::kFolderProperty ||
           v == V::kAddText || v == V::kBackSpace || v == V::kClearText || v == V::kFinishText || v == V::kAddValue ||
           v == V::kToDefault || v == V::kDeleteAll || v == V::kTimedSetValue;
}

// Which of a verb's numbers name a parameter, by their place: P a parameter, O a parameter or
// none, # a number (and the places after the string's end).
const char* parametersOf(UICKelto2::TableVerb v) {
    using V = UICKelto2::TableVerb;
    switch (v) {
        case V::kPushFunction:
            return "#P#";  // pushFunction(f, NAME, v)
        case V::kEditParam:
        case V::kChangeParam:
        case V::kSetFilter:
        case V::kFolderProperty:
            return "P";  // editParam(NAME, box), changeParam(NAME, v), setFilter(catalog, NAME, v) ...
        case V::kIncrement:
            return "P#O#";  // increment(NAME, d, NAME or none, e)
        case V::kSaveParams:
            return "PP";
        default:
            return "";
    }
}

class LayoutReader {
public:
    LayoutReader(const Source& source, const std::map<std::string, int32_t>& looks, const ParamCatalogue& params,
                 LookResolver& resolver, const std::map<std::string, int32_t>& bitmaps)
        : source_(source), looks_(looks), params_(params), resolver_(resolver), bitmaps_(bitmaps) {}

    std::vector<Node> read() {
        std::vector<Node> nodes;
        rows_ = treeRows({&source_}, UICKelto2::kOnAnyKind);
        const std::vector<TreeRow>& rows = rows_;
        // The rows that name a helper take their widgets from its count before any look code
        // is resolved, wherever they stand.
        for (const TreeRow& row : rows)
            for (const Setting& setting : row.settings) {
                auto look = setting.key == "look" ? looks_.find(setting.value) : looks_.end();
                if (look != looks_.end()) resolver_.reserve(look->second);
            }
        for (const TreeRow& row : rows) {
            where_ = row.where;
            Node node = readNode(row);
            node.node.parent = static_cast<int16_t>(row.parent);
            node.children = row.children;
            // A name that copies of templates share stays the name of each; no row may refer to it.
            if (!node.name.empty() && !names_.emplace(node.name, nodes.size()).second) {
                if (row.where.empty() || written_.count(node.name) != 0)
                    fail(source_, row.line, "widget " + node.name + " named twice");
                shared_.insert(node.name);
            } else if (!node.name.empty() && row.where.empty()) {
                written_.insert(node.name);
            }
            nodes.push_back(std::move(node));
        }
        if (nodes.empty()) fail(source_, 1, "no widgets");
        for (size_t i = 0; i < nodes.size(); ++i) {
            Node& n = nodes[i];
            where_ = n.where;
            if (n.node.kind == UICKelto2::TableWidgetKind::kCardDeck) checkDeckCards(n, n.children);
            // Only a card selection waits for the tree; the rest refers to widgets made before.
            const auto made = [&](int32_t ref, int32_t line, bool self) {
                if (ref > static_cast<int32_t>(i) || (!self && ref == static_cast<int32_t>(i)))
                    fail(source_, line, "refers to a widget made later: " + nodes[static_cast<size_t>(ref)].name);
                return ref;
            };
            if (!n.modelDeck.empty())
                n.node.modelArg = made(referenceOf(nodes, n.node.model, n.modelDeck, n.line), n.line, false);
            // History buttons are bound once the tree stands: they may come after the panel.
            for (auto [name, field] :
                 {std::pair{&textOf(n, UICKelto2::TableField::kBack), UICKelto2::TableField::kBack},
                  {&textOf(n, UICKelto2::TableField::kForward), UICKelto2::TableField::kForward}}) {
                if (name->empty()) continue;
                const int32_t button = widgetIndex(*name, n.line);
                settingFor(n, field).whole = button;
                if (nodes[static_cast<size_t>(button)].node.kind != UICKelto2::TableWidgetKind::kActionButton)
                    fail(source_, n.line, *name + " is not an action button");
            }
            for (Action& a : n.actions) {
                const bool later = a.action.verb == UICKelto2::TableVerb::kSelectCard;
                if (!a.list.empty()) a.action.target = static_cast<int16_t>(listIndex(nodes, a.list, a.line));
                if (!a.deck.empty()) {
                    a.action.deck = static_cast<int16_t>(deckIndex(nodes, a.deck, a.line));
                    if (!later) made(a.action.deck, a.line, true);
                }
                if (!a.target.empty())
                    a.action.target = static_cast<int16_t>(made(widgetIndex(a.target, a.line), a.line, true));
                if (!a.modelDeck.empty())
                    a.action.modelArg = made(referenceOf(nodes, a.action.model, a.modelDeck, a.line), a.line, true);
            }
        }
        return nodes;
    }

private:
    // The reader's faults name the template a line came from.
    [[noreturn]] void fail(const Source& source, int32_t line, const std::string& reason) const {
        uitables::fail(source, line, reason + where_);
    }

    // A look by code or spelt out; its faults name the template the line came from.
    int16_t resolvedLook(int32_t line, const std::string& value, const UICKelto2::TableNode& node) {
        try {
            return resolver_.resolve(line, value, node.kind, node.width, node.height);
        } catch (Fault& fault) {
            fault.text += where_;
            throw;
        }
    }

    int32_t widgetIndex(const std::string& name, int32_t line) {
        auto it = names_.find(name);
        if (it == names_.end()) fail(source_, line, "unknown widget " + name);
        if (shared_.count(name) != 0) fail(source_, line, "widget " + name + " names several widgets");
        return static_cast<int32_t>(it->second);
    }

    int32_t deckIndex(const std::vector<Node>& nodes, const std::string& name, int32_t line) {
        const int32_t i = widgetIndex(name, line);
        if (nodes[static_cast<size_t>(i)].node.kind != UICKelto2::TableWidgetKind::kCardDeck)
            fail(source_, line, name + " is not a card deck");
        return i;
    }

    int32_t listIndex(const std::vector<Node>& nodes, const std::string& name, int32_t line) {
        const int32_t i = widgetIndex(name, line);
        if (nodes[static_cast<size_t>(i)].node.kind != UICKelto2::TableWidgetKind::kList)
            fail(source_, line, name + " is not a list");
        return i;
    }

    // The widget a model word names: a deck for deck(name), a list for pageText and list.
    int32_t referenceOf(const std::vector<Node>& nodes, UICKelto2::TableModel id, const std::string& name,
                        int32_t line) {
        return id == UICKelto2::TableModel::kDeckModel ? deckIndex(nodes, name, line) : listIndex(nodes, name, line);
    }

    // The parameter an argument names, by its catalogue name.
    int32_t parameter(int32_t line, const std::string& written) const {
        return params_.number(source_, line, written, where_);
    }

    // A model word: none, a named model, param(NAME) or deck(name).
    UICKelto2::TableModel model(int32_t line, const std::string& word, int32_t& arg, std::string& deck) {
        const WordCall call = wordCall(source_, line, word);
        const std::string& head = call.word;
        std::string inner;  // the arguments as written
        for (const std::string& a : call.args) inner += (inner.empty() ? "" : ", ") + a;
        static const std::map<std::string, UICKelto2::TableModel, std::less<>> spellings = [] {
            std::map<std::string, UICKelto2::TableModel, std::less<>> m;
#define TQX_TABLE_MATCH(spelling, name) m[spelling] = UICKelto2::TableModel::name;
            TQX_TABLE_MODELS(TQX_TABLE_MATCH)
#undef TQX_TABLE_MATCH
            return m;
        }();
        const auto spelt = spellings.find(head);
        if (spelt == spellings.end()) fail(source_, line, "unknown model " + word);
        const UICKelto2::TableModel id = spelt->second;
        if (static_cast<int32_t>(id) >= static_cast<int32_t>(UICKelto2::TableModel::kViewZoom)) {
            arg = expression(line, id, inner);
            return id;
        }
        return checkModel(line, id, inner, arg, deck);
    }

public:
    const std::vector<Expr>& expressions() const { return exprs_; }
    const std::vector<TreeRow>& rows() const { return rows_; }

private:
    // A model of models (or with a text) as an entry of the expressions; answers its index.
    int32_t expression(int32_t line, UICKelto2::TableModel id, const std::string& inner) {
        using M = UICKelto2::TableModel;
        // The arguments in this order: models, texts, numbers.
        struct Form {
            int32_t models;
            int32_t numbers;
            int32_t texts;
        };
        static const std::map<M, Form> forms = {{M::kViewZoom, {0, 0, 1}},
                                                {M::kAnyOf, {2, 0, 0}},
                                                {M::kValueState, {2, 0, 0}},
                                                {M::kNumericText, {1, 1, 1}},
                                                {M::kMultiplied, {1, 1, 0}},
                                                {M::kMaxValue, {1, 1, 0}},
                                                {M::kSum, {2, 0, 0}},
                                                {M::kValueToEnabled, {1, 2, 0}},
                                                {M::kPointer, {1, 1, 0}},
                                                {M::kObservables, {0, 0, 1}},
                                                {M::kActiveFlag, {1, 0, 0}},
                                                {M::kProduct, {2, 0, 0}},
                                                {M::kModifiedPercentage, {1, 0, 0}},
                                                {M::kParamToBitmap, {1, 0, 2}},
                                                {M::kFallbackText, {1, 0, 1}}};
        Form form = forms.at(id);
        const std::vector<std::string> args = trimmedParts(inner, ',');
        if (id == M::kSum && args.size() == 2 && isNumber(args[1])) form = {1, 1, 0};  // a model plus a number
        if (args.size() != static_cast<size_t>(form.models + form.numbers + form.texts) ||
            (args.size() == 1 && args[0].empty()))
            fail(source_, line, "wrong arguments of a model: " + inner);
        Expr e{{id, 0, -1, -1, {0, 0}, nullptr, nullptr, nullptr}, "", ""};
        // It reads the parameter's number and makes no adapter.
        const bool ofParameters = id == M::kParamToBitmap;
        size_t next = 0;
        int16_t* subs[] = {&e.expr.first, &e.expr.second};
        for (int32_t i = 0; i < form.models; ++i) {
            int32_t subArg = 0;
            std::string subDeck;
            const M sub = model(line, args[next++], subArg, subDeck);
            if (!subDeck.empty()) fail(source_, line, "a deck's model is not an argument of a model");
            if (ofParameters && sub != M::kParameter) fail(source_, line, "param(N) expected, not " + args[next - 1]);
            if (static_cast<int32_t>(sub) < static_cast<int32_t>(M::kViewZoom)) {
                exprs_.push_back({{sub, subArg, -1, -1, {0, 0}, nullptr, nullptr, nullptr}, "", ""});
                subArg = static_cast<int32_t>(exprs_.size() - 1);
            }
            *subs[i] = static_cast<int16_t>(subArg);
        }
        if (form.texts > 0) e.text = unquote(source_, line, args[next++]);
        if (form.texts > 1) e.text2 = unquote(source_, line, args[next++]);
        for (int32_t i = 0; i < form.numbers; ++i) {
            if (!isNumber(args[next])) fail(source_, line, "a number expected, not " + args[next]);
            e.expr.numbers[i] = std::strtof(args[next++].c_str(), nullptr);
        }
        exprs_.push_back(e);
        const int32_t index = static_cast<int32_t>(exprs_.size() - 1);
        exprs_.back().expr.arg = index;
        return index;
    }

    UICKelto2::TableModel checkModel(int32_t line, UICKelto2::TableModel id, const std::string& inner, int32_t& arg,
                                     std::string& deck) {
        if (id == UICKelto2::TableModel::kParameter || id == UICKelto2::TableModel::kGuideParameter ||
            id == UICKelto2::TableModel::kSelectedParameter) {
            arg = parameter(line, inner);
        } else if (id == UICKelto2::TableModel::kLengthControlMode) {
            arg = integer(source_, line, inner);
            if (arg < 0 || arg > 6) fail(source_, line, "a length control mode is 0 to 6");
        } else if (id == UICKelto2::TableModel::kDeckModel || id == UICKelto2::TableModel::kPageText ||
                   id == UICKelto2::TableModel::kListModel) {
            if (inner.empty()) fail(source_, line, "this model names its widget");
            deck = inner;
        } else if (id == UICKelto2::TableModel::kFilterResult) {
            // filter(NAME, v): the parameter with the value v, as its number x 100 + v.
            const std::vector<std::string> parts = splitTop(inner, ',');
            if (parts.size() != 2) fail(source_, line, "filter(NAME, v) gives a parameter and a value");
            const int32_t number = parameter(line, parts[0]);
            const int32_t value = integer(source_, line, trim(parts[1]));
            if (value < 0 || value > 99) fail(source_, line, "a filter value lies in 0..99");
            arg = number * 100 + value;
        } else if (!inner.empty()) {
            fail(source_, line, "this model takes no argument");
        }
        return id;
    }

    void readActions(Node& node, int32_t line, UICKelto2::TableTrigger trigger, const std::string& list) {
        for (ActionCall& call : actionCalls(source_, line, list)) {
            const std::string& verb = call.verb;
            std::vector<std::string>& args = call.args;
            if (GenericCall g; genericCall(source_, line, trigger, call, g)) {
                if (trigger == UICKelto2::TableTrigger::kMove) fail(source_, line, verb + " is no move action");
                Action a{g.action, g.deck, "", "", line, "", ""};
                // An exit fader's target, or a scroll button's list.
                (g.action.verb == UICKelto2::TableVerb::kExitFader ? a.target : a.list) = g.target;
                if (!g.model.empty()) a.action.model = model(line, g.model, a.action.modelArg, a.modelDeck);
                if (!g.parameter.empty()) a.action.args[1] = static_cast<float>(parameter(line, g.parameter));
                node.actions.push_back(a);
                continue;
            }
            Action a{{trigger,
                      UICKelto2::TableVerb::kSelectCard,
                      UICKelto2::TableModel::kNone,
                      0,
                      -1,
                      -1,
                      {},
                      nullptr,
                      nullptr,
                      UICKelto2::TableModel::kNone,
                      0},
                     "",
                     "",
                     "",
                     line,
                     "",
                     ""};
            int32_t numbers = -1;
            static const std::map<std::string, std::pair<UICKelto2::TableVerb, int32_t>, std::less<>> verbs = [] {
                std::map<std::string, std::pair<UICKelto2::TableVerb, int32_t>, std::less<>> m;
#define TQX_TABLE_MATCH(spelling, id, count) m[spelling] = {UICKelto2::TableVerb::id, count};
                TQX_TABLE_ACTIONS(TQX_TABLE_MATCH)
#undef TQX_TABLE_MATCH
                return m;
            }();
            if (const auto spelt = verbs.find(verb); spelt != verbs.end()) {
                a.action.verb = spelt->second.first;
                numbers = spelt->second.second;
            }
            if (numbers < 0) fail(source_, line, "unknown action " + verb);
            size_t first = 0;  // the references before the numbers
            using V = UICKelto2::TableVerb;
            const V v = a.action.verb;
            if (takesModel(v)) {
                if (args.empty() || args[0].empty()) fail(source_, line, verb + " names a model");
                a.action.model = model(line, args[first++], a.action.modelArg, a.modelDeck);
            }
            if (v == V::kOpenDevice || v == V::kAddText) {
                if (args.size() != first + 1) fail(source_, line, verb + " ends with a quoted text");
                a.text = unquote(source_, line, args.back());
                args.pop_back();
            }
            if (v == V::kCaptureFocus || v == V::kReleaseFocus) {
                if (args.size() != 1) fail(source_, line, verb + " names a stitch view");
                a.text = unquote(source_, line, args[first++]);
            }
            if (v == V::kPatternTypeIcon) {
                if (args.empty()) fail(source_, line, verb + " names a bitmap");
                a.text = unquote(source_, line, args[first++]);
                if (!bitmaps_.count(a.text)) fail(source_, line, "unknown bitmap " + a.text);
            }
            // Position verbs take a pointer position; the others none.
            const bool position = v == V::kSelectPattern || v == V::kMovePattern || v == V::kGestureDelete;
            using T = UICKelto2::TableTrigger;
            if (position && trigger != T::kPress && trigger != T::kRelease && trigger != T::kMove)
                fail(source_, line, verb + " is a press, release or move action");
            if (!position && trigger == T::kMove) fail(source_, line, verb + " is no move action");
            if (args.size() != first + static_cast<size_t>(numbers) || (first > 0 && args[0].empty()))
                fail(source_, line,
                     verb + " takes " + std::to_string(first + static_cast<size_t>(numbers)) + " arguments");
            const std::string parameters = parametersOf(v);
            for (size_t i = first; i < args.size(); ++i) {
                const char kind = i - first < parameters.size() ? parameters[i - first] : '#';
                if (kind == 'P' || kind == 'O') {
                    a.action.args[i - first] = static_cast<float>(
                        kind == 'O' ? params_.numberOrNone(source_, line, args[i], where_) : parameter(line, args[i]));
                    continue;
                }
                if (!isNumber(args[i])) fail(source_, line, verb + ": a number expected, not " + args[i]);
                a.action.args[i - first] = std::strtof(args[i].c_str(), nullptr);
            }
            node.actions.push_back(a);
        }
    }

    // The row's settings: the property table's, then the look, the model and the actions.
    Node readNode(const TreeRow& row) {
        Node n;
        takeRow(row, n);
        bool lookGiven = false;
        for (const Setting& setting : readTableSettings(row, n, 3, row.where)) {
            if (setting.bare) fail(source_, row.line, "a setting is key=value: " + setting.key);
            const std::string& key = setting.key;
            const std::string& value = setting.value;
            UICKelto2::TableTrigger trigger{};
            if (key == "model") {
                n.node.model = model(row.line, value, n.node.modelArg, n.modelDeck);
            } else if (key == "look") {
                // A look's name, or a look by code or spelt out.
                const int32_t look = namedLook(value, looks_);
                if (look >= 0)
                    n.node.look = static_cast<int16_t>(look);
                else if (value == "none" || value[0] == '[' || std::isupper(static_cast<unsigned char>(value[0])))
                    n.node.look = resolvedLook(row.line, value, n.node);
                else
                    fail(source_, row.line, "unknown look " + value);
                lookGiven = true;
            } else if (tableTrigger(key, "click show hide press release move", trigger)) {
                readActions(n, row.line, trigger, value);
            } else {
                fail(source_, row.line, "unknown setting " + key);
            }
        }
        if (const std::string& word = textOf(n, UICKelto2::TableField::kEnable); !word.empty()) {
            std::string deck;
            UICKelto2::TableNodeSetting& enable = settingFor(n, UICKelto2::TableField::kEnable);
            enable.model = model(row.line, word, enable.whole, deck);
            if (!deck.empty()) fail(source_, row.line, "a deck's model enables no button");
        }
        if (!lookGiven) fail(source_, row.line, "a widget names its look");
        return n;
    }

    const Source& source_;
    const std::map<std::string, int32_t>& looks_;
    const ParamCatalogue& params_;
    LookResolver& resolver_;
    const std::map<std::string, int32_t>& bitmaps_;
    std::map<std::string, size_t> names_;
    std::set<std::string> shared_;
    std::set<std::string> written_;  // names given outside templates
    std::vector<Expr> exprs_;
    std::vector<TreeRow> rows_;
    std::string where_;
};

// ---------------------------------------------------------------------------------------------
// Pictures of the bitmaps: plain faces by name pattern, coloured by the look word, sized from
// the widget that shows them. No colour is pure white (transparent) or a stitch colour.

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string pictureRow(const Bitmap& b) {
    const std::string name = trim(b.name);
    std::string colours = stateColours(name, 2);
    int32_t width = b.width > 0 ? b.width : 64;
    int32_t height = b.height > 0 ? b.height : 64;
    std::string kind = "panel";
    std::string label = "|";
    if (name.compare(0, 5, "ICON_") == 0 && name.size() >= 14) {
        // A simple glyph with its number.
        width = height = iconSide(width, height);
        kind = "icon";
        colours = colours.substr(7) + " none " + colours.substr(0, 6);
        label = "circle|" + name.substr(5, 6);
    } else if (name.compare(0, 14, "ICONBREADCRUMB") == 0 && !b.asIcon && b.width > 0) {
        // A crumb's icon that a look shows as the crumb's background: a bare glyph filling the
        // crumb, as it lies on the crumb's own face (a face of its own would stand inside that one).
        kind = "icon";
        colours = colours.substr(7) + " none " + colours.substr(0, 6);
        label = "circle|";
    } else if (b.asIcon || (b.width == 0 && name.compare(0, 4, "ICON") == 0)) {
        width = height = iconSide(width, height);
        kind = "icon";
        colours = colours.substr(7) + " none " + colours.substr(0, 6);
        label = "circle|";
    } else if (name.compare(0, 19, "BUTTONPANELKEYBOARD") == 0 && std::isdigit(static_cast<unsigned char>(name[19]))) {
        label = std::string("|") + name[19];
    } else if (name.compare(0, 23, "PANELMAINMENUHOMESEWING") == 0) {
        std::string word = name.substr(23);
        for (const char* cut : {"SMALL", "BIG"})
            if (endsWith(word, cut)) word = word.substr(0, word.size() - std::string(cut).size());
        label = "|" + (word.empty() ? std::string("SEWING") : word);
    }
    return b.name + "," + std::to_string(width) + "," + std::to_string(height) + "," + kind + "," + colours + "," +
           label + ",graphics\n";
}

// ---------------------------------------------------------------------------------------------
// Writing

// The text with each identifier kSew<Name> of a table the family writes named k<symbol><Name>.
std::string withFamilyStem(const std::string& text, const std::string& symbol) {
    static const std::set<std::string, std::less<>> kTableNames{
        "BitmapNames", "BitmapOpaque", "BitmapCount",    "LookItems", "LookRows",  "LookCount",
        "ViewRows",    "ViewCount",    "NodeSettings",   "Nodes",     "NodeCount", "Actions",
        "ActionCount", "ModelExprs",   "ModelExprCount", "Tables"};
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (!wordChar(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && wordChar(text[end])) ++end;
        const std::string_view word(text.data() + i, end - i);
        if (word.starts_with("kSew") && kTableNames.count(word.substr(4))) {
            out += 'k';
            out += symbol;
            out += word.substr(4);
        } else {
            out += word;
        }
        i = end;
    }
    return out;
}

// The models made of others and the widgets' settings; each array one record longer.
void writeExpressionTables(std::ostringstream& t, const std::vector<Expr>& exprs) {
    t << "const TableModelExpr kSewModelExprs[] = {\n";
    auto text = [](const std::string& s) { return s.empty() ? nullptr : &s; };
    for (const Expr& e : exprs) t << exprRow(e.expr, text(e.text), text(e.text2), nullptr);
    t << "    {TableModel::kNone, 0, -1, -1, {}, nullptr, nullptr, nullptr},\n};\nconst uint16_t kSewModelExprCount = "
      << exprs.size() << ";\n\n";
}

void write(const std::vector<Bitmap>& bitmaps, const std::vector<Look>& looks,
           const std::vector<std::pair<std::string, UICKelto2::SewViewRow>>& views, const std::vector<Node>& nodes,
           const std::vector<Expr>& exprs, const Family& family, Outputs& out) {
    std::ostringstream t;
    t << "// Generated by tools/uitables from data/ui: do not edit.\n"
         "#include <cmath>\n\n#include \""
      << family.helpers
      << "\"\n#include \"uickelto2/uikelto2sewlook.h\"\n"
         "#include \"uickelto2/uikelto2sewtables.h\"\n\nnamespace UICKelto2 {\n\n";
    t << bitmapArrays("Sew", bitmaps) << "const uint16_t kSewBitmapCount = " << bitmaps.size() << ";\n\n";

    t << "const TableLookItem kSewLookItems[] = {\n";
    size_t first = 0;
    std::vector<std::pair<size_t, size_t>> spans;
    for (const Look& l : looks) {
        spans.emplace_back(first, l.items.size());
        for (const Item& i : l.items)
            t << lookItemRow(i.state, i.item, i.item.op == TableLookOp::kText ? &i.text : nullptr);
        first += l.items.size();
    }
    t << "};\nconst TableLookRow kSewLookRows[] = {\n";
    for (size_t i = 0; i < looks.size(); ++i)
        t << "    {" << cString(looks[i].name.empty() ? "" : helperOf(family, looks[i].name)) << ", " << spans[i].first
          << ", " << spans[i].second << ", " << cString(looks[i].serves) << ", " << looks[i].servesCount << "},\n";
    t << "};\nconst uint16_t kSewLookCount = " << looks.size() << ";\n\n";

    if (family.views) t << "const SewViewRow kSewViewRows[] = {\n";
    for (const auto& [name, v] : views)
        t << "    {" << cString(name) << ", " << (v.snapshot ? "true" : "false") << ", " << hex(v.stitchColor) << ", "
          << hex(v.highlightColor) << ", " << hex(v.fields) << ", " << v.mode << ", " << v.highlightMode << ", "
          << v.frameStyle << ", " << v.iconMode << ", " << v.highlightWidth << ", " << v.patternRepetitions << ", "
          << v.combinationRepeats << ", " << v.centerOffsetX << ", " << v.centerOffsetY << ", "
          << hex(v.insertionMarkColor) << ", " << v.insertionMarkOffset << ", " << hex(v.gridColor) << ", "
          << v.scalePixels << ", " << v.scaleUnits << ", " << floatLiteral(v.zoom) << ", " << v.fitTop << ", "
          << v.fitBottom << "},\n";
    if (family.views) t << "};\nconst uint16_t kSewViewCount = " << views.size() << ";\n\n";

    t << treeArrays("Sew", nodes, [](const Action& a) { return actionRow(a.action, a.text); });
    writeExpressionTables(t, exprs);
    // The sewing family's accessor is sewingBitmap; another family's is its own.
    const std::string getter = family.symbol == "Sew" ? "sewingBitmap" : "bitmapOf" + family.symbol;
    if (family.symbol != "Sew")
        t << "namespace {\nUIF::CUIFStreamedBitmapProvider* " << getter << "(int32_t index);\n}\n\n";
    t << "const TableSet kSewTables = {kSewBitmapNames, kSewBitmapOpaque, kSewBitmapCount, kSewLookItems,\n"
         "                                 kSewLookRows,    kSewLookCount,    kSewNodes,       kSewNodeCount,\n"
         "                                 kSewActions,     kSewActionCount,  "
      << getter << "};\n\n";
    if (family.symbol != "Sew")
        t << "namespace {\nUIF::CUIFStreamedBitmapProvider* " << getter
          << "(int32_t index) { return tableBitmap(kSewTables, index); }\n}  // namespace\n\n";

    std::ostringstream h;
    h << "#pragma once\n// Generated by tools/uitables from data/ui: do not edit.\n"
         "// The named look helpers of a window, each applying its row of the look table.\n\n"
         "namespace UIF {\nclass CUIFWidget;\n}\n\nnamespace UICKelto2 {\n\n";
    for (size_t i = 0; i < looks.size(); ++i) {
        if (looks[i].name.empty()) continue;  // a layout row's own look
        const std::string helper = helperOf(family, looks[i].name);
        h << "void " << helper << "(UIF::CUIFWidget* widget);\n";
        if (family.symbol == "Sew")
            t << "void " << helper << "(UIF::CUIFWidget* widget) { applySewLook(widget, kSewLookRows[" << i
              << "]); }\n";
        else
            t << "void " << helper << "(UIF::CUIFWidget* widget) {\n    applyLook(widget, kSewLookItems, "
              << "kSewLookRows[" << i << "], " << getter << ");\n}\n";
    }
    h << "\n}  // namespace UICKelto2\n";
    t << "\n}  // namespace UICKelto2\n";
    out.tables = t.str();
    // Another family's tables carry its own stem.
    if (family.symbol != "Sew") out.tables = withFamilyStem(out.tables, family.symbol);
    out.helpers = h.str();
}

}  // namespace

namespace {

const Family& sewingFamily() {
    static const Family family{"Sew", "applySewing", "aspectPlain aspectBackground aspectPreload",
                               "sewinglookhelpers.h", true};
    return family;
}

}  // namespace

bool generate(const Inputs& inputs, Outputs& outputs, std::string& error) {
    return generate(inputs, sewingFamily(), outputs, error);
}

bool generate(const Inputs& inputs, const Family& given, Outputs& outputs, std::string& error) {
    try {
        Family family = given;
        family.numberedLooks = totalsOf(inputs.looks).of("numbered");
        std::map<std::string, int32_t> bitmapIndex;
        std::vector<Bitmap> bitmaps = readBitmaps(inputs.bitmaps, bitmapIndex);
        CommonLooks commons;
        std::vector<Look> looks = LookReader(inputs.looks, bitmapIndex, bitmaps, family, commons).read();
        checkLookTotals(inputs.looks, looks, family);
        std::map<std::string, int32_t> lookIndex;
        for (size_t i = 0; i < looks.size(); ++i) lookIndex[looks[i].name] = static_cast<int32_t>(i);
        const auto views =
            family.views ? readViews(inputs.views) : std::vector<std::pair<std::string, UICKelto2::SewViewRow>>{};
        LookResolver resolver(inputs.layout, looks, bitmapIndex, bitmaps, family, commons);
        const ParamCatalogue params(inputs.catalogue);
        LayoutReader layout(inputs.layout, lookIndex, params, resolver, bitmapIndex);
        const std::vector<Node> nodes = layout.read();
        checkTreeTotals(inputs.layout, layout.rows());
        commons.checkTaken();
        outputs.unmatchedLooks = resolver.note();
        write(bitmaps, looks, views, nodes, layout.expressions(), family, outputs);
        // A bitmap an earlier manifest draws gets a row again where its widgets here are larger:
        // the picture generator draws it at the larger size.
        const auto drawn = existingPictures(inputs.pictures);
        outputs.pictures = "# Generated by tools/uitables from data/ui: do not edit.\n";
        for (const Bitmap& b : bitmaps) {
            const std::string row = pictureRow(b);
            const std::vector<std::string> f = splitTop(row, ',');
            const auto found = drawn.find(b.name);
            if (found == drawn.end() || std::atoi(f[1].c_str()) > found->second.first ||
                std::atoi(f[2].c_str()) > found->second.second)
                outputs.pictures += "# from " + b.where + "\n" + row;
        }
        return true;
    } catch (const Fault& fault) {
        error = fault.text;
        return false;
    }
}

}  // namespace uitables
