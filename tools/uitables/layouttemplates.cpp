#include "layouttemplates.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

namespace uitables {

namespace {

bool isIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// "name(a, b)" → name and its arguments; "name()" has none.
std::string callOf(const Source& source, const Line& line, const std::string& text, std::vector<std::string>& args) {
    const size_t open = text.find('(');
    if (open == std::string::npos || text.back() != ')')
        fail(source, line.number, "a template is named with its arguments: name(a, b)" + line.where);
    const std::string name = trim(text.substr(0, open));
    if (!isIdentifier(name)) fail(source, line.number, "bad template name " + name + line.where);
    const std::string inner = trim(text.substr(open + 1, text.size() - open - 2));
    args.clear();
    if (!inner.empty()) args = trimmedParts(inner, ',');
    return name;
}

// The text with each parameter replaced by its argument.
std::string substitute(const Source& source, const Line& line, const std::vector<std::string>& params,
                       const std::vector<std::string>& args) {
    std::string out;
    const std::string& t = line.text;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '$') {
            const size_t next = t.find('$', i);
            const size_t end = next == std::string::npos ? t.size() : next;
            out.append(t, i, end - i);
            i = end - 1;
            continue;
        }
        std::string name;
        if (i + 1 < t.size() && t[i + 1] == '{') {
            const size_t close = t.find('}', i + 2);
            if (close == std::string::npos) fail(source, line.number, "${ without }" + line.where);
            name = t.substr(i + 2, close - i - 2);
            i = close;
        } else {
            size_t j = i + 1;
            while (j < t.size() && (std::isalnum(static_cast<unsigned char>(t[j])) || t[j] == '_')) ++j;
            name = t.substr(i + 1, j - i - 1);
            i = j - 1;
        }
        const auto p = std::find(params.begin(), params.end(), name);
        if (p == params.end()) fail(source, line.number, "unknown template parameter $" + name + line.where);
        out += args[static_cast<size_t>(p - params.begin())];
    }
    return out;
}

// The property table's row of a setting's word, null for another word.
const UICKelto2::TableSetting* tableSetting(const std::string& word) {
    static const std::map<std::string, const UICKelto2::TableSetting*, std::less<>> rows = [] {
        std::map<std::string, const UICKelto2::TableSetting*, std::less<>> m;
        // The last row of a word, as a scan of the whole table finds it.
        for (const UICKelto2::TableSetting& s : UICKelto2::kTableSettings) m[s.word] = &s;
        return m;
    }();
    const auto found = rows.find(word);
    return found != rows.end() ? found->second : nullptr;
}

// Every trigger word of the tables.
constexpr const char* kAllTriggers = "click show hide press release move gesture";

}  // namespace

std::vector<Line> LayoutTemplates::define(const Source& source, const std::vector<Line>& lines) {
    std::vector<Line> rest;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].indent != 0 || lines[i].text.rfind("template ", 0) != 0) {
            rest.push_back(lines[i]);
            continue;
        }
        const Line& head = lines[i];
        Template t{&source, {}, {}};
        const std::string name = callOf(source, head, trim(head.text.substr(9)), t.params);
        for (const std::string& p : t.params)
            if (!isIdentifier(p) || std::count(t.params.begin(), t.params.end(), p) > 1)
                fail(source, head.number, "bad or repeated template parameter " + p);
        for (; i + 1 < lines.size() && lines[i + 1].indent > 0; ++i) {
            Line body = lines[i + 1];
            if (t.body.empty() && body.indent != 2)
                fail(source, body.number, "a template's body is indented two blanks");
            body.indent -= 2;
            t.body.push_back(body);
        }
        if (t.body.empty()) fail(source, head.number, "template " + name + " has no body");
        // The parameters are checked once here, whether or not the template is used.
        const std::vector<std::string> probe(t.params.size());
        for (const Line& body : t.body) substitute(source, body, t.params, probe);
        if (!templates_.emplace(name, t).second) fail(source, head.number, "template " + name + " defined twice");
    }
    return rest;
}

std::vector<Line> LayoutTemplates::expand(const Source& source, std::vector<Line> lines) const {
    std::vector<Line> out;
    std::vector<std::string> open;
    expandInto(source, lines, out, open);
    return out;
}

void LayoutTemplates::expandInto(const Source& source, std::vector<Line>& lines, std::vector<Line>& out,
                                 std::vector<std::string>& open) const {
    for (Line& line : lines) {
        if (line.text.compare(0, 4, "use ") != 0) {
            out.push_back(std::move(line));
            continue;
        }
        std::vector<std::string> args;
        const std::string name = callOf(source, line, trim(line.text.substr(4)), args);
        auto it = templates_.find(name);
        if (it == templates_.end()) fail(source, line.number, "unknown template " + name + line.where);
        const Template& t = it->second;
        if (args.size() != t.params.size())
            fail(source, line.number,
                 "template " + name + " takes " + std::to_string(t.params.size()) + " arguments" + line.where);
        if (std::find(open.begin(), open.end(), name) != open.end())
            fail(source, line.number, "template " + name + " uses itself" + line.where);
        const std::string within = line.where + " (in template " + name + ", its line ";
        const std::string file = (t.source == &source ? "" : " of " + t.source->name) + ")";
        std::vector<Line> body;
        body.reserve(t.body.size());
        for (const Line& b : t.body) {
            std::string where = within;
            where += std::to_string(b.number);
            where += file;
            body.push_back(
                {line.number, line.indent + b.indent, substitute(source, b, t.params, args), std::move(where)});
        }
        open.push_back(name);
        expandInto(source, body, out, open);
        open.pop_back();
    }
}

std::vector<TreeRow> treeRows(const std::vector<const Source*>& sources, uint8_t kinds) {
    LayoutTemplates templates;
    const Source& first = *sources.front();
    std::vector<Line> tree = templates.define(first, linesOf(first));
    for (size_t f = 1; f < sources.size(); ++f)
        for (const Line& line : templates.define(*sources[f], linesOf(*sources[f])))
            fail(*sources[f], line.number, "the files after the first hold templates only");
    std::vector<TreeRow> rows;
    std::vector<std::pair<int32_t, int32_t>> open;  // indent, row index of the chain of parents
    for (const Line& line : templates.expand(first, std::move(tree))) {
        if (line.indent % 2 != 0) fail(first, line.number, "indent by two blanks" + line.where);
        while (!open.empty() && open.back().first >= line.indent) open.pop_back();
        if (open.empty() && !rows.empty()) fail(first, line.number, "one root only" + line.where);
        if (!open.empty() && line.indent != open.back().first + 2)
            fail(first, line.number, "a child is indented two blanks more than its parent" + line.where);
        TreeRow row;
        row.source = &first;
        row.line = line.number;
        row.where = line.where;
        row.parent = open.empty() ? -1 : open.back().second;
        std::vector<std::string> w = wordsOf(line.text);
        try {
            row.head = rowHead(first, line.number, w, kinds, row.name);
        } catch (Fault& fault) {
            fault.text += line.where;
            throw;
        }
        if (w.size() > 6) row.settings.reserve(w.size() - 6);
        for (size_t i = 6; i < w.size(); ++i) {
            const size_t eq = w[i].find('=');
            if (eq == std::string::npos) {
                row.settings.push_back({std::move(w[i]), "", true});
            } else {
                std::string key = w[i].substr(0, eq);
                w[i].erase(0, eq + 1);
                row.settings.push_back({std::move(key), std::move(w[i]), false});
            }
            // An action list under any trigger's key.
            const Setting& setting = row.settings.back();
            UICKelto2::TableTrigger trigger{};
            if (!setting.bare && tableTrigger(setting.key, kAllTriggers, trigger) && setting.value.size() >= 2 &&
                setting.value.front() == '[' && setting.value.back() == ']') {
                try {
                    for (const ActionCall& call : actionCalls(first, line.number, setting.value))
                        row.verbs.push_back(call.verb);
                } catch (Fault& fault) {
                    fault.text += line.where;
                    throw;
                }
            }
        }
        if (row.parent >= 0) ++rows[static_cast<size_t>(row.parent)].children;
        open.emplace_back(line.indent, static_cast<int32_t>(rows.size()));
        rows.push_back(std::move(row));
    }
    if (rows.empty()) fail(first, 1, "no widgets");
    for (size_t i = rows.size(); i-- > 1;) rows[static_cast<size_t>(rows[i].parent)].size += rows[i].size;
    return rows;
}

void checkTreeTotals(const Source& source, const std::vector<TreeRow>& rows, std::map<std::string, int32_t> counts) {
    for (const TreeRow& row : rows) {
        ++counts["widgets"];
        ++counts[kindWord(row.head.kind)];
        if (row.parent >= 0 && rows[static_cast<size_t>(row.parent)].head.kind == UICKelto2::TableWidgetKind::kCardDeck)
            ++counts["card"];
        for (const std::string& verb : row.verbs) ++counts[verb];
    }
    for (const auto& [what, total] : totalsOf(source).values)
        if (counts[what] != total.first)
            fail(source, total.second,
                 std::to_string(counts[what]) + " " + what + ", " + std::to_string(total.first) + " expected");
}

namespace {

// "a list", "a clickable", "an HTML panel or a list": the kinds a setting applies to.
std::string kindsNoun(uint8_t kinds) {
    using namespace UICKelto2;
    if (kinds == kOnClickable) return "a clickable";
    static const std::pair<uint8_t, const char*> nouns[] = {
        {kOnPanel, "a panel"},
        {kOnDeck, "a card deck"},
        {kOnButton, "an action button"},
        {kOnValueButton, "a value button"},
        {kOnList, "a list"},
        {kOnBarGraph, "a bar graph"},
        {kOnHtml, "an HTML panel"},
    };
    std::string noun;
    for (const auto& [bit, word] : nouns)
        if ((kinds & bit) != 0) noun += (noun.empty() ? "" : " or ") + std::string(word);
    return noun;
}

// The value of a setting by its form into the node's setting of its field; a text, a widget's
// name and a model's word into its texts.
void fill(const Source& source, int32_t line, const UICKelto2::TableSetting& setting, const std::string& value,
          RowNode& n, int32_t maxDeckMode) {
    using UICKelto2::TableForm;
    const std::string key = setting.word;
    auto number = [&](const std::string& v) {
        if (!isNumber(v)) fail(source, line, key + " takes a number");
        return std::strtof(v.c_str(), nullptr);
    };
    UICKelto2::TableNodeSetting s{setting.field, UICKelto2::TableModel::kNone, 0, 0.0f, 0.0f, nullptr};
    switch (setting.form) {
        case TableForm::kText:
            n.texts[setting.field] = unquote(source, line, value);
            break;
        case TableForm::kWidget:
        case TableForm::kModel:  // resolved by the family once the tree stands
            n.texts[setting.field] = value;
            return;
        case TableForm::kWhole:
            s.whole = integer(source, line, value);
            break;
        case TableForm::kBits: {
            const bool hexadecimal = value.rfind("0x", 0) == 0 && value.size() > 2 &&
                                     value.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
            s.whole = hexadecimal ? static_cast<int32_t>(std::stoul(value, nullptr, 16)) : integer(source, line, value);
            break;
        }
        case TableForm::kNumber:
            s.number = number(value);
            break;
        case TableForm::kFlag:
            if (value != "0" && value != "1") fail(source, line, key + " is 0 or 1");
            s.whole = value == "1" ? 1 : 0;
            break;
        case TableForm::kTicks:
            s.whole = integer(source, line, value);
            if (s.whole < 1) fail(source, line, key + " takes a number of ticks above 0");
            break;
        case TableForm::kCount:
            s.whole = integer(source, line, value);
            if (s.whole < 1) fail(source, line, key + " takes a number above 0");
            break;
        case TableForm::kDeckMode:
            s.whole = integer(source, line, value);
            if (s.whole < 0 || s.whole > maxDeckMode)
                fail(source, line, "deck mode 0 to " + std::to_string(maxDeckMode));
            break;
        case TableForm::kRepeat:
            if (value != "auto" && value != "long") fail(source, line, key + " is auto or long");
            s.whole = value == "auto" ? 1 : 2;
            break;
        case TableForm::kRange: {
            const size_t colon = value.find(':');
            if (colon == std::string::npos || !isNumber(value.substr(0, colon)) || !isNumber(value.substr(colon + 1)))
                fail(source, line, key + " is minimum:maximum");
            s.number = number(value.substr(0, colon));
            s.number2 = number(value.substr(colon + 1));
            break;
        }
    }
    settingFor(n, setting.field) = s;
}

// A value button selects a value, resets to its default, or steps by its step: a select or a
// reset sets the step aside.
void valueButtonMode(const Source& source, int32_t line, RowNode& n) {
    using UICKelto2::TableField;
    auto drop = [&n](TableField field) {
        std::erase_if(n.settings, [field](const UICKelto2::TableNodeSetting& s) { return s.field == field; });
    };
    const bool select = settingOf(n, TableField::kSelect) != nullptr;
    const bool reset = settingWhole(n, TableField::kReset) != 0;
    if (select && reset) fail(source, line, "a value button selects or resets");
    if (!reset) drop(TableField::kReset);
    if (select || reset) drop(TableField::kStep);
}

}  // namespace

std::vector<Setting> readTableSettings(const TreeRow& row, RowNode& n, int32_t maxDeckMode, const std::string& where) {
    const Source& source = *row.source;
    std::vector<Setting> others;
    try {
        for (const Setting& setting : row.settings) {
            const UICKelto2::TableSetting* entry = tableSetting(setting.key);
            if (entry == nullptr) {
                others.push_back(setting);
                continue;
            }
            if (setting.bare) fail(source, row.line, "a setting is key=value: " + setting.key);
            if ((entry->kinds & UICKelto2::tableKindBit(n.node.kind)) == 0)
                fail(source, row.line, setting.key + " is " + kindsNoun(entry->kinds) + "'s setting");
            fill(source, row.line, *entry, setting.value, n, maxDeckMode);
        }
        valueButtonMode(source, row.line, n);
        for (const UICKelto2::TableSetting& s : UICKelto2::kTableSettings)
            if ((s.required & UICKelto2::tableKindBit(n.node.kind)) != 0 && settingOf(n, s.field) == nullptr &&
                textOf(n, s.field).empty())
                fail(source, row.line, kindsNoun(s.required) + " gives its " + s.word);
    } catch (Fault& fault) {
        fault.text += where;
        throw;
    }
    return others;
}

void takeRow(const TreeRow& row, RowNode& node) {
    node.node = row.head;
    node.name = row.name;
    node.source = row.source;
    node.line = row.line;
    node.where = row.where;
}

const UICKelto2::TableNodeSetting* settingOf(const RowNode& node, UICKelto2::TableField field) {
    for (const UICKelto2::TableNodeSetting& s : node.settings)
        if (s.field == field) return &s;
    return nullptr;
}

int32_t settingWhole(const RowNode& node, UICKelto2::TableField field, int32_t absent) {
    const UICKelto2::TableNodeSetting* s = settingOf(node, field);
    return s != nullptr ? s->whole : absent;
}

void checkDeckCards(const RowNode& deck, int32_t present, bool byValue) {
    const int32_t expected = settingWhole(deck, UICKelto2::TableField::kCards);
    if (byValue ? present > expected : present != expected)
        fail(*deck.source, deck.line,
             "deck " + deck.name + " has " + std::to_string(present) + " cards, " + std::to_string(expected) +
                 " expected" + deck.where);
}

UICKelto2::TableNodeSetting& settingFor(RowNode& node, UICKelto2::TableField field) {
    for (UICKelto2::TableNodeSetting& s : node.settings)
        if (s.field == field) return s;
    // Kept in the order of the fields, so a node's settings read the same however they were given.
    auto at = std::find_if(node.settings.begin(), node.settings.end(),
                           [field](const UICKelto2::TableNodeSetting& s) { return s.field > field; });
    return *node.settings.insert(at, {field, UICKelto2::TableModel::kNone, 0, 0.0f, 0.0f, nullptr});
}

std::string nodeRow(const RowNode& node, const std::string& stem, size_t firstAction, size_t actionCount,
                    size_t firstSetting) {
    return nodeRow(node.node, node.name, firstAction, actionCount,
                   "k" + stem + "NodeSettings + " + std::to_string(firstSetting), node.settings.size());
}

std::string settingRows(const RowNode& node) {
    std::string rows;
    for (const UICKelto2::TableNodeSetting& s : node.settings) {
        // A text's; a widget's name or a model's word is the family's to resolve.
        const bool texted = UICKelto2::kTableSettings[static_cast<size_t>(s.field)].form == UICKelto2::TableForm::kText;
        const std::string& text = textOf(node, s.field);
        rows += settingRow(s, texted && !text.empty() ? &text : nullptr);
    }
    return rows;
}

const std::string& textOf(const RowNode& node, UICKelto2::TableField field) {
    static const std::string none;
    const auto it = node.texts.find(field);
    return it != node.texts.end() ? it->second : none;
}

bool genericCall(const Source& source, int32_t line, UICKelto2::TableTrigger trigger, const ActionCall& call,
                 GenericCall& out) {
    using V = UICKelto2::TableVerb;
    // The verb, the names before its numbers (D a deck, T a target, L a list, M a model, P a
    // parameter) and its numbers (#).
    struct Form {
        V verb;
        const char* shape;
    };
    static const std::map<std::string, Form> forms = {
        {"selectCard", {V::kSelectCard, "D#"}},  {"setValue", {V::kSetValue, "M#"}},
        {"pushParam", {V::kPushParam, "#P##"}},  {"pushValue", {V::kPushValue, "M###"}},
        {"pushNull", {V::kPushNull, "#"}},       {"pop", {V::kPop, "#"}},
        {"scrollBack", {V::kScrollBack, "L"}},   {"scrollForward", {V::kScrollForward, "L"}},
        {"fader", {V::kFader, "######"}},        {"exitFader", {V::kExitFader, "DT######"}},
        {"noExitFader", {V::kNoExitFader, "D"}},
    };
    auto form = forms.find(call.verb);
    if (form == forms.end()) return false;
    const std::string shape = form->second.shape;
    if (call.args.size() != shape.size())
        fail(source, line, call.verb + " takes " + std::to_string(shape.size()) + " arguments");
    out = GenericCall{};
    out.action = {trigger, form->second.verb, UICKelto2::TableModel::kNone, 0, -1, -1, {},
                  nullptr, nullptr,           UICKelto2::TableModel::kNone, 0};
    size_t number = 0;
    for (size_t i = 0; i < shape.size(); ++i) {
        const std::string& arg = call.args[i];
        if (shape[i] != '#' && arg.empty()) fail(source, line, call.verb + " names its widget, model or parameter");
        switch (shape[i]) {
            case 'D':
                out.deck = arg;
                break;
            case 'T':
            case 'L':
                out.target = arg;
                break;
            case 'M':
                out.model = arg;
                break;
            case 'P':
                out.parameter = arg;
                ++number;  // its number, once resolved
                break;
            default:
                if (!isNumber(arg)) fail(source, line, call.verb + ": a number expected, not " + arg);
                out.action.args[number++] = std::strtof(arg.c_str(), nullptr);
                break;
        }
    }
    return true;
}

WordCall wordCall(const Source& source, int32_t line, const std::string& text) {
    WordCall call;
    const std::string s = trim(text);
    const size_t open = s.find('(');
    call.word = s.substr(0, open);
    if (open == std::string::npos) return call;
    if (s.back() != ')') fail(source, line, "a word's arguments end with ): " + s);
    call.word = trim(call.word);
    call.called = true;
    const std::string inner = trim(s.substr(open + 1, s.size() - open - 2));
    if (!inner.empty()) call.args = trimmedParts(inner, ',');
    return call;
}

namespace {

void addModel(const Source& source, int32_t line, const std::string& text, std::vector<RowModel>& out) {
    const WordCall call = wordCall(source, line, text);
    if (call.word.empty() || isNumber(call.word) || call.word.front() == '"') return;
    out.push_back({&source, line, call});
    for (const std::string& arg : call.args) addModel(source, line, arg, out);
}

bool isModelSetting(const std::string& key) {
    if (key == "model") return true;
    const UICKelto2::TableSetting* setting = tableSetting(key);
    return setting != nullptr && setting->form == UICKelto2::TableForm::kModel;
}

}  // namespace

std::vector<RowModel> rowModels(const std::vector<std::vector<const Source*>>& trees) {
    std::vector<RowModel> out;
    for (const std::vector<const Source*>& sources : trees)
        for (const TreeRow& row : treeRows(sources, UICKelto2::kOnAnyKind))
            for (const Setting& setting : row.settings)
                if (!setting.bare && isModelSetting(setting.key)) addModel(*row.source, row.line, setting.value, out);
    return out;
}

}  // namespace uitables
