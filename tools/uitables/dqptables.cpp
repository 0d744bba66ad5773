#include "dqptables.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "layouttemplates.h"
#include "lookcodes.h"
#include "paramcatalogue.h"
#include "tablewords.h"
#include "uickelto2/uikelto2dqptables.h"

namespace uitables {

namespace {

using UICKelto2::TableLookOp;

// ---------------------------------------------------------------------------------------------
// Bitmaps: a quoted name a line, maybe "opaque".

struct Bitmap : BitmapLine {
    int32_t width = 0;  // of the first widget whose look shows it
    int32_t height = 0;
    bool asIcon = false;
};

// Its own list may give pictures; the sewing screens' list is read for its names only.
std::vector<Bitmap> readBitmaps(const Source& source, std::map<std::string, int32_t>& index, bool counted) {
    std::vector<Bitmap> bitmaps;
    BitmapRules rules;
    rules.pictures = true;
    rules.spelled = false;
    rules.counted = counted;
    for (const BitmapLine& line : bitmapLines(source, rules, index)) bitmaps.push_back({line});
    return bitmaps;
}

// ---------------------------------------------------------------------------------------------
// Looks: "look NAME", then "S[, S ...]: ITEM; ITEM ..." lines in the order the look sets them.

using Item = LookItem;

struct Look {
    std::string name;
    int32_t line = 0;
    std::vector<int32_t> states;  // in the order first set
    std::vector<Item> items;
};

class LookReader {
public:
    LookReader(const Source& source, const std::map<std::string, int32_t>& bitmaps)
        : source_(source), bitmaps_(bitmaps) {
        rules_.bitmap = [this](int32_t line, const std::vector<std::string>& w, bool, size_t&) {
            const std::string name = unquote(source_, line, w[1]);
            auto found = bitmaps_.find(name);
            if (found == bitmaps_.end()) fail(source_, line, "unknown bitmap \"" + name + "\"");
            return found->second;
        };
    }

    std::vector<Look> read() {
        const std::vector<Look> looks = readNamedLooks<Look>(
            source_,
            [&](const Line& line, const std::vector<std::string>& w, const LookName&) {
                if (w.size() != 2) fail(source_, line.number, "look NAME");
                return Look{w[1], line.number, {}, {}};
            },
            [&](const Line& line, const std::vector<std::string>&, std::vector<Look>& opened) {
                readState(line, opened.back());
            },
            commons_, &rules_);
        commons_.checkTaken();
        totalsOf(source_).check("looks", looks.size(), "looks");
        return looks;
    }

private:
    void readState(const Line& line, Look& look) {
        const size_t colon = line.text.find(':');
        if (colon == std::string::npos) fail(source_, line.number, "a state line is \"state: items\"");
        for (const std::string& s : splitTop(line.text.substr(0, colon), ',')) {
            const int32_t state = integer(source_, line.number, trim(s));
            if (state < 0 || state > 6 || state == 5) fail(source_, line.number, "state 0 to 6, never 5");
            if (std::find(look.states.begin(), look.states.end(), state) != look.states.end())
                fail(source_, line.number, "a state's items are on one line");
            if (!look.states.empty() && look.states.back() > state)
                fail(source_, line.number, "states are set in increasing order");
            const int32_t base = state == 1 ? 0 : state == 3 ? 2 : -1;
            if (base >= 0 && std::find(look.states.begin(), look.states.end(), base) == look.states.end())
                fail(source_, line.number, "state " + std::to_string(state) + " before its base state");
            look.states.push_back(state);
            bool framed = false;
            for (const Item& it : stateItems(line, state, colon)) {
                if (it.item.op == TableLookOp::kFrame) {
                    if (base >= 0) fail(source_, line.number, "a derived state gets no frame kind");
                    if (framed) fail(source_, line.number, "one frame kind a state");
                    framed = true;
                }
                look.items.push_back(it);
            }
            // Every state but the derived ones starts with its frame kind.
            if (base < 0) {
                auto first = std::find_if(look.items.begin(), look.items.end(),
                                          [state](const Item& i) { return i.item.state == state; });
                if (first == look.items.end() || first->item.op != TableLookOp::kFrame)
                    fail(source_, line.number, "state " + std::to_string(state) + " begins with its frame kind");
            }
        }
    }

    // The items of one of a line's states: those of the common look it takes, or those written out.
    std::vector<Item> stateItems(const Line& line, int32_t state, size_t colon) {
        const std::vector<std::string> words = wordsOf(trim(line.text.substr(colon + 1)));
        if (const CommonLooks::Common* common = commons_.taken(source_, line.number, {state}, words))
            return commons_.items(source_, line.number, state, *common, words, rules_, nullptr);
        std::vector<Item> items;
        for (const std::string& part : splitTop(line.text.substr(colon + 1), ';')) {
            const std::string t = trim(part);
            if (t.empty()) fail(source_, line.number, "an empty item");
            items.push_back(readLookItem(source_, line.number, state, wordsOf(t), rules_));
        }
        return items;
    }

    const Source& source_;
    const std::map<std::string, int32_t>& bitmaps_;
    CommonLooks commons_;
    LookRules rules_;
};

// ---------------------------------------------------------------------------------------------
// The widget tree: "KIND NAME X Y WIDTH HEIGHT key=value ...", children indented two blanks
// below their parent, in the first file; the layout templates of every file (layouttemplates.h)
// write the blocks it repeats and one card a file.

using UICKelto2::TableModel;
using UICKelto2::TableVerb;

// The screen's own words for the models, each a model of the shared rows.
const std::map<std::string, TableModel>& modelWords() {
    static const std::map<std::string, TableModel> words = {
        {"app", TableModel::kAppValue},
        {"tutorial", TableModel::kTutorialIsActive},
        {"category", TableModel::kStitchCategory},
        {"background", TableModel::kBackgroundImage},
        {"fader", TableModel::kOwnFader},
        {"subMode", TableModel::kSubModeModel},
        {"selectionType", TableModel::kPatternSelectionType},
        {"stitchWidth", TableModel::kStitchWidth},
        {"stitchLength", TableModel::kStitchLength},
        {"catalogue", TableModel::kBrowsingCatalog},
        {"allSelected", TableModel::kAllPatternsSelected},
        {"combination", TableModel::kSnapshotCombination},
        {"currentPattern", TableModel::kCurrentPattern},
        {"realFoot", TableModel::kRealFoot},
        {"plateAlerted", TableModel::kStitchPlateAlerted},
        {"darning", TableModel::kIsDarningStitch},
        {"attributesChanged", TableModel::kSewAttributesChanged},
        {"hasPatternNumber", TableModel::kHasPatternNumber},
        {"punchTool", TableModel::kPunchTool},
        {"debugVisible", TableModel::kDebugVisible},
        {"param", TableModel::kParameter},                // param(P)
        {"deck", TableModel::kDeckModel},                 // deck(W)
        {"pageText", TableModel::kPageText},              // pageText(W)
        {"scroll", TableModel::kScrollModel},             // scroll(W)
        {"paramBitmap", TableModel::kParamToBitmap},      // paramBitmap(P, T, T)
        {"percentage", TableModel::kModifiedPercentage},  // percentage(P)
        {"vector", TableModel::kVectorParam},             // vector(P, P[, T, T, T])
        {"selected", TableModel::kActiveFlag},            // selected(M)
        {"valueState", TableModel::kValueState},          // valueState(M, M)
        {"multiSelected", TableModel::kAnyOf},            // multiSelected(M[, M])
        {"multiplied", TableModel::kMultiplied},          // multiplied(M, N)
        {"numeric", TableModel::kNumericText},            // numeric(M, T, N)
        {"observables", TableModel::kObservables},        // observables(T)
    };
    return words;
}

// The screen's own verbs besides the generic ones (genericCall), with the shared rows' spellings.
const std::map<std::string, TableVerb>& verbWords() {
    static const std::map<std::string, TableVerb> words = {
        {"changeMode", TableVerb::kChangeMode},
        {"saveSettings", TableVerb::kSaveSettings},
    };
    return words;
}

// A model as a row or an action takes it: the model, its argument, and the widget's name that
// deck, pageText and scroll name (its node index, resolved later).
struct ModelRef {
    TableModel model = TableModel::kNone;
    int32_t arg = 0;
    std::string widget;
    bool expression = false;  // arg is the index of an expression of its own
};

// A model of models, or with texts: an entry of kDqpModelExprs.
struct Expr {
    UICKelto2::TableModelExpr expr{};
    std::optional<std::string> texts[3];
    std::string widget;  // a leaf's widget, resolved later
};

struct Action {
    UICKelto2::TableAction action{};
    std::string deck;  // names, resolved later
    std::string target;
    std::string modelWidget;
};

struct Node : RowNode {
    std::string modelWidget;
    std::string enableWidget;
    std::vector<Action> actions;
};

class LayoutReader {
public:
    LayoutReader(const std::vector<Source>& sources, const std::map<std::string, int32_t>& looks,
                 const ParamCatalogue& params)
        : sources_(sources), looks_(looks), params_(params) {}

    void read() {
        std::vector<const Source*> sources;
        for (const Source& source : sources_) sources.push_back(&source);
        for (const TreeRow& row : treeRows(sources, UICKelto2::kOnAnyKind)) {
            Node n;
            try {
                n = node(row);
            } catch (Fault& fault) {
                fault.text += row.where;
                throw;
            }
            n.node.parent = static_cast<int16_t>(row.parent);
            nodes.push_back(n);
        }
        resolve();
    }

    std::vector<Node> nodes;
    std::vector<Expr> exprs;

private:
    int32_t param(const TreeRow& p, const std::string& name) { return params_.number(*p.source, p.line, name); }

    std::string quoted(const TreeRow& p, const std::string& s) { return unquote(*p.source, p.line, s); }

    int16_t push(const Expr& e) {
        exprs.push_back(e);
        return static_cast<int16_t>(exprs.size() - 1);
    }

    // A sub-model as the index of its expression; a leaf gets an entry of its own.
    int16_t sub(const TreeRow& p, const std::string& written) {
        const ModelRef r = model(p, written);
        if (r.expression) return static_cast<int16_t>(r.arg);
        Expr leaf;
        leaf.expr = {r.model, r.arg, -1, -1, {0, 0}, nullptr, nullptr, nullptr};
        leaf.widget = r.widget;
        return push(leaf);
    }

    int16_t paramLeaf(const TreeRow& p, const std::string& name) {
        Expr leaf;
        leaf.expr = {TableModel::kParameter, param(p, name), -1, -1, {0, 0}, nullptr, nullptr, nullptr};
        return push(leaf);
    }

    ModelRef model(const TreeRow& p, const std::string& written) {
        const WordCall call = wordCall(*p.source, p.line, written);
        const std::string& word = call.word;
        const std::vector<std::string>& args = call.args;
        auto op = modelWords().find(word);
        if (op == modelWords().end()) fail(*p.source, p.line, "unknown model " + word);
        ModelRef r;
        r.model = op->second;
        Expr e;
        e.expr = {r.model, 0, -1, -1, {0, 0}, nullptr, nullptr, nullptr};
        auto count = [&](size_t low, size_t high) {
            if (args.size() < low || args.size() > high)
                fail(*p.source, p.line, "wrong number of arguments for " + word);
        };
        auto text = [&](size_t slot, const std::string& a) {
            if (a != "none") e.texts[slot] = quoted(p, a);
        };
        switch (r.model) {
            case TableModel::kParameter:
                count(1, 1);
                r.arg = param(p, args[0]);
                return r;
            case TableModel::kDeckModel:
            case TableModel::kPageText:
            case TableModel::kScrollModel:
                count(1, 1);
                r.widget = args[0];
                return r;
            case TableModel::kParamToBitmap:
                count(3, 3);
                e.expr.first = paramLeaf(p, args[0]);
                text(0, args[1]);
                text(1, args[2]);
                break;
            case TableModel::kModifiedPercentage:
                count(1, 1);
                e.expr.first = paramLeaf(p, args[0]);
                break;
            case TableModel::kVectorParam:
                count(2, 5);
                e.expr.first = paramLeaf(p, args[0]);
                e.expr.second = paramLeaf(p, args[1]);
                for (size_t i = 2; i < args.size(); ++i) text(i - 2, args[i]);
                break;
            case TableModel::kActiveFlag:
                count(1, 1);
                e.expr.first = sub(p, args[0]);
                break;
            case TableModel::kValueState:
                count(2, 2);
                e.expr.first = sub(p, args[0]);
                e.expr.second = sub(p, args[1]);
                break;
            case TableModel::kAnyOf:
                count(1, 2);
                e.expr.first = sub(p, args[0]);
                if (args.size() == 2) e.expr.second = sub(p, args[1]);
                break;
            case TableModel::kMultiplied:
                count(2, 2);
                e.expr.first = sub(p, args[0]);
                e.expr.numbers[0] = decimal(*p.source, p.line, args[1]);
                break;
            case TableModel::kNumericText:
                count(3, 3);
                e.expr.first = sub(p, args[0]);
                text(0, args[1]);
                e.expr.numbers[0] = decimal(*p.source, p.line, args[2]);
                break;
            case TableModel::kObservables:
                count(1, 1);
                text(0, args[0]);
                break;
            default:
                count(0, 0);
                return r;
        }
        // The expression's own index is its argument.
        e.expr.arg = static_cast<int32_t>(exprs.size());
        r.arg = push(e);
        r.expression = true;
        return r;
    }

    void actionsOf(const TreeRow& p, Node& n, UICKelto2::TableTrigger trigger, const std::string& list) {
        for (const ActionCall& call : actionCalls(*p.source, p.line, list)) {
            Action a;
            auto takeModel = [&](const std::string& written) {
                const ModelRef r = model(p, written);
                a.action.model = r.model;
                a.action.modelArg = r.arg;
                a.modelWidget = r.widget;
            };
            if (GenericCall g; genericCall(*p.source, p.line, trigger, call, g)) {
                a.action = g.action;
                a.deck = g.deck;
                a.target = g.target;
                if (!g.model.empty()) takeModel(g.model);
                if (!g.parameter.empty()) a.action.args[1] = static_cast<float>(param(p, g.parameter));
                n.actions.push_back(a);
                continue;
            }
            const std::string& s = call.verb;
            auto verb = verbWords().find(s);
            if (verb == verbWords().end()) fail(*p.source, p.line, "unknown action " + s);
            const std::vector<std::string>& args = call.args;
            a.action = {trigger, verb->second, TableModel::kNone, 0, -1, -1, {},
                        nullptr, nullptr,      TableModel::kNone, 0};
            // changeMode(run mode, sub-mode) and saveSettings().
            const size_t wanted = verb->second == TableVerb::kChangeMode ? 2 : 0;
            if (args.size() != wanted) fail(*p.source, p.line, "wrong number of arguments in " + s);
            for (size_t i = 0; i < args.size(); ++i) a.action.args[i] = decimal(*p.source, p.line, args[i]);
            n.actions.push_back(a);
        }
    }

    Node node(const TreeRow& p) {
        Node n;
        takeRow(p, n);
        UICKelto2::TableNode& d = n.node;
        using UICKelto2::TableTrigger;
        using UICKelto2::TableWidgetKind;
        for (const Setting& setting : readTableSettings(p, n)) {
            const std::string& key = setting.key;
            const std::string& value = setting.value;
            if (key == "look") {
                const int32_t look = namedLook(value, looks_);
                if (look < 0) fail(*p.source, p.line, "unknown look " + value);
                d.look = static_cast<int16_t>(look);
            } else if (key == "model") {
                const ModelRef r = model(p, value);
                d.model = r.model;
                d.modelArg = r.arg;
                n.modelWidget = r.widget;
            } else if (TableTrigger trigger{}; tableTrigger(key, "click show hide release", trigger)) {
                actionsOf(p, n, trigger, value);
            } else {
                fail(*p.source, p.line, "unknown setting " + key);
            }
        }
        if (const std::string& word = textOf(n, UICKelto2::TableField::kEnable); !word.empty()) {
            const ModelRef r = model(p, word);
            UICKelto2::TableNodeSetting& enable = settingFor(n, UICKelto2::TableField::kEnable);
            enable.model = r.model;
            enable.whole = r.arg;
            n.enableWidget = r.widget;
        }
        if (d.look < 0) fail(*p.source, p.line, "a widget names its look");
        return n;
    }

    // A name used as a reference: one widget only.
    int16_t named(const Node& from, const std::string& name, const Node* self) {
        if (name == "self" && self != nullptr) return static_cast<int16_t>(self - nodes.data());
        int16_t found = -1;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == name) {
                if (found >= 0) fail(*from.source, from.line, "the name " + name + " is not one widget's" + from.where);
                found = static_cast<int16_t>(i);
            }
        if (found < 0) fail(*from.source, from.line, "no widget " + name + from.where);
        return found;
    }

    void resolve() {
        for (size_t i = 0; i < nodes.size(); ++i) {
            Node& n = nodes[i];
            if (n.node.kind == UICKelto2::TableWidgetKind::kCardDeck) {
                int32_t cards = 0;
                for (const Node& c : nodes) cards += c.node.parent == static_cast<int16_t>(i);
                checkDeckCards(n, cards);
            }
            if (!n.modelWidget.empty()) n.node.modelArg = named(n, n.modelWidget, &n);
            if (!n.enableWidget.empty())
                settingFor(n, UICKelto2::TableField::kEnable).whole = named(n, n.enableWidget, &n);
            for (Action& a : n.actions) {
                if (!a.deck.empty()) a.action.deck = named(n, a.deck, &n);
                if (!a.target.empty()) a.action.target = named(n, a.target, &n);
                if (!a.modelWidget.empty()) a.action.modelArg = named(n, a.modelWidget, &n);
            }
        }
        // A list's paging buttons scroll it, an HTML panel's page its history.
        for (size_t i = 0; i < nodes.size(); ++i) {
            Node& n = nodes[i];
            const bool list = n.node.kind == UICKelto2::TableWidgetKind::kList;
            for (auto [name, back] : {std::pair{&textOf(n, UICKelto2::TableField::kBack), true},
                                      {&textOf(n, UICKelto2::TableField::kForward), false}}) {
                if (name->empty()) continue;
                const int16_t button = named(n, *name, nullptr);
                if (!list) {
                    settingFor(n, back ? UICKelto2::TableField::kBack : UICKelto2::TableField::kForward).whole = button;
                    continue;
                }
                Action scroll;
                scroll.action = {UICKelto2::TableTrigger::kClick,
                                 back ? TableVerb::kScrollBack : TableVerb::kScrollForward,
                                 TableModel::kNone,
                                 0,
                                 -1,
                                 static_cast<int16_t>(i),
                                 {},
                                 nullptr,
                                 nullptr,
                                 TableModel::kNone,
                                 0};
                nodes[static_cast<size_t>(button)].actions.push_back(scroll);
            }
        }
        // The widgets that models name; the first node that names one stands for the message.
        for (Expr& e : exprs)
            if (!e.widget.empty()) e.expr.arg = named(nodes.front(), e.widget, nullptr);
    }

    const std::vector<Source>& sources_;
    const std::map<std::string, int32_t>& looks_;
    const ParamCatalogue& params_;
};

// A flat face with a readable glyph, coloured by the look word of its name and sized from the
// first widget that shows it. No colour is pure white (the transparent colour).
std::string pictureRow(const Bitmap& b) {
    std::string colours = stateColours(b.name, 6);
    int32_t width = b.width > 0 ? b.width : 64;
    int32_t height = b.height > 0 ? b.height : 64;
    std::string kind = "panel";
    std::string label = "|";
    if (b.asIcon || b.name.compare(0, 4, "ICON") == 0) {
        width = height = iconSide(width, height);
        kind = "icon";
        colours = colours.substr(7) + " none " + colours.substr(0, 6);
        label = "circle|";
    }
    return b.name + "," + std::to_string(width) + "," + std::to_string(height) + "," + kind + "," + colours + "," +
           label + ",graphics\n";
}

// ---------------------------------------------------------------------------------------------
// Writing

void write(const std::vector<Bitmap>& bitmaps, const std::vector<Look>& looks, const LayoutReader& layout,
           DqpOutputs& out) {
    std::ostringstream t;
    t << "// Generated by tools/uitables from data/ui: do not edit.\n"
         "#include \"dqplooks.h\"\n#include \"uickelto2/uikelto2dqplook.h\"\n"
         "#include \"uickelto2/uikelto2dqptables.h\"\n\nnamespace UICKelto2 {\n\n";
    t << bitmapArrays("Dqp", bitmaps) << "const uint16_t kDqpBitmapCount = " << bitmaps.size() << ";\n\n";

    t << "const TableLookItem kDqpLookItems[] = {\n";
    size_t first = 0;
    std::ostringstream rows;
    for (const Look& l : looks) {
        rows << "    {" << cString(l.name) << ", " << first << ", " << l.items.size() << ", \"\", 0},\n";
        for (const Item& i : l.items)
            t << lookItemRow(i.item.state, i.item, i.item.op == TableLookOp::kText ? &i.text : nullptr);
        first += l.items.size();
    }
    t << "};\nconst TableLookRow kDqpLookRows[] = {\n"
      << rows.str() << "};\nconst uint16_t kDqpLookCount = " << looks.size() << ";\n\n";

    // One record more than the expressions, so that the array is never empty.
    t << "const TableModelExpr kDqpModelExprs[] = {\n";
    auto text = [](const std::optional<std::string>& s) { return s ? &*s : nullptr; };
    for (const Expr& e : layout.exprs) t << exprRow(e.expr, text(e.texts[0]), text(e.texts[1]), text(e.texts[2]));
    t << "    {TableModel::kNone, 0, -1, -1, {}, nullptr, nullptr, nullptr},\n};\n"
      << "const uint16_t kDqpModelExprCount = " << layout.exprs.size() << ";\n\n";

    t << treeArrays("Dqp", layout.nodes, [](const Action& a) { return actionRow(a.action, ""); });
    t << "const TableSet kDqpTables = {kDqpBitmapNames, kDqpBitmapOpaque, kDqpBitmapCount, kDqpLookItems,\n"
         "                                 kDqpLookRows,    kDqpLookCount,    kDqpNodes,       kDqpNodeCount,\n"
         "                                 kDqpActions,     kDqpActionCount,  dqpBitmap};\n\n";

    std::ostringstream h;
    h << "#pragma once\n// Generated by tools/uitables from data/ui/looks-dqp.txt: do not edit.\n"
         "// The stitch-regulator screen's look functions, each applying its row of the look table.\n\n"
         "namespace UIF {\nclass CUIFWidget;\n}\n\nnamespace UICKelto2 {\n\n";
    for (size_t i = 0; i < looks.size(); ++i) {
        h << "void " << looks[i].name << "(UIF::CUIFWidget* widget);\n";
        t << "void " << looks[i].name << "(UIF::CUIFWidget* widget) { applyDqpLook(widget, kDqpLookRows[" << i
          << "]); }\n";
    }
    h << "\n}  // namespace UICKelto2\n";
    t << "\n}  // namespace UICKelto2\n";
    out.tables = t.str();
    out.looks = h.str();
}

}  // namespace

bool generateDqp(const DqpInputs& inputs, DqpOutputs& outputs, std::string& error) {
    try {
        std::map<std::string, int32_t> bitmapIndex;
        std::vector<Bitmap> bitmaps = readBitmaps(inputs.bitmaps, bitmapIndex, true);
        const std::vector<Look> looks = LookReader(inputs.looks, bitmapIndex).read();
        std::map<std::string, int32_t> lookIndex;
        for (size_t i = 0; i < looks.size(); ++i) lookIndex[looks[i].name] = static_cast<int32_t>(i);
        if (inputs.layout.empty()) throw Fault{"no layout"};
        const ParamCatalogue params(inputs.catalogue);
        LayoutReader layout(inputs.layout, lookIndex, params);
        layout.read();
        // Every widget gets one look.
        const int32_t plain = lookIndex.at("aspectPlain");
        int32_t plainCount = 0;
        for (const Node& n : layout.nodes) plainCount += n.node.look == plain;
        const int32_t widgets = static_cast<int32_t>(layout.nodes.size());
        const Totals totals = totalsOf(inputs.layout.front());
        if (widgets != totals.of("widgets") || plainCount != totals.of("plain"))
            fail(inputs.layout.front(), totals.lineOf("widgets"),
                 std::to_string(widgets) + " widgets, " + std::to_string(plainCount) + " of them plain; " +
                     std::to_string(totals.of("widgets")) + " and " + std::to_string(totals.of("plain")) + " expected");
        // The first widget that shows a bitmap sizes its picture.
        for (const Node& n : layout.nodes)
            for (const Item& i : looks[static_cast<size_t>(n.node.look)].items)
                if ((i.item.op == TableLookOp::kBackground || i.item.op == TableLookOp::kIcon) && i.item.value >= 0) {
                    Bitmap& b = bitmaps[static_cast<size_t>(i.item.value)];
                    if (b.width == 0) {
                        b.width = n.node.width;
                        b.height = n.node.height;
                        b.asIcon = i.item.op == TableLookOp::kIcon && b.name.compare(0, 6, "BUTTON") != 0;
                    }
                }
        write(bitmaps, looks, layout, outputs);
        std::set<std::string> drawn = drawnPictures(inputs.pictures);
        std::map<std::string, int32_t> sewing;
        for (const Bitmap& b : readBitmaps(inputs.sewingBitmaps, sewing, false)) drawn.insert(b.name);
        outputs.pictures = "# Generated by tools/uitables from data/ui/bitmaps-dqp.txt: do not edit.\n";
        for (const Bitmap& b : bitmaps) {
            if (drawn.count(b.name)) {
                if (!b.picture.empty())
                    fail(inputs.bitmaps, 1, "\"" + b.name + "\" has its picture already and keeps it");
                continue;
            }
            outputs.pictures += "# from " + inputs.bitmaps.name + ":" + std::to_string(b.line) + "\n" +
                                (b.picture.empty() ? pictureRow(b) : b.name + "," + b.picture + ",graphics\n");
        }
        return true;
    } catch (const Fault& fault) {
        error = fault.text;
        return false;
    }
}

}  // namespace uitables
