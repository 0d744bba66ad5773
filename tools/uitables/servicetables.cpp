#include "servicetables.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "layouttemplates.h"
#include "lookcodes.h"
#include "paramcatalogue.h"
#include "tablewords.h"
#include "uickelto2/uikelto2srctables.h"

namespace uitables {

// A namespace of its own: the unity build compiles this file with the other tables' readers.
namespace service {

using UICKelto2::TableLookItem;
using UICKelto2::TableLookOp;

// ---------------------------------------------------------------------------------------------
// Bitmap getters

struct Getter {
    std::string name;  // "" for the empty getter
    UICKelto2::SrcTransparency transparency = UICKelto2::SrcTransparency::kWhite;
    int32_t width = 0;  // of the first widget of the tree that shows it
    int32_t height = 0;
};

struct Getters {
    std::vector<Getter> rows;
    std::map<std::string, int32_t> index;  // "NAME", "NAME red" and "none"
};

Getters readGetters(const Source& source) {
    Getters g;
    for (const Line& line : linesOf(source)) {
        const std::vector<std::string> w = wordsOf(line.text);
        Getter row;
        std::string key = "none";
        if (w.size() == 1 && w[0] == "none") {
            if (g.index.count(key)) fail(source, line.number, "the empty getter stands twice");
        } else {
            row.name = unquote(source, line.number, w[0]);
            if (w.size() > 2 || (w.size() == 2 && w[1] != "red" && w[1] != "opaque"))
                fail(source, line.number, "a getter is a quoted name and maybe \"red\" or \"opaque\"");
            key = row.name;
            if (w.size() == 2) {
                row.transparency = w[1] == "red" ? UICKelto2::SrcTransparency::kRed : UICKelto2::SrcTransparency::kNone;
                if (g.index.count(row.name)) key = row.name + " " + w[1];
            }
            if (g.index.count(key)) fail(source, line.number, "getter \"" + key + "\" stands twice");
        }
        g.index[key] = static_cast<int32_t>(g.rows.size());
        g.rows.push_back(row);
    }
    totalsOf(source).check("getters", g.rows.size(), "getters");
    return g;
}

// ---------------------------------------------------------------------------------------------
// Looks

// The order in which a state makes its settings.
int32_t rank(TableLookOp op) {
    switch (op) {
        case TableLookOp::kFrame:
            return 0;
        case TableLookOp::kFill:
            return 1;
        case TableLookOp::kFrameColour:
            return 2;
        case TableLookOp::kText:
            return 3;
        case TableLookOp::kCaption:
            return 4;
        case TableLookOp::kBackground:
            return 5;
        case TableLookOp::kIcon:
            return 6;
    }
    return 0;
}

// A text with the helper's literal is `literal`; a common look's placeholders take its
// aspect's literal and its state's bitmap.
using Item = LookItem;

struct State {
    int32_t state = 0;
    std::string common;  // the common look it takes, "" when written out
    std::vector<Item> items;
};

struct Aspect {
    std::string name;  // aspectOk: what it dresses
    int32_t line = 0;
    bool hasText = false;
    std::string text;
    std::vector<State> states;
};

class LookReader {
public:
    LookReader(const Source& source, const Getters& getters) : source_(source), getters_(getters) {
        rules_.frameKinds = 8;
        rules_.alphaWhenGiven = true;
        rules_.placed = true;
        rules_.modelIcon = false;
        rules_.modelText = true;
        rules_.bitmap = [this](int32_t line, const std::vector<std::string>& w, bool, size_t& next) {
            next = w.size() > 2 && w[2] == "red" ? 3 : 2;
            return getter(line, w, 1);
        };
    }

    std::vector<Aspect> read() {
        for (const auto& [name, total] : totalsOf(source_).values)
            fail(source_, total.second, "the looks' totals are the generator's, not the table's: " + name);
        std::vector<Aspect> aspects;
        readLookLines(
            source_, "look", "a state before any look",
            [&](const Line& line, const std::vector<std::string>& w) {
                const LookName name = lookHeader(source_, line.number, w);
                if (w.size() > 3) fail(source_, line.number, "look aspectName [\"TEXT\"]");
                if (name.number != 0)
                    fail(source_, line.number,
                         "a look is named for what it dresses (aspectOk); the generator numbers the helpers");
                if (!names_.emplace(name.word, aspects.size()).second)
                    fail(source_, line.number, "look " + name.word + " given twice");
                Aspect a;
                a.name = name.word;
                a.line = line.number;
                a.hasText = w.size() == 3;
                if (a.hasText) a.text = bytesOf(unquote(source_, line.number, w[2]));
                aspects.push_back(a);
            },
            [&](const Line& line, const std::vector<std::string>& w) {
                if (w[0] == "common")
                    commons_.read(source_, line, w, &rules_);
                else
                    readState(line, aspects.back());
            },
            "common");
        commons_.checkTaken();
        for (const Aspect& a : aspects) {
            if (a.states.empty()) fail(source_, a.line, "an aspect sets no state");
            // The helper makes a provider for its text; one that no state shows would be lost.
            const bool shown = std::any_of(a.states.begin(), a.states.end(), [](const State& s) {
                return std::any_of(s.items.begin(), s.items.end(), [](const Item& it) { return it.literal; });
            });
            if (a.hasText != shown)
                fail(source_, a.line, a.hasText ? "no state shows the text" : "a text without a literal");
        }
        return aspects;
    }

    // The looks by name, their indices in the file.
    const std::map<std::string, int32_t>& names() const { return names_; }
    size_t commons() const { return commons_.size(); }

private:
    // The items of a state written out, "ITEM; ITEM ...".
    std::vector<Item> items(const Line& line, const std::string& text) {
        std::vector<Item> out;
        for (const std::string& part : splitTop(text, ';')) {
            const std::string t = trim(part);
            if (t.empty()) fail(source_, line.number, "an empty item");
            out.push_back(readLookItem(source_, line.number, 0, wordsOf(t), rules_));
        }
        checkOrder(source_, line.number, out);
        return out;
    }

    // A state sets its items in the order of their kinds.
    static void checkOrder(const Source& source, int32_t line, const std::vector<Item>& items) {
        for (size_t i = 1; i < items.size(); ++i)
            if (rank(items[i].item.op) <= rank(items[i - 1].item.op))
                fail(source, line, "items in the order frame, fill, framecolour, text, caption, bg, icon");
    }

    void readState(const Line& line, Aspect& aspect) {
        const size_t colon = line.text.find(':');
        if (colon == std::string::npos) fail(source_, line.number, "a state line is \"S: look\"");
        State s;
        s.state = integer(source_, line.number, trim(line.text.substr(0, colon)));
        if (s.state < 0 || s.state > 6) fail(source_, line.number, "state 0 to 6");
        if (!aspect.states.empty() && aspect.states.back().state >= s.state)
            fail(source_, line.number, "states in increasing order");
        const bool derived = s.state == 1 || s.state == 3 || s.state == 5;
        if (derived && std::none_of(aspect.states.begin(), aspect.states.end(),
                                    [&](const State& b) { return b.state == s.state - 1; }))
            fail(source_, line.number, "state " + std::to_string(s.state) + " before its base state");
        const std::string rest = trim(line.text.substr(colon + 1));
        const std::vector<std::string> w = wordsOf(rest);
        if (const CommonLooks::Common* common = commons_.taken(source_, line.number, {s.state}, w)) {
            s.common = w[0];
            s.items =
                commons_.items(source_, line.number, 0, *common, w, rules_, aspect.hasText ? &aspect.text : nullptr);
            checkOrder(*common->source, common->line, s.items);
        } else {
            s.items = items(line, rest);
            for (const Item& it : s.items)
                if (it.literal && (!aspect.hasText || it.text != aspect.text))
                    fail(source_, line.number, "a helper has one literal, its aspect's text");
        }
        aspect.states.push_back(s);
    }

    // The getter named by the words from `at`: "NAME" [red], or none.
    int32_t getter(int32_t line, const std::vector<std::string>& w, size_t at) {
        std::string key = w[at] == "none" ? "none" : unquote(source_, line, w[at]);
        if (at + 1 < w.size() && w[at + 1] == "red") key += " red";
        auto it = getters_.index.find(key);
        if (it == getters_.index.end()) fail(source_, line, "unknown getter \"" + key + "\"");
        return it->second;
    }

    const Source& source_;
    const Getters& getters_;
    CommonLooks commons_;
    LookRules rules_;
    std::map<std::string, int32_t> names_;
};

// The looks' totals, for the generated tables: the common looks and helpers, the settings of each
// kind, frame kinds, fonts and the sets of states.
std::string lookTotals(size_t commons, const std::vector<Aspect>& aspects) {
    std::map<std::string, int32_t> counted;
    for (const Aspect& a : aspects) {
        std::string states;
        for (const State& s : a.states) {
            states += std::to_string(s.state);
            for (const Item& it : s.items) {
                static const char* const names[] = {"frame", "fill", "framecolour", "bitmap",
                                                    "icon",  "text", "caption"};
                ++counted[names[static_cast<int32_t>(it.item.op)]];
                if (it.item.op == TableLookOp::kFrame) ++counted["frame-" + std::to_string(it.item.value)];
                if (it.item.op == TableLookOp::kText || it.item.op == TableLookOp::kCaption)
                    ++counted["font-" + std::to_string(it.item.value)];
            }
        }
        ++counted["states-" + states];
    }
    std::string out = "// The looks: common=" + std::to_string(commons) + " aspects=" + std::to_string(aspects.size());
    size_t width = out.size();
    for (const auto& [name, total] : counted) {
        const std::string word = " " + name + "=" + std::to_string(total);
        if (width + word.size() > 110) {
            out += "\n//";
            width = 2;
        }
        out += word;
        width += word.size();
    }
    return out + "\n";
}

// ---------------------------------------------------------------------------------------------
// The widget tree

using UICKelto2::TableModel;
using UICKelto2::TableVerb;

// The service screens' own words for the models, each a model of the shared rows.
const std::map<std::string, TableModel>& modelWords() {
    static const std::map<std::string, TableModel> words = {
        {"none", TableModel::kNone},
        {"subMode", TableModel::kSubModeModel},
        {"activeSubMode", TableModel::kActiveSubMode},
        {"debugVisible", TableModel::kDebugVisible},
        {"subsystem", TableModel::kSubsystem},  // subsystem("NAME")
        {"param", TableModel::kParameter},      // param(N)
        {"ptOk", TableModel::kPtOk},
        {"ptCancel", TableModel::kPtCancel},
        {"deck", TableModel::kDeckModel},   // deck(name)
        {"own", TableModel::kWidgetValue},  // the widget's own model, in setValue and pushValue
        {"startStop", TableModel::kStartStop},
        {"testState", TableModel::kTestState},
        {"scriptRunner", TableModel::kScriptRunner},
        {"hoop", TableModel::kSetupHoop},
        {"hoopSelected", TableModel::kHoopSelected},
        {"footPosition", TableModel::kFootPosition},
        {"footKickBack", TableModel::kFootKickBack},
        {"keyState", TableModel::kKeyState},  // keyState(N)
        {"traceLog", TableModel::kTraceLog},
        {"fileList", TableModel::kFileList},  // fileList("ARCHIVE")
        {"serviceScripts", TableModel::kServiceScripts},
        {"selectedScript", TableModel::kSelectedScript},
        {"scriptStartStop", TableModel::kScriptStartStop},
        {"startStep", TableModel::kStartStep},
        {"dqpDirection", TableModel::kDqpDirection},  // dqpDirection(N)
        {"observables", TableModel::kObservables},    // observables("NAME")
        {"catalogue", TableModel::kBrowsingCatalog},
        {"hoopXSensor", TableModel::kHoopXSensor},
        {"hoopYSensor", TableModel::kHoopYSensor},
        {"ttaCalibration", TableModel::kTtaCalibration},
        {"widget", TableModel::kWidgetValue},  // widget(NAME): a bar graph's own model, in text and times
        {"text", TableModel::kNumericText},    // text(M, "FORMAT", RESOLUTION)
        {"times", TableModel::kMultiplied},    // times(M, FACTOR)
    };
    return words;
}

// The service screens' own verbs besides the generic ones (genericCall), with the arguments in
// order (d a deck or list, m a model, n a number, p a parameter by name, o one or none, s a
// quoted text).
struct VerbWord {
    TableVerb verb;
    const char* shape;
};

const std::map<std::string, VerbWord>& verbWords() {
    static const std::map<std::string, VerbWord> words = {
        {"srcMode", {TableVerb::kSrcMode, "n"}},
        {"execute", {TableVerb::kExecute, "s"}},
        {"ptOk", {TableVerb::kPtOk, ""}},
        {"ptCancel", {TableVerb::kPtCancel, ""}},
        {"changeParam", {TableVerb::kChangeParam, "pn"}},
        {"editParam", {TableVerb::kEditParam, "pn"}},
        {"applyAndSave", {TableVerb::kApplyAndSave, ""}},
        {"clearSettings", {TableVerb::kClearSettings, ""}},
        {"calibrateTouch", {TableVerb::kCalibrateTouch, ""}},
        {"fillDealerData", {TableVerb::kFillDealerData, "s"}},
        {"snapshot", {TableVerb::kSnapshot, ""}},
        {"writeSnapshot", {TableVerb::kWriteSnapshot, ""}},
        {"playSound", {TableVerb::kPlaySound, "n"}},
        {"srcCommand", {TableVerb::kSrcCommand, "n"}},
        {"resetToFactory", {TableVerb::kResetToFactory, "n"}},
        {"recordService", {TableVerb::kRecordService, ""}},
        {"increment", {TableVerb::kIncrement, "pnon"}},
    };
    return words;
}

struct Action {
    UICKelto2::TableAction action{};
    std::string deck;
    std::string modelDeck;
    std::string text;
    int32_t line = 0;
};

struct Node : RowNode {
    int32_t aspect = -1;  // its look's index in the looks file
    std::string modelDeck;
    std::vector<Action> actions;
    int32_t children = 0;
};

// A model with a text or made of others, an entry of kSrcModelExprs.
struct Expr {
    UICKelto2::TableModelExpr expr{};
    std::string text;
};

class TreeReader {
public:
    TreeReader(const Source& source, const std::map<std::string, int32_t>& looks, const ParamCatalogue& params)
        : source_(source), looks_(looks), params_(params) {}

    std::vector<Node> read() {
        std::vector<Node> nodes;
        const std::vector<TreeRow> rows = treeRows({&source_}, UICKelto2::kOnAnyKind & ~UICKelto2::kOnHtml);
        for (const TreeRow& row : rows) {
            Node node;
            try {
                node = readNode(row);
            } catch (Fault& fault) {
                fault.text += row.where;
                throw;
            }
            node.node.parent = static_cast<int16_t>(row.parent);
            node.children = row.children;
            if (!node.name.empty() && !names_.emplace(node.name, nodes.size()).second)
                fail(source_, row.line, "widget " + node.name + " named twice" + row.where);
            kinds_.push_back(node.node.kind);
            nodes.push_back(node);
        }
        checkTreeTotals(source_, rows);
        for (size_t i = 0; i < nodes.size(); ++i) {
            Node& n = nodes[i];
            if (n.node.kind == UICKelto2::TableWidgetKind::kCardDeck) checkDeckCards(n, n.children);
            if (!n.modelDeck.empty()) {
                n.node.modelArg = deckIndex(nodes, n.modelDeck, n.line);
                if (n.node.modelArg >= static_cast<int32_t>(i))
                    fail(source_, n.line, "takes the model of a deck made later: " + n.modelDeck);
            }
            for (Action& a : n.actions) {
                if (!a.deck.empty()) {
                    const bool scroll = a.action.verb != TableVerb::kSelectCard;
                    const int32_t deck = deckIndex(nodes, a.deck, a.line, scroll);
                    (scroll ? a.action.target : a.action.deck) = static_cast<int16_t>(deck);
                    if (a.action.verb == TableVerb::kSelectCard &&
                        (a.action.args[0] < 0 || a.action.args[0] >= settingWhole(nodes[static_cast<size_t>(deck)],
                                                                                  UICKelto2::TableField::kCards)))
                        fail(source_, a.line,
                             a.deck + " has no card " + std::to_string(static_cast<int>(a.action.args[0])));
                }
                if (!a.modelDeck.empty()) a.action.modelArg = deckIndex(nodes, a.modelDeck, a.line);
                // The widget's own model: a deck's or a bar graph's.
                if (a.action.model == TableModel::kWidgetValue) {
                    if (n.node.kind != UICKelto2::TableWidgetKind::kCardDeck &&
                        n.node.kind != UICKelto2::TableWidgetKind::kBarGraph)
                        fail(source_, a.line, "own is a deck's or a bar graph's model");
                    a.action.modelArg = static_cast<int32_t>(i);
                }
            }
        }
        return nodes;
    }

    std::vector<Expr> exprs;

private:
    // A card deck's index; a list's too where lists are allowed (scrolling).
    int32_t deckIndex(const std::vector<Node>& nodes, const std::string& name, int32_t line, bool lists = false) {
        auto it = names_.find(name);
        if (it == names_.end()) fail(source_, line, "unknown widget " + name);
        const UICKelto2::TableWidgetKind kind = nodes[it->second].node.kind;
        if (kind != UICKelto2::TableWidgetKind::kCardDeck && !(lists && kind == UICKelto2::TableWidgetKind::kList))
            fail(source_, line, name + (lists ? " is neither a card deck nor a list" : " is not a card deck"));
        return static_cast<int32_t>(it->second);
    }

    // An entry of the expressions, its index.
    int16_t push(const Expr& e) {
        exprs.push_back(e);
        return static_cast<int16_t>(exprs.size() - 1);
    }

    // The sub-model of text or times: widget(NAME), a bar graph made before, or times(...).
    int16_t sub(int32_t line, const std::string& word) {
        const WordCall call = wordCall(source_, line, word);
        if (call.word == "times") {
            int32_t arg = 0;
            bool texted = false;
            std::string deck;
            model(line, word, arg, texted, deck);
            return static_cast<int16_t>(arg);
        }
        if (call.word != "widget" || call.args.size() != 1)
            fail(source_, line, "widget(NAME) or times(...), not " + word);
        auto it = names_.find(call.args[0]);
        if (it == names_.end()) fail(source_, line, "no widget " + call.args[0] + " before this one");
        if (kinds_[it->second] != UICKelto2::TableWidgetKind::kBarGraph)
            fail(source_, line, call.args[0] + " is not a bar graph");
        Expr leaf;
        leaf.expr = {
            TableModel::kWidgetValue, static_cast<int32_t>(it->second), -1, -1, {0, 0}, nullptr, nullptr, nullptr};
        return push(leaf);
    }

    // none, a named model, subsystem("NAME"), fileList("ARCHIVE"), observables("NAME"),
    // param(NAME), keyState(N), dqpDirection(N), deck(name), text(M, "FORMAT", RESOLUTION) or
    // times(M, FACTOR).
    TableModel model(int32_t line, const std::string& word, int32_t& arg, bool& texted, std::string& deck) {
        const WordCall call = wordCall(source_, line, word);
        const std::string& head = call.word;
        std::string inner;  // the arguments as written
        for (const std::string& a : call.args) inner += (inner.empty() ? "" : ", ") + a;
        auto found = modelWords().find(head);
        if (found == modelWords().end()) fail(source_, line, "unknown model " + word);
        const TableModel id = found->second;
        texted = false;
        if (id == TableModel::kNumericText || id == TableModel::kMultiplied) {
            const size_t count = id == TableModel::kNumericText ? 3 : 2;
            if (call.args.size() != count) fail(source_, line, head + " takes " + std::to_string(count) + " arguments");
            Expr e;
            e.expr = {id, 0, sub(line, call.args[0]), -1, {0, 0}, nullptr, nullptr, nullptr};
            if (id == TableModel::kNumericText) {
                e.text = bytesOf(unquote(source_, line, call.args[1]));
                e.expr.numbers[0] = decimal(source_, line, call.args[2]);
            } else {
                e.expr.numbers[0] = decimal(source_, line, call.args[1]);
            }
            e.expr.arg = static_cast<int32_t>(exprs.size());
            arg = push(e);
            texted = true;
        } else if (head == "widget") {
            fail(source_, line, "widget(NAME) stands inside text or times");
        } else if (id == TableModel::kParameter) {
            arg = params_.number(source_, line, inner);
        } else if (id == TableModel::kKeyState || id == TableModel::kDqpDirection) {
            arg = integer(source_, line, inner);
        } else if (id == TableModel::kSubsystem || id == TableModel::kFileList || id == TableModel::kObservables) {
            Expr e;
            e.expr = {id, static_cast<int32_t>(exprs.size()), -1, -1, {0, 0}, nullptr, nullptr, nullptr};
            e.text = unquote(source_, line, inner);
            arg = static_cast<int32_t>(exprs.size());
            exprs.push_back(e);
            texted = true;
        } else if (id == TableModel::kDeckModel) {
            if (inner.empty()) fail(source_, line, "deck(name) names the deck");
            deck = inner;
        } else if (!inner.empty()) {
            fail(source_, line, "this model takes no argument");
        }
        return id;
    }

    void readActions(Node& node, int32_t line, UICKelto2::TableTrigger trigger, const std::string& list) {
        for (const ActionCall& call : actionCalls(source_, line, list)) {
            const std::string& verb = call.verb;
            const std::vector<std::string>& args = call.args;
            if (GenericCall g; genericCall(source_, line, trigger, call, g)) {
                if (g.action.verb == TableVerb::kExitFader || g.action.verb == TableVerb::kNoExitFader)
                    fail(source_, line, verb + " is no action of the service screens");
                Action a;
                a.line = line;
                a.action = g.action;
                a.deck = g.deck.empty() ? g.target : g.deck;  // a card's deck or a scroll button's list
                if (!g.model.empty()) {
                    bool texted = false;
                    a.action.model = model(line, g.model, a.action.modelArg, texted, a.modelDeck);
                    if (texted) fail(source_, line, verb + ": a model of the tree's own, not " + g.model);
                }
                if (!g.parameter.empty())
                    a.action.args[1] = static_cast<float>(params_.number(source_, line, g.parameter));
                node.actions.push_back(a);
                continue;
            }
            auto found = verbWords().find(verb);
            if (found == verbWords().end()) fail(source_, line, "unknown action " + verb);
            Action a;
            a.line = line;
            a.action = {
                trigger, found->second.verb, TableModel::kNone, 0, -1, -1, {}, nullptr, nullptr, TableModel::kNone, 0};
            const std::string kinds = found->second.shape;
            if (args.size() != kinds.size())
                fail(source_, line, verb + " takes " + std::to_string(kinds.size()) + " arguments");
            std::vector<float> numbers;
            for (size_t i = 0; i < kinds.size(); ++i) {
                const std::string& arg = args[i];
                if (kinds[i] == 'd') {
                    a.deck = arg;
                } else if (kinds[i] == 'm') {
                    bool texted = false;
                    a.action.model = model(line, arg, a.action.modelArg, texted, a.modelDeck);
                    if (texted) fail(source_, line, verb + ": a model of the tree's own, not " + arg);
                } else if (kinds[i] == 's') {
                    a.text = bytesOf(unquote(source_, line, arg));
                } else if (kinds[i] == 'p' || kinds[i] == 'o') {
                    numbers.push_back(static_cast<float>(kinds[i] == 'o' ? params_.numberOrNone(source_, line, arg)
                                                                         : params_.number(source_, line, arg)));
                } else {
                    if (!isNumber(arg)) fail(source_, line, verb + ": a number expected, not " + arg);
                    numbers.push_back(std::strtof(arg.c_str(), nullptr));
                }
            }
            for (size_t i = 0; i < numbers.size(); ++i) a.action.args[i] = numbers[i];
            node.actions.push_back(a);
        }
    }

    Node readNode(const TreeRow& row) {
        Node n;
        takeRow(row, n);
        UICKelto2::TableNode& d = n.node;
        for (const Setting& setting : readTableSettings(row, n, 1)) {
            if (setting.bare) fail(source_, row.line, "a setting is key=value: " + setting.key);
            const std::string& key = setting.key;
            const std::string& value = setting.value;
            if (key == "model") {
                bool texted = false;
                d.model = model(row.line, value, d.modelArg, texted, n.modelDeck);
                if (d.model == TableModel::kWidgetValue) d.model = TableModel::kNone;  // the widget's own
            } else if (key == "look") {
                n.aspect = namedLook(value, looks_);
                if (n.aspect < 0) fail(source_, row.line, "unknown look " + value);
            } else if (UICKelto2::TableTrigger trigger{}; tableTrigger(key, "click show hide press release", trigger)) {
                readActions(n, row.line, trigger, value);
            } else {
                fail(source_, row.line, "unknown setting " + key);
            }
        }
        if (const std::string& word = textOf(n, UICKelto2::TableField::kEnable); !word.empty()) {
            bool texted = false;
            std::string deck;
            UICKelto2::TableNodeSetting& enable = settingFor(n, UICKelto2::TableField::kEnable);
            enable.model = model(row.line, word, enable.whole, texted, deck);
            if (texted || !deck.empty()) fail(source_, row.line, "enable: a model of the tree's own, not " + word);
        }
        if (!textOf(n, UICKelto2::TableField::kBack).empty() || !textOf(n, UICKelto2::TableField::kForward).empty())
            fail(source_, row.line, "the service tree binds no scroll items");
        if (n.aspect < 0) fail(source_, row.line, "a widget names its look");
        // A bar graph without a model shows a value model of its own.
        if (d.kind == UICKelto2::TableWidgetKind::kBarGraph && d.model == TableModel::kNone)
            d.model = TableModel::kOwnValue;
        return n;
    }

    const Source& source_;
    const std::map<std::string, int32_t>& looks_;
    const ParamCatalogue& params_;
    std::map<std::string, size_t> names_;
    std::vector<UICKelto2::TableWidgetKind> kinds_;  // of the widgets read so far
};

// The helpers in builder order, helper n the n-th distinct look the widgets take: each node's
// look becomes its helper's number - 1. A look that dresses no widget is a fault at its block.
std::vector<Aspect> numberHelpers(const Source& looks, const std::vector<Aspect>& given, std::vector<Node>& nodes) {
    std::vector<int32_t> number(given.size(), 0);
    std::vector<Aspect> helpers;
    for (Node& n : nodes) {
        int32_t& k = number[static_cast<size_t>(n.aspect)];
        if (k == 0) {
            helpers.push_back(given[static_cast<size_t>(n.aspect)]);
            k = static_cast<int32_t>(helpers.size());
        }
        n.node.look = static_cast<int16_t>(k - 1);
    }
    for (size_t i = 0; i < given.size(); ++i)
        if (number[i] == 0) fail(looks, given[i].line, "look " + given[i].name + " dresses no widget");
    return helpers;
}

// ---------------------------------------------------------------------------------------------
// Writing

std::string literal(const std::string& s) { return s.empty() ? "nullptr" : cString(s); }

std::string write(const Getters& getters, const std::vector<Aspect>& aspects, const std::vector<Node>& nodes,
                  const std::vector<Expr>& exprs, const std::string& totals) {
    static const char* const transparencies[] = {"kWhite", "kRed", "kNone"};
    std::ostringstream t;
    t << "// Generated by tools/uitables from data/ui: do not edit.\n"
         "#include \"uickelto2/uikelto2srclook.h\"\n#include \"uickelto2/uikelto2srctables.h\"\n\n"
         "namespace UICKelto2 {\n\n"
      << totals << "\n";
    t << "const SrcBitmapRow kSrcBitmaps[] = {\n";
    for (const Getter& g : getters.rows)
        t << "    {" << literal(g.name) << ", SrcTransparency::" << transparencies[static_cast<int32_t>(g.transparency)]
          << "},\n";
    t << "};\nconst uint16_t kSrcBitmapCount = " << getters.rows.size() << ";\n\n";

    t << "const TableLookItem kSrcLookItems[] = {\n";
    std::ostringstream rows;
    std::ostringstream lookRows;
    size_t first = 0;
    for (const Aspect& a : aspects) {
        size_t count = 0;
        std::string looks;
        for (const State& s : a.states) {
            if (!s.common.empty()) {
                if (!looks.empty()) looks += ' ';
                looks += std::to_string(s.state);
                looks += ':';
                looks += s.common;
            }
            for (const Item& i : s.items) {
                t << lookItemRow(s.state, i.item, i.literal ? &a.text : nullptr);
                ++count;
            }
        }
        rows << "    {" << first << ", " << count << ", " << (a.hasText ? cString(a.text) : "nullptr") << ", "
             << cString(looks) << ", " << cString(a.name) << "},  // aspect" << (&a - aspects.data()) + 1 << "\n";
        lookRows << "    {\"\", " << first << ", " << count << ", \"\", 0},\n";
        first += count;
    }
    t << "};\nconst SrcAspectRow kSrcAspects[] = {\n"
      << rows.str() << "};\nconst TableLookRow kSrcLookRows[] = {\n"
      << lookRows.str() << "};\nconst uint16_t kSrcAspectCount = " << aspects.size() << ";\n\n";

    // One record more than the expressions, so that the array is never empty.
    t << "const TableModelExpr kSrcModelExprs[] = {\n";
    for (const Expr& e : exprs) t << exprRow(e.expr, e.text.empty() ? nullptr : &e.text, nullptr, nullptr);
    t << "    {TableModel::kNone, 0, -1, -1, {}, nullptr, nullptr, nullptr},\n};\n"
      << "const uint16_t kSrcModelExprCount = " << exprs.size() << ";\n\n";

    t << treeArrays("Src", nodes, [](const Action& a) { return actionRow(a.action, a.text); });
    t << "const TableSet kSrcTables = {nullptr,     nullptr,        0,          kSrcLookItems,\n"
         "                                 kSrcLookRows, kSrcAspectCount, kSrcNodes, kSrcNodeCount,\n"
         "                                 kSrcActions,  kSrcActionCount, serviceBitmap};\n\n"
         "}  // namespace UICKelto2\n";
    return t.str();
}

// The first widget of the tree that shows a getter's bitmap sizes its picture.
void sizePictures(Getters& getters, const std::vector<Aspect>& aspects, const std::vector<Node>& nodes) {
    for (const Node& n : nodes)
        for (const State& s : aspects[static_cast<size_t>(n.node.look)].states)
            for (const Item& i : s.items) {
                if (i.item.op != TableLookOp::kBackground && i.item.op != TableLookOp::kIcon) continue;
                Getter& g = getters.rows[static_cast<size_t>(i.item.value)];
                if (g.width > 0) continue;
                g.width = std::max(24, n.node.width * 2 / 3);
                g.height = std::max(24, n.node.height * 2 / 3);
            }
}

// Plain pictures with the name's glyph for the bitmaps the manifest does not draw; none white, and
// those a getter keys red drawn on red.
std::string pictureRows(const Getters& getters, const Source& manifest) {
    std::set<std::string> drawn;
    std::istringstream in(manifest.text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') drawn.insert(line.substr(0, line.find(',')));
    std::string out = "# Generated by tools/uitables from data/ui/bitmaps-service.txt: do not edit.\n";
    // A picture whose getter keys red is drawn on red, so that its ground is keyed out.
    std::set<std::string> onRed;
    for (const Getter& g : getters.rows)
        if (g.transparency == UICKelto2::SrcTransparency::kRed) onRed.insert(g.name);
    for (const Getter& g : getters.rows) {
        if (g.name.empty() || !drawn.insert(g.name).second) continue;
        const int32_t width = g.width > 0 ? g.width : 64;
        const int32_t height = g.height > 0 ? g.height : 64;
        std::string glyph = g.name;
        for (const char* stem : {"SRC_", "AS"})
            if (glyph.compare(0, std::string(stem).size(), stem) == 0 && glyph.size() > std::string(stem).size())
                glyph = glyph.substr(std::string(stem).size());
        if (glyph.size() > 8) glyph = glyph.substr(0, 8);
        out += g.name + "," + std::to_string(width) + "," + std::to_string(height) + ",icon,2C4C7C E8E0A0 405468,|" +
               glyph + ",graphics" + (onRed.count(g.name) ? ",FF0000" : "") + "\n";
    }
    return out;
}

// The test cards' scripts: a card whose value button works the start/stop or start/step model,
// whose action sets one of them or sends a service command has its test run by the script
// runner, which loads the member named after the card's sub-mode.
bool commandsTheTest(const Node& n) {
    const auto testModel = [](TableModel m) { return m == TableModel::kStartStop || m == TableModel::kStartStep; };
    if (n.node.kind == UICKelto2::TableWidgetKind::kValueButton && testModel(n.node.model)) return true;
    return std::any_of(n.actions.begin(), n.actions.end(), [&](const Action& a) {
        return a.action.verb == TableVerb::kSrcCommand ||
               (a.action.verb == TableVerb::kSetValue && testModel(a.action.model));
    });
}

void checkScripts(const Source& tree, const std::vector<Node>& nodes, const ServiceInputs& in) {
    if (in.subModeName == nullptr) return;
    const std::set<std::string> members(in.scripts.begin(), in.scripts.end());
    // The deck whose card follows the sub-mode.
    const auto isTestDeck = [&](int32_t i) {
        const RowNode& n = nodes[static_cast<size_t>(i)];
        return n.node.kind == UICKelto2::TableWidgetKind::kCardDeck && n.node.model == TableModel::kSubModeModel &&
               settingWhole(n, UICKelto2::TableField::kDeckMode) == 1;
    };
    for (const Node& n : nodes) {
        if (!commandsTheTest(n)) continue;
        const Node* card = &n;
        while (card->node.parent >= 0 && !isTestDeck(card->node.parent))
            card = &nodes[static_cast<size_t>(card->node.parent)];
        if (card->node.parent < 0) continue;
        const int32_t value = settingWhole(*card, UICKelto2::TableField::kValue);
        const std::string name = in.subModeName(value);
        if (name.empty()) fail(tree, card->line, "card value " + std::to_string(value) + " is no sub-mode");
        if (!members.count(name + ".xml"))
            fail(tree, n.line,
                 "the test of sub-mode " + name + " is started here, but " + in.scriptFolder + " holds no " + name +
                     ".xml");
    }
}

}  // namespace service

bool generateService(const ServiceInputs& inputs, ServiceOutputs& outputs, std::string& error) {
    try {
        service::Getters getters = service::readGetters(inputs.bitmaps);
        service::LookReader looks(inputs.looks, getters);
        const std::vector<service::Aspect> given = looks.read();
        const ParamCatalogue params(inputs.catalogue);
        service::TreeReader tree(inputs.tree, looks.names(), params);
        std::vector<service::Node> nodes = tree.read();
        const std::vector<service::Aspect> aspects = service::numberHelpers(inputs.looks, given, nodes);
        service::checkScripts(inputs.tree, nodes, inputs);
        outputs.tables =
            service::write(getters, aspects, nodes, tree.exprs, service::lookTotals(looks.commons(), aspects));
        service::sizePictures(getters, aspects, nodes);
        outputs.pictures = service::pictureRows(getters, inputs.pictures);
        return true;
    } catch (const Fault& fault) {
        error = fault.text;
        return false;
    }
}

}  // namespace uitables
