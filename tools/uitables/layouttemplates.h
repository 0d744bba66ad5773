#pragma once
// The outer grammar of the widget trees (layout-*.txt, tree-service.txt), the same for every
// family: templates, one widget a line with its children indented two blanks below it, the row's
// head "KIND NAME X Y WIDTH HEIGHT" and its settings "key=value" (or a bare word), and model and
// action words "word(a, b)". The widget settings are read by the property table every family
// shares (readTableSettings); a family's reader reads the rest, its look, models and verbs, by its
// word table.
//
// Layout templates: blocks a layout repeats, written once.
//
//   template pagingSet(name, x, y)    at the left margin, anywhere in a file; its body is the
//     panel ${name}Text $x $y 68 32   lines indented below it; $p or ${p} stands for argument p
//   use pagingSet(store, 294, 346)    where the body's widgets go; they take its indentation
//
// A body may use other templates; a fault inside one is reported at the outermost use line,
// with the template and its own line. A layout written in several files defines templates in
// each and uses them in any.
#include <map>
#include <string>
#include <vector>

#include "tablewords.h"

namespace uitables {

class LayoutTemplates {
public:
    // Takes the templates out of a source's lines; answers the other lines, in their order.
    std::vector<Line> define(const Source& source, const std::vector<Line>& lines);
    // The lines with each use replaced by its template's body.
    std::vector<Line> expand(const Source& source, std::vector<Line> lines) const;

private:
    struct Template {
        const Source* source;
        std::vector<std::string> params;
        std::vector<Line> body;  // indented from 0
    };
    void expandInto(const Source& source, std::vector<Line>& lines, std::vector<Line>& out,
                    std::vector<std::string>& open) const;

    std::map<std::string, Template> templates_;
};

// One setting of a row: key=value, or a bare word (no value).
struct Setting {
    std::string key;
    std::string value;
    bool bare = false;
};

// A row of a tree as the outer grammar reads it.
struct TreeRow {
    const Source* source = nullptr;
    int32_t line = 0;
    std::string where;            // the templates the line came from, for its faults
    int32_t parent = -1;          // row index, -1 for the root
    int32_t children = 0;         // the rows right below it
    int32_t size = 1;             // the rows of its subtree, itself among them
    UICKelto2::TableNode head{};  // its kind and rectangle (rowHead)
    std::string name;             // "" for "-"
    std::vector<Setting> settings;
    std::vector<std::string> verbs;  // the verbs of its action lists, as written
};

// The rows of the tree in the first source, depth first, with the templates of every source
// (the sources after the first hold templates only); kinds are the family's widget kinds. A
// fault names the line and the templates it came from.
std::vector<TreeRow> treeRows(const std::vector<const Source*>& sources, uint8_t kinds);

// The totals of a tree on the lines "totals NAME=N ..." of its source: "widgets" counts every
// row, a kind's word its rows, "card" the rows of decks, a verb the actions written with it, and
// the names of counts the family gives; a fault "N NAME, T expected" at the total's line.
void checkTreeTotals(const Source& source, const std::vector<TreeRow>& rows,
                     std::map<std::string, int32_t> counts = {});

// What every family's node keeps of its row: the widget, its name, its settings, the texts of
// those written as texts, widget names or model words (the family resolves these two), and its
// place for the faults found after the row is read.
struct RowNode {
    UICKelto2::TableNode node{};
    std::vector<UICKelto2::TableNodeSetting> settings;  // in the order of their fields
    std::map<UICKelto2::TableField, std::string> texts;
    std::string name;
    const Source* source = nullptr;
    int32_t line = 0;
    std::string where;
};
// The text the node's row gives for `field` (help, style, page; enable, back, forward as
// written), "" when none.
const std::string& textOf(const RowNode& node, UICKelto2::TableField field);
// The node's setting that fills `field`, nullptr when its row does not give it.
const UICKelto2::TableNodeSetting* settingOf(const RowNode& node, UICKelto2::TableField field);
// Its whole number, `absent` when its row does not give it.
int32_t settingWhole(const RowNode& node, UICKelto2::TableField field, int32_t absent = 0);
// A deck's cards against the count its row gives; a deck that picks its card by value may still
// lack the cards to come. A fault on the deck's line otherwise.
void checkDeckCards(const RowNode& deck, int32_t present, bool byValue = false);
// The node's setting that fills `field`, added (all 0) when its row does not give it yet.
UICKelto2::TableNodeSetting& settingFor(RowNode& node, UICKelto2::TableField field);
// The row's settings of the property table (UICKelto2::kTableSettings) onto the node, each value
// read by its form into the node's setting of its field, a value button's mode from its select,
// reset or step (select and reset exclusive); a deck's mode goes up to maxDeckMode. Answers the
// other settings in their order, for the family (its look, model and triggers). A fault on the
// row's line for a word of the table given bare, a kind the setting does not apply to, a wrong
// value or a setting its kind must give ("a card deck gives its cards"), with `where` after it
// (the templates the row came from, for a family that does not add them itself).
std::vector<Setting> readTableSettings(const TreeRow& row, RowNode& node, int32_t maxDeckMode = 3,
                                       const std::string& where = "");
// A node as its row's head gives it, before the family reads its settings.
void takeRow(const TreeRow& row, RowNode& node);
// The node as a row of its family's generated kXxxNodes[] (nodeRow), with its span of the actions
// and of the settings in kXxxNodeSettings[], whose rows settingRows makes.
std::string nodeRow(const RowNode& node, const std::string& stem, size_t firstAction, size_t actionCount,
                    size_t firstSetting);
std::string settingRows(const RowNode& node);
// A family's arrays kSTEMNodeSettings[], kSTEMNodes[] and kSTEMActions[] of its tree with their
// counts: each node's settings, its row with its spans of the settings and the actions, and the
// rows `actionRowOf` makes of its actions, node by node. The settings end with kSettingSentinel,
// the actions with kActionSentinel, so neither is empty.
template <class Node, class ActionRowOf>
std::string treeArrays(const std::string& stem, const std::vector<Node>& nodes, ActionRowOf actionRowOf) {
    std::string rows;
    std::string actions;
    std::string settings;
    size_t count = 0;
    size_t settingCount = 0;
    for (const Node& n : nodes) {
        rows += nodeRow(n, stem, count, n.actions.size(), settingCount);
        for (const auto& a : n.actions) actions += actionRowOf(a);
        count += n.actions.size();
        settings += settingRows(n);
        settingCount += n.settings.size();
    }
    return "const TableNodeSetting k" + stem + "NodeSettings[] = {\n" + settings + kSettingSentinel +
           "};\n\nconst TableNode k" + stem + "Nodes[] = {\n" + rows + "};\nconst uint16_t k" + stem +
           "NodeCount = " + std::to_string(nodes.size()) + ";\n\nconst TableAction k" + stem + "Actions[] = {\n" +
           actions + kActionSentinel + "};\nconst uint16_t k" + stem + "ActionCount = " + std::to_string(count) +
           ";\n\n";
}

// A generic verb of the action lists, spelt the same in every family: selectCard(deck, k),
// setValue(model, v), pushParam(knob, parameter, sweep, step), pushValue(model, knob, sweep,
// step), pushNull(knob), pop(knob), scrollBack(list), scrollForward(list), fader(direction, dx,
// dy, curve, ms, capture) of the widget, exitFader(deck, target, direction, dx, dy, curve, ms,
// capture) and noExitFader(deck). The names, the model word and the parameter stay as written
// for the family to resolve by its word table.
struct GenericCall {
    UICKelto2::TableAction action{};  // the trigger, the verb and the numbers
    std::string deck;
    std::string target;  // an exit fader's target, a scroll button's list
    std::string model;
    std::string parameter;  // pushParam's, in args[1] once resolved
};
// False for a verb that is not generic; a fault on the line for wrong arguments.
bool genericCall(const Source& source, int32_t line, UICKelto2::TableTrigger trigger, const ActionCall& call,
                 GenericCall& out);

// A word with its arguments, "word(a, b)" or a plain "word"; a fault on the line for a "(" without
// its ")".
struct WordCall {
    std::string word;
    std::vector<std::string> args;
    bool called = false;  // written with parentheses
};
WordCall wordCall(const Source& source, int32_t line, const std::string& text);

// A model word a row binds its widget to, as written: its word and arguments, the row's place.
struct RowModel {
    const Source* source = nullptr;
    int32_t line = 0;
    WordCall call;
};
// Every model word of the trees' rows, templates expanded: each row's model= and the settings of
// the model form (enable=), each with the model words among its arguments after it, depth first
// ("sum(param(120), param(81))" gives sum, param(120) and param(81)). A tree is its sources as
// treeRows takes them; a fault names the line.
std::vector<RowModel> rowModels(const std::vector<std::vector<const Source*>>& trees);

}  // namespace uitables
