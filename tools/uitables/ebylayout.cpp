#include "ebylayout.h"

#include <sstream>
#include <vector>

#include "uickelto2/uikelto2ebytables.h"
#include "tablewords.h"

namespace uitables {

namespace {

using UICKelto2::EbyModel;
using UICKelto2::SewWidgetKind;

struct Node {
    UICKelto2::EbyNode node{};
    std::string name;
    std::string help;
    std::string style;
    int32_t line = 0;
    int32_t present = 0;                                   // cards made, for a deck
    std::vector<std::pair<std::string, int32_t>> selects;  // deck name, card
};

const std::map<std::string, SewWidgetKind>& kinds() {
    static const std::map<std::string, SewWidgetKind> k = {
        {"panel", SewWidgetKind::kPanel},         {"deck", SewWidgetKind::kCardDeck},
        {"button", SewWidgetKind::kActionButton}, {"valuebutton", SewWidgetKind::kValueButton},
        {"list", SewWidgetKind::kList},           {"bargraph", SewWidgetKind::kBarGraph},
        {"html", SewWidgetKind::kHtmlPanel}};
    return k;
}

const std::map<std::string, EbyModel>& models() {
    static const std::map<std::string, EbyModel> m = {
#define TQX_EBY_WORD(word, id) {word, EbyModel::id},
        TQX_EBY_MODELS(TQX_EBY_WORD)
#undef TQX_EBY_WORD
    };
    return m;
}

const char* modelName(EbyModel model) {
    switch (model) {
#define TQX_EBY_NAME(word, id) \
    case EbyModel::id:         \
        return #id;
        TQX_EBY_MODELS(TQX_EBY_NAME)
#undef TQX_EBY_NAME
    }
    return "kNone";
}

const char* kindName(SewWidgetKind k) {
    static const char* const names[] = {"kPanel", "kCardDeck", "kActionButton", "kValueButton",
                                        "kList",  "kBarGraph", "kHtmlPanel"};
    return names[static_cast<int32_t>(k)];
}

class LayoutReader {
public:
    LayoutReader(const Source& source, const std::map<std::string, int32_t>& looks) : source_(source), looks_(looks) {}

    std::vector<Node> read() {
        std::vector<Node> nodes;
        std::vector<int32_t> open;  // the node of each depth
        for (const Line& line : linesOf(source_)) {
            if (line.indent % 2 != 0) fail(source_, line.number, "indent by two blanks");
            const int32_t depth = line.indent / 2;
            if (depth > static_cast<int32_t>(open.size()) || (depth == 0 && !nodes.empty()))
                fail(source_, line.number, depth == 0 ? "one root only" : "indent by two blanks");
            open.resize(static_cast<size_t>(depth));
            Node n = widget(line);
            n.node.parent = static_cast<int16_t>(depth == 0 ? -1 : open.back());
            if (n.node.parent >= 0) ++nodes[static_cast<size_t>(n.node.parent)].present;
            if (!n.name.empty() && !names_.emplace(n.name, static_cast<int32_t>(nodes.size())).second)
                fail(source_, line.number, "widget " + n.name + " named twice");
            open.push_back(static_cast<int32_t>(nodes.size()));
            nodes.push_back(n);
        }
        if (nodes.empty()) fail(source_, 1, "the tree has a root");
        for (Node& n : nodes) {
            if (n.node.kind != SewWidgetKind::kCardDeck) continue;
            // A deck that picks its card by position has all of them; one that picks by value
            // may lack the cards still to come.
            const bool byPosition = n.node.selectionMode == 0 || n.node.selectionMode == 3;
            if (byPosition ? n.present != n.node.cards : n.present > n.node.cards)
                fail(source_, n.line,
                     "deck " + n.name + " has " + std::to_string(n.present) + " cards, " +
                         std::to_string(n.node.cards) + " expected");
        }
        for (Node& n : nodes)
            for (const auto& [deck, card] : n.selects) {
                auto found = names_.find(deck);
                if (found == names_.end()) fail(source_, n.line, "unknown widget " + deck);
                const Node& d = nodes[static_cast<size_t>(found->second)];
                if (d.node.kind != SewWidgetKind::kCardDeck) fail(source_, n.line, deck + " is not a card deck");
                if (card < 0 || card >= d.node.cards)
                    fail(source_, n.line, "card " + std::to_string(card) + " of " + deck + " does not exist");
            }
        return nodes;
    }

    int32_t nodeOf(const std::string& name) const { return names_.at(name); }

private:
    Node widget(const Line& line) {
        const std::vector<std::string> w = wordsOf(line.text);
        if (w.size() < 6) fail(source_, line.number, "KIND NAME X Y WIDTH HEIGHT [settings]");
        auto kind = kinds().find(w[0]);
        if (kind == kinds().end()) fail(source_, line.number, "unknown kind " + w[0]);
        Node n;
        n.line = line.number;
        n.node.kind = kind->second;
        n.name = w[1] == "-" ? "" : w[1];
        n.node.x = static_cast<int16_t>(integer(source_, line.number, w[2]));
        n.node.y = static_cast<int16_t>(integer(source_, line.number, w[3]));
        n.node.width = static_cast<int16_t>(integer(source_, line.number, w[4]));
        n.node.height = static_cast<int16_t>(integer(source_, line.number, w[5]));
        n.node.look = -1;
        for (size_t i = 6; i < w.size(); ++i) {
            if (w[i] == "status") {
                n.node.container = true;
                continue;
            }
            const size_t eq = w[i].find('=');
            if (eq == std::string::npos) fail(source_, line.number, "unknown setting " + w[i]);
            const std::string key = w[i].substr(0, eq);
            const std::string value = w[i].substr(eq + 1);
            if (key == "look") {
                auto look = looks_.find(value);
                if (look == looks_.end()) fail(source_, line.number, "unknown look " + value);
                n.node.look = static_cast<int16_t>(look->second);
            } else if (key == "model") {
                auto model = models().find(value);
                if (model == models().end()) fail(source_, line.number, "unknown model " + value);
                n.node.model = model->second;
            } else if (key == "help") {
                n.help = unquote(source_, line.number, value);
            } else if (key == "style") {
                n.style = unquote(source_, line.number, value);
            } else if (key == "value") {
                n.node.value = integer(source_, line.number, value);
                n.node.hasValue = true;
            } else if (key == "cards" && n.node.kind == SewWidgetKind::kCardDeck) {
                n.node.cards = static_cast<int16_t>(integer(source_, line.number, value));
            } else if (key == "mode" && n.node.kind == SewWidgetKind::kCardDeck) {
                n.node.selectionMode = static_cast<int8_t>(integer(source_, line.number, value));
                if (n.node.selectionMode < 0 || n.node.selectionMode > 3)
                    fail(source_, line.number, "deck mode 0 to 3");
            } else if (key == "click") {
                // click=[selectCard(deck, k); ...]
                if (value.size() < 2 || value.front() != '[' || value.back() != ']')
                    fail(source_, line.number, "actions are a bracketed list");
                for (const std::string& action : splitTop(value.substr(1, value.size() - 2), ';')) {
                    const std::string a = trim(action);
                    if (a.compare(0, 11, "selectCard(") != 0 || a.back() != ')')
                        fail(source_, line.number, "unknown action " + a);
                    const std::vector<std::string> args = splitTop(a.substr(11, a.size() - 12), ',');
                    if (args.size() != 2) fail(source_, line.number, "selectCard(deck, card)");
                    n.selects.emplace_back(trim(args[0]), integer(source_, line.number, trim(args[1])));
                }
            } else {
                fail(source_, line.number, "unknown setting " + key);
            }
        }
        if (n.node.look < 0) fail(source_, line.number, "a widget names its look");
        if (n.node.kind == SewWidgetKind::kCardDeck && n.node.cards < 1)
            fail(source_, line.number, "a deck gives its number of cards");
        return n;
    }

    const Source& source_;
    const std::map<std::string, int32_t>& looks_;
    std::map<std::string, int32_t> names_;
};

}  // namespace

std::string ebyLayoutRows(const Source& layout, const std::map<std::string, int32_t>& looks) {
    LayoutReader reader(layout, looks);
    const std::vector<Node> nodes = reader.read();
    std::ostringstream t;
    std::ostringstream actions;
    size_t actionCount = 0;
    t << "namespace UICKelto2 {\n\nconst EbyNode kEbyNodes[] = {\n";
    for (const Node& n : nodes) {
        const UICKelto2::EbyNode& e = n.node;
        t << "    {" << e.parent << ", SewWidgetKind::" << kindName(e.kind) << ", " << cString(n.name) << ", " << e.x
          << ", " << e.y << ", " << e.width << ", " << e.height << ", EbyModel::" << modelName(e.model) << ", "
          << e.look << ", " << (n.help.empty() ? "nullptr" : cString(n.help)) << ", "
          << (n.style.empty() ? "nullptr" : cString(n.style)) << ", " << (e.container ? "true" : "false") << ", "
          << (e.hasValue ? "true" : "false") << ", " << e.value << ", " << e.cards << ", "
          << static_cast<int32_t>(e.selectionMode) << ", " << actionCount << ", " << n.selects.size() << "},\n";
        for (const auto& [deck, card] : n.selects) {
            actions << "    {" << reader.nodeOf(deck) << ", " << card << "},\n";
            ++actionCount;
        }
    }
    t << "};\nconst uint16_t kEbyNodeCount = " << nodes.size() << ";\n\n";
    // One record more than the actions, so that the array is never empty.
    t << "const EbyAction kEbyActions[] = {\n" << actions.str() << "    {-1, 0},\n};\n";
    t << "const uint16_t kEbyActionCount = " << actionCount << ";\n\n}  // namespace UICKelto2\n";
    return t.str();
}

}  // namespace uitables
