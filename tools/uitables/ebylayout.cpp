#include "ebylayout.h"

#include <sstream>
#include <vector>

#include "layouttemplates.h"
#include "tablewords.h"
#include "uickelto2/uikelto2ebytables.h"

namespace uitables {

namespace {

using UICKelto2::EbyModel;
using UICKelto2::EbyVerb;
using UICKelto2::TableTrigger;
using UICKelto2::TableWidgetKind;

// A model word as read: its record and the list or deck it names.
struct ModelUse {
    UICKelto2::EbyModelRef ref{};
    std::string list;  // the list a pageText names, or the deck a deck names
    std::vector<std::string> texts;
    int32_t user = 0;  // the node whose row names it
    int32_t line = 0;
    std::string where;
};

struct ActionUse {
    UICKelto2::EbyAction action{};
    std::string node;  // the deck or list named
    std::string text;
    std::string text2;
};

struct Node {
    UICKelto2::EbyNode node{};
    std::string name;
    std::string help;
    std::string style;
    std::string page;
    int32_t line = 0;
    std::string where;
    int32_t present = 0;   // cards made, for a deck
    int32_t widgets = -1;  // the subtree's widgets its row gives, -1 none
    std::vector<ActionUse> actions;
};

struct ModelWord {
    EbyModel model;
    const char* id;
    int32_t numbers;
    int32_t texts;
};

const std::map<std::string, ModelWord>& modelWords() {
    static const std::map<std::string, ModelWord> m = {
#define TQX_EBY_WORD(word, id, numbers, texts) {word, {EbyModel::id, #id, numbers, texts}},
        TQX_EBY_MODELS(TQX_EBY_WORD)
#undef TQX_EBY_WORD
    };
    return m;
}

const char* modelId(EbyModel model) {
    for (const auto& [word, w] : modelWords())
        if (w.model == model) return w.id;
    return "kNone";
}

// An action word's arguments in order: D a deck, L a list, H an HTML panel, M a model, T a quoted
// text, # a number.
struct VerbWord {
    EbyVerb verb;
    const char* id;
    const char* signature;
};

const std::map<std::string, VerbWord>& verbWords() {
    static const std::map<std::string, const char*> signatures = {
        {"selectCard", "D#"},     {"setValue", "M#"},
        {"copyValue", "MM"},      {"fader", "######"},
        {"exitFader", "M######"}, {"openDevice", "T"},
        {"setMode", "#"},         {"pushTransform", "###"},
        {"popKnob", "#"},         {"pushResetTransformations", "#"},
        {"popFunction", "#"},     {"initView", "T"},
        {"exitView", "T"},        {"moveOrPan", "T"},
        {"gesture", "T"},         {"selectDesign", "#"},
        {"scrollBack", "L"},      {"scrollForward", "L"},
        {"sendMessage", "TT"},    {"pushSkip", "##"},
        {"pushValue", "#M##"},    {"apply", "#"},
        {"pushParam", "####"},    {"pushScroll", "###"},
        {"historyBack", "H"},     {"historyForward", "H"},
        {"pushSetValue", "#M#"},  {"addText", "MT"},
        {"backSpace", "M"},       {"clearText", "M"},
        {"selectLinkPoint", "#"}};
    static const std::map<std::string, VerbWord> v = [] {
        std::map<std::string, VerbWord> words;
#define TQX_EBY_WORD(word, id, numbers) words[word] = {EbyVerb::id, #id, ""};
        TQX_EBY_ACTIONS(TQX_EBY_WORD)
#undef TQX_EBY_WORD
        for (auto& [word, w] : words) {
            auto s = signatures.find(word);
            if (s != signatures.end()) w.signature = s->second;
        }
        return words;
    }();
    return v;
}

const char* verbId(EbyVerb verb) {
    for (const auto& [word, w] : verbWords())
        if (w.verb == verb) return w.id;
    return "kSelectCard";
}

// The trigger a position verb needs; the others go to click, show, hide or release.
bool fitsTrigger(EbyVerb verb, TableTrigger trigger) {
    switch (verb) {
        case EbyVerb::kSelectStitch:
        case EbyVerb::kSelectBorderRefEndPoint:
            return trigger == TableTrigger::kPress;
        case EbyVerb::kMoveDesign:
        case EbyVerb::kMoveOrPan:
            return trigger == TableTrigger::kMove;
        case EbyVerb::kGesture:
            return trigger == TableTrigger::kGesture;
        case EbyVerb::kGestureDelete:
            return trigger == TableTrigger::kRelease;
        default:
            return trigger != TableTrigger::kMove && trigger != TableTrigger::kGesture &&
                   trigger != TableTrigger::kPress;
    }
}

std::string literal(const std::string& s) { return s.empty() ? "nullptr" : cString(s); }

class LayoutReader {
public:
    LayoutReader(const Source& source, const std::map<std::string, int32_t>& looks) : source_(source), looks_(looks) {}

    std::vector<Node> read() {
        std::vector<Node> nodes;
        std::vector<int32_t> open;  // the node of each depth
        LayoutTemplates templates;
        const std::vector<Line> tree = templates.define(source_, linesOf(source_));
        for (const Line& line : templates.expand(source_, tree)) {
            where_ = line.where;
            if (line.indent % 2 != 0) fail(line.number, "indent by two blanks");
            const int32_t depth = line.indent / 2;
            if (depth > static_cast<int32_t>(open.size()) || (depth == 0 && !nodes.empty()))
                fail(line.number, depth == 0 ? "one root only" : "indent by two blanks");
            open.resize(static_cast<size_t>(depth));
            current_ = static_cast<int32_t>(nodes.size());
            Node n = widget(line);
            // A list's children are its items.
            if (depth > 0 && nodes[static_cast<size_t>(open.back())].node.kind == TableWidgetKind::kList &&
                n.node.kind != TableWidgetKind::kActionButton && (n.node.settings & UICKelto2::kEbyPlainChild) == 0)
                fail(line.number, "a list's items are action buttons");
            n.where = line.where;
            n.node.parent = static_cast<int16_t>(depth == 0 ? -1 : open.back());
            if (n.node.parent >= 0) ++nodes[static_cast<size_t>(n.node.parent)].present;
            if (!n.name.empty() && !names_.emplace(n.name, static_cast<int32_t>(nodes.size())).second)
                fail(line.number, "widget " + n.name + " named twice");
            open.push_back(static_cast<int32_t>(nodes.size()));
            nodes.push_back(n);
        }
        if (nodes.empty()) uitables::fail(source_, 1, "the tree has a root");
        std::vector<int32_t> sizes(nodes.size(), 1);
        for (size_t i = nodes.size(); i-- > 1;) sizes[static_cast<size_t>(nodes[i].node.parent)] += sizes[i];
        for (size_t i = 0; i < nodes.size(); ++i) {
            Node& n = nodes[i];
            where_ = n.where;
            if (n.widgets >= 0 && n.widgets != sizes[i])
                fail(n.line, n.name + " holds " + std::to_string(sizes[i]) + " widgets, " + std::to_string(n.widgets) +
                                 " expected");
            if (n.node.kind == TableWidgetKind::kCardDeck) {
                // A deck that picks its card by position has all of them; one that picks by value
                // may lack the cards still to come.
                const bool byPosition = n.node.selectionMode == 0 || n.node.selectionMode == 3;
                if (byPosition ? n.present != n.node.cards : n.present > n.node.cards)
                    fail(n.line, "deck " + n.name + " has " + std::to_string(n.present) + " cards, " +
                                     std::to_string(n.node.cards) + " expected");
            }
            for (ActionUse& a : n.actions) resolve(nodes, static_cast<int32_t>(i), a);
        }
        for (ModelUse& m : models_) {
            if (m.list.empty()) continue;
            where_ = m.where;
            const bool deck = m.ref.model == EbyModel::kDeck;
            m.ref.node = static_cast<int16_t>(
                named(nodes, m.list, deck ? TableWidgetKind::kCardDeck : TableWidgetKind::kList, m.line));
            // The model is fetched while its row's widget is made.
            if (m.ref.node > m.user) fail(m.line, m.list + " is made after the row that names it");
        }
        return nodes;
    }

    const std::vector<ModelUse>& models() const { return models_; }

private:
    [[noreturn]] void fail(int32_t line, const std::string& reason) const {
        uitables::fail(source_, line, reason + where_);
    }

    int32_t named(const std::vector<Node>& nodes, const std::string& name, TableWidgetKind kind, int32_t line) const {
        auto found = names_.find(name);
        if (found == names_.end()) fail(line, "unknown widget " + name);
        if (nodes[static_cast<size_t>(found->second)].node.kind != kind)
            fail(line, name + (kind == TableWidgetKind::kCardDeck    ? " is not a card deck"
                               : kind == TableWidgetKind::kHtmlPanel ? " is not an HTML panel"
                                                                     : " is not a list"));
        return found->second;
    }

    void resolve(const std::vector<Node>& nodes, int32_t self, ActionUse& a) const {
        const Node& n = nodes[static_cast<size_t>(self)];
        UICKelto2::EbyAction& e = a.action;
        if (e.verb == EbyVerb::kSelectCard) {
            e.node = static_cast<int16_t>(named(nodes, a.node, TableWidgetKind::kCardDeck, n.line));
            const Node& d = nodes[static_cast<size_t>(e.node)];
            const int32_t card = static_cast<int32_t>(e.numbers[0]);
            if (card < 0 || card >= d.node.cards)
                fail(n.line, "card " + std::to_string(card) + " of " + a.node + " does not exist");
        } else if (e.verb == EbyVerb::kScrollBack || e.verb == EbyVerb::kScrollForward) {
            e.node = static_cast<int16_t>(named(nodes, a.node, TableWidgetKind::kList, n.line));
            if (n.node.kind != TableWidgetKind::kActionButton) fail(n.line, "a scroll item is an action button's");
        } else if (e.verb == EbyVerb::kHistoryBack || e.verb == EbyVerb::kHistoryForward) {
            e.node = static_cast<int16_t>(named(nodes, a.node, TableWidgetKind::kHtmlPanel, n.line));
            if (n.node.kind != TableWidgetKind::kActionButton && n.node.kind != TableWidgetKind::kValueButton)
                fail(n.line, "a history button is a button");
        }
    }

    int16_t model(int32_t line, const std::string& text) {
        const size_t open = text.find('(');
        const std::string word = open == std::string::npos ? text : text.substr(0, open);
        auto found = modelWords().find(word);
        if (found == modelWords().end()) fail(line, "unknown model " + word);
        const ModelWord& w = found->second;
        ModelUse use;
        use.line = line;
        use.where = where_;
        use.ref.model = w.model;
        use.ref.node = -1;
        use.user = current_;
        std::vector<std::string> args;
        if (open != std::string::npos) {
            if (text.back() != ')') fail(line, "a model's arguments end with )");
            const std::string inner = trim(text.substr(open + 1, text.size() - open - 2));
            if (!inner.empty())
                for (const std::string& a : splitTop(inner, ',')) args.push_back(trim(a));
        }
        const bool names = w.model == EbyModel::kPageText || w.model == EbyModel::kDeck;
        const size_t wanted = names ? 1 : static_cast<size_t>(w.numbers + w.texts);
        if (args.size() != wanted) fail(line, "model " + word + " takes " + std::to_string(wanted) + " arguments");
        if (names) {
            use.list = args[0];
        } else {
            for (int32_t i = 0; i < w.numbers; ++i)
                use.ref.numbers[i] = static_cast<int16_t>(integer(source_, line, args[static_cast<size_t>(i)]));
            for (int32_t i = 0; i < w.texts; ++i)
                use.texts.push_back(bytesOf(unquote(source_, line, args[static_cast<size_t>(w.numbers + i)])));
        }
        models_.push_back(use);
        return static_cast<int16_t>(models_.size() - 1);
    }

    ActionUse action(int32_t line, TableTrigger trigger, const std::string& text) {
        const size_t open = text.find('(');
        if (open == std::string::npos || text.back() != ')') fail(line, "an action is verb(arguments): " + text);
        const std::string word = trim(text.substr(0, open));
        auto found = verbWords().find(word);
        if (found == verbWords().end()) fail(line, "unknown action " + word);
        const VerbWord& v = found->second;
        if (!fitsTrigger(v.verb, trigger)) fail(line, "action " + word + " does not go to this trigger");
        std::vector<std::string> args;
        const std::string inner = trim(text.substr(open + 1, text.size() - open - 2));
        if (!inner.empty())
            for (const std::string& a : splitTop(inner, ',')) args.push_back(trim(a));
        const std::string signature = v.signature;
        if (args.size() != signature.size())
            fail(line, word + " takes " + std::to_string(signature.size()) + " arguments");
        ActionUse a;
        a.action.trigger = trigger;
        a.action.verb = v.verb;
        a.action.node = -1;
        a.action.model = -1;
        a.action.model2 = -1;
        int32_t number = 0;
        for (size_t i = 0; i < signature.size(); ++i) {
            switch (signature[i]) {
                case 'D':
                case 'L':
                case 'H':
                    a.node = args[i];
                    break;
                case 'M':
                    (a.action.model < 0 ? a.action.model : a.action.model2) = model(line, args[i]);
                    break;
                case 'T':
                    (a.text.empty() ? a.text : a.text2) = unquote(source_, line, args[i]);
                    break;
                default:
                    a.action.numbers[number++] = decimal(source_, line, args[i]);
                    break;
            }
        }
        return a;
    }

    Node widget(const Line& line) {
        const std::vector<std::string> w = wordsOf(line.text);
        if (w.size() < 6) fail(line.number, "KIND NAME X Y WIDTH HEIGHT [settings]");
        TableWidgetKind kind{};
        if (!tableKind(w[0], "panel deck button valuebutton list bargraph html", kind))
            fail(line.number, "unknown kind " + w[0]);
        Node n;
        n.line = line.number;
        UICKelto2::EbyNode& e = n.node;
        e.kind = kind;
        n.name = w[1] == "-" ? "" : w[1];
        e.x = static_cast<int16_t>(integer(source_, line.number, w[2]));
        e.y = static_cast<int16_t>(integer(source_, line.number, w[3]));
        e.width = static_cast<int16_t>(integer(source_, line.number, w[4]));
        e.height = static_cast<int16_t>(integer(source_, line.number, w[5]));
        e.look = -1;
        e.model = -1;
        e.enable = -1;
        const bool deck = e.kind == TableWidgetKind::kCardDeck;
        const bool list = e.kind == TableWidgetKind::kList;
        const bool valueButton = e.kind == TableWidgetKind::kValueButton;
        const bool clickable = e.kind == TableWidgetKind::kActionButton || valueButton;
        const auto number = [&](const std::string& v) {
            return static_cast<int16_t>(integer(source_, line.number, v));
        };
        for (size_t i = 6; i < w.size(); ++i) {
            if (w[i] == "status") {
                e.container = true;
                continue;
            }
            const size_t eq = w[i].find('=');
            if (eq == std::string::npos) fail(line.number, "unknown setting " + w[i]);
            const std::string key = w[i].substr(0, eq);
            const std::string value = w[i].substr(eq + 1);
            TableTrigger trigger{};
            const bool triggers = tableTrigger(key, "click show hide press release move gesture", trigger);
            if (key == "look") {
                auto look = looks_.find(value);
                if (look == looks_.end()) fail(line.number, "unknown look " + value);
                e.look = static_cast<int16_t>(look->second);
            } else if (key == "model") {
                e.model = model(line.number, value);
            } else if (key == "help") {
                n.help = unquote(source_, line.number, value);
            } else if (key == "style") {
                n.style = unquote(source_, line.number, value);
            } else if (key == "pegstyle") {
                e.pegStyle = static_cast<uint16_t>(std::stoul(value, nullptr, 0));
            } else if (key == "pegid") {
                e.pegId = static_cast<uint16_t>(integer(source_, line.number, value));
            } else if (key == "style0" && value == "1") {
                e.settings |= UICKelto2::kEbyStyleZero;
            } else if (key == "value") {
                e.value = integer(source_, line.number, value);
                e.hasValue = true;
            } else if (key == "widgets") {
                n.widgets = integer(source_, line.number, value);
            } else if (key == "cards" && deck) {
                e.cards = number(value);
            } else if (key == "mode" && valueButton) {
                e.settings |= UICKelto2::kEbyValueMode;
                e.valueMode = static_cast<int8_t>(integer(source_, line.number, value));
            } else if (key == "option" && clickable) {
                e.settings |= UICKelto2::kEbyOption;
                e.option = number(value);
            } else if (key == "mode" && deck) {
                e.selectionMode = static_cast<int8_t>(integer(source_, line.number, value));
                if (e.selectionMode < 0 || e.selectionMode > 3) fail(line.number, "deck mode 0 to 3");
            } else if (key == "autostep" && deck) {
                e.settings |= UICKelto2::kEbyAutoStep;
                e.autoStep = number(value);
            } else if (key == "items" && list) {
                e.settings |= UICKelto2::kEbyItemsPerStep;
                e.itemsPerStep = number(value);
            } else if (key == "listoption" && list) {
                e.settings |= UICKelto2::kEbyListOption;
                e.listOption = number(value);
            } else if (key == "pagetext" && list && value == "1") {
                e.settings |= UICKelto2::kEbyPageText;
            } else if (key == "drawmode" && e.kind == TableWidgetKind::kBarGraph) {
                e.settings |= UICKelto2::kEbyDrawMode;
                e.drawMode = number(value);
            } else if (key == "repeat" && clickable && (value == "1" || value == "2")) {
                e.settings |= UICKelto2::kEbyRepeat;
                e.repeatMode = static_cast<int8_t>(integer(source_, line.number, value));
            } else if (key == "step" && valueButton) {
                e.settings |= UICKelto2::kEbyStep;
                e.step = decimal(source_, line.number, value);
            } else if (key == "wrap" && valueButton && (value == "0" || value == "1")) {
                e.settings |= UICKelto2::kEbyWrap;
                e.wrap = value == "1";
            } else if (key == "item" && value == "0") {
                e.settings |= UICKelto2::kEbyPlainChild;
            } else if (key == "clearstatus" && value == "1") {
                e.settings |= UICKelto2::kEbyClearStatus;
            } else if (key == "autosteponce" && deck) {
                e.settings |= UICKelto2::kEbyStepOnce;
                e.autoStep = number(value);
            } else if (key == "marker" && e.kind == TableWidgetKind::kBarGraph) {
                e.settings |= UICKelto2::kEbyMarker;
                e.marker = number(value);
            } else if (key == "markdefault" && e.kind == TableWidgetKind::kBarGraph && value == "1") {
                e.settings |= UICKelto2::kEbyMarkDefault;
            } else if (key == "touch" && e.kind == TableWidgetKind::kBarGraph && value == "1") {
                e.settings |= UICKelto2::kEbyTouch;
            } else if (key == "select" && valueButton) {
                e.settings |= UICKelto2::kEbySelect;
                e.select = decimal(source_, line.number, value);
            } else if (key == "enable" && clickable) {
                e.enable = model(line.number, value);
            } else if (key == "page" && e.kind == TableWidgetKind::kHtmlPanel) {
                n.page = unquote(source_, line.number, value);
            } else if (triggers) {
                if (value.size() < 2 || value.front() != '[' || value.back() != ']')
                    fail(line.number, "actions are a bracketed list");
                for (const std::string& a : splitTop(value.substr(1, value.size() - 2), ';'))
                    n.actions.push_back(action(line.number, trigger, trim(a)));
            } else {
                fail(line.number, "unknown setting " + key);
            }
        }
        if (e.look < 0) fail(line.number, "a widget names its look");
        if (deck && e.cards < 1) fail(line.number, "a deck gives its number of cards");
        return n;
    }

    const Source& source_;
    const std::map<std::string, int32_t>& looks_;
    std::map<std::string, int32_t> names_;
    std::vector<ModelUse> models_;
    std::string where_;
    int32_t current_ = 0;  // the node being read
};

}  // namespace

std::string ebyLayoutRows(const Source& layout, const std::map<std::string, int32_t>& looks) {
    LayoutReader reader(layout, looks);
    const std::vector<Node> nodes = reader.read();
    std::ostringstream t;
    t << "namespace UICKelto2 {\n\n";
    // One record more than the models and the actions, so that no array is empty.
    t << "const EbyModelRef kEbyModelRefs[] = {\n";
    for (const ModelUse& m : reader.models()) {
        const UICKelto2::EbyModelRef& r = m.ref;
        const auto textAt = [&](size_t i) { return i < m.texts.size() ? cString(m.texts[i]) : std::string("nullptr"); };
        t << "    {EbyModel::" << modelId(r.model) << ", {" << r.numbers[0] << ", " << r.numbers[1] << ", "
          << r.numbers[2] << ", " << r.numbers[3] << "}, {" << textAt(0) << ", " << textAt(1) << "}, " << r.node
          << "},\n";
    }
    t << "    {EbyModel::kNone, {0, 0, 0, 0}, {nullptr, nullptr}, -1},\n};\n";
    t << "const uint16_t kEbyModelRefCount = " << reader.models().size() << ";\n\n";
    std::ostringstream actions;
    size_t actionCount = 0;
    t << "const EbyNode kEbyNodes[] = {\n";
    for (const Node& n : nodes) {
        const UICKelto2::EbyNode& e = n.node;
        t << "    {" << e.parent << ", TableWidgetKind::" << kindId(e.kind) << ", " << cString(n.name) << ", " << e.x
          << ", " << e.y << ", " << e.width << ", " << e.height << ", " << e.model << ", " << e.look << ", "
          << literal(n.help) << ", " << literal(n.style) << ", " << e.pegStyle << ", " << e.pegId << ", "
          << (e.container ? "true" : "false") << ", " << (e.hasValue ? "true" : "false") << ", " << e.value << ", "
          << e.cards << ", " << static_cast<int32_t>(e.selectionMode) << ", " << e.settings << ", " << e.itemsPerStep
          << ", " << e.listOption << ", " << e.drawMode << ", " << e.autoStep << ", "
          << static_cast<int32_t>(e.repeatMode) << ", " << static_cast<int32_t>(e.valueMode) << ", " << e.option << ", "
          << (e.wrap ? "true" : "false") << ", " << floatLiteral(e.step) << ", " << actionCount << ", "
          << n.actions.size() << ", " << e.enable << ", " << literal(n.page) << ", " << e.marker << ", "
          << floatLiteral(e.select) << "},\n";
        for (const ActionUse& a : n.actions) {
            const UICKelto2::EbyAction& x = a.action;
            actions << "    {TableTrigger::" << triggerId(x.trigger) << ", EbyVerb::" << verbId(x.verb) << ", "
                    << x.node << ", " << x.model << ", " << x.model2 << ", {";
            for (int32_t i = 0; i < 6; ++i) actions << (i > 0 ? ", " : "") << floatLiteral(x.numbers[i]);
            actions << "}, " << literal(a.text) << ", " << literal(a.text2) << "},\n";
            ++actionCount;
        }
    }
    t << "};\nconst uint16_t kEbyNodeCount = " << nodes.size() << ";\n\n";
    t << "const EbyAction kEbyActions[] = {\n"
      << actions.str()
      << "    {TableTrigger::kClick, EbyVerb::kSelectCard, -1, -1, -1, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, "
         "nullptr, nullptr},\n};\n";
    t << "const uint16_t kEbyActionCount = " << actionCount << ";\n\n}  // namespace UICKelto2\n";
    return t.str();
}

}  // namespace uitables
