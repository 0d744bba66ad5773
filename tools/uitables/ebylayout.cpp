#include "ebylayout.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "layouttemplates.h"
#include "lookcodes.h"
#include "paramcatalogue.h"
#include "tablewords.h"
#include "uickelto2/uikelto2sewtables.h"

namespace uitables {

namespace {

using UICKelto2::TableField;
using UICKelto2::TableModel;
using UICKelto2::TableTrigger;
using UICKelto2::TableVerb;
using UICKelto2::TableWidgetKind;

// A model word as a row or an action takes it: the model, its argument, and the deck or list it
// names (its node index, resolved once the tree is read).
struct ModelRef {
    TableModel model = TableModel::kNone;
    int32_t arg = 0;
    std::string widget;
    int32_t user = 0;  // the node whose row names it
    int32_t line = 0;
    std::string where;
};

// A model with numbers or texts: an entry of kEbyModelExprs.
struct Expr {
    UICKelto2::TableModelExpr expr{};
    std::vector<std::string> texts;
};

struct ActionUse {
    UICKelto2::TableAction action{};
    std::string node;  // the deck, list or HTML panel named
    std::optional<ModelRef> model;
    std::optional<ModelRef> model2;
    std::string text;
    std::string text2;
    std::string history;  // historyBack and historyForward: "back" or "forward"
};

struct Node : RowNode {
    bool status = false;      // the row says it is a container
    bool plainChild = false;  // a list's child that is no item
    int32_t present = 0;      // cards made, for a deck
    int32_t widgets = -1;     // the subtree's widgets its row gives, -1 none
    int32_t size = 1;         // the subtree's widgets
    std::optional<ModelRef> model;
    std::optional<ModelRef> enableRef;  // the model of enable=
    std::vector<ActionUse> actions;
};

// The family's model words: the shared model, and the numbers and texts the word takes (its
// numbers parameters, by name, where it says so); a word that names a deck or list takes that
// name alone.
struct ModelWord {
    TableModel model;
    int32_t numbers;
    int32_t texts;
    bool parameters = false;
};

const std::map<std::string, ModelWord>& modelWords() {
    using M = TableModel;
    static const std::map<std::string, ModelWord> words = {
        {"none", {M::kNone, 0, 0}},
        {"win.modelValue", {M::kAppValue, 0, 0}},
        {"factory.backgroundImageModel", {M::kBackgroundImage, 0, 0}},
        {"control.tutorialIsActiveModel", {M::kTutorialIsActive, 0, 0}},
        {"fader", {M::kOwnFader, 0, 0}},
        {"control", {M::kEbyControl, 0, 0}},
        {"param", {M::kParameter, 1, 0}},
        {"catalog", {M::kBrowsingCatalog, 0, 0}},
        {"catalog.goToParentFolderModel", {M::kBrowsingParent, 0, 0}},
        {"catalog.freeSpaceModel", {M::kCatalogFreeSpace, 0, 0}},
        {"catalog.deviceState", {M::kDeviceState, 0, 1}},
        {"catalog.folderNameLookup", {M::kFolderNameLookup, 0, 1}},
        {"deviceActive", {M::kDeviceActive, 0, 1}},
        {"paramActive", {M::kParamActive, 1, 0, true}},
        {"threadTension", {M::kThreadTension, 2, 0, true}},
        {"modifiedPercentage", {M::kModifiedPercentage, 1, 0, true}},
        {"paramBitmap", {M::kParamToBitmap, 1, 2, true}},
        {"vectorParam", {M::kVectorParam, 2, 0, true}},
        {"recommended", {M::kRecommended, 4, 2, true}},
        {"foot", {M::kFoot, 0, 0}},
        {"foot.realFootModel", {M::kRealFoot, 0, 0}},
        {"win.hoopModel", {M::kSetupHoop, 0, 0}},
        {"deck", {M::kDeckModel, 0, 0}},
        {"shaper", {M::kShaper, 0, 0}},
        {"drawer.gridModel", {M::kGrid, 0, 0}},
        {"design.hoopPosMode", {M::kHoopPosMode, 0, 0}},
        {"debugVisible", {M::kDebugVisible, 0, 0}},
        {"observables", {M::kObservables, 0, 1}},
        {"vectorParamBitmaps", {M::kVectorParamBitmaps, 2, 1, true}},
        {"foot.smileyFilter", {M::kFootFilter, 0, 0}},
        {"foot.recommendedFoot", {M::kRecommendedFoot, 0, 0}},
        {"foot.text", {M::kFootText, 0, 0}},
        {"endless.fillHoop", {M::kFillHoop, 0, 0}},
        {"endless.fitToHoop", {M::kFitToHoop, 0, 0}},
        {"endless.marker", {M::kMarker, 1, 0}},
        {"endless.repeatCount", {M::kRepeatCount, 0, 0}},
        {"endless.distance", {M::kDistance, 0, 0}},
        {"endless.repeatsText", {M::kRepeatsText, 0, 1}},
        {"endless.distanceText", {M::kDistanceText, 0, 1}},
        {"endless.linkPoint", {M::kLinkPoint, 1, 0}},
        {"design.stopLayerMode", {M::kStopLayerMode, 0, 0}},
        {"design.stitchingTime", {M::kStitchingTime, 0, 0}},
        {"design.designExtent", {M::kDesignExtent, 0, 0}},
        {"design.selectedDesignChanged", {M::kSelectedDesignChanged, 0, 0}},
        {"drawer", {M::kDrawer, 0, 0}},
        {"drawer.zoomIn", {M::kDrawerZoomIn, 0, 1}},
        {"drawer.isPanning", {M::kDrawerIsPanning, 0, 1}},
        {"editViewValue", {M::kEditViewValue, 0, 0}},
        {"editViewSize", {M::kEditViewSize, 0, 0}},
        {"stack", {M::kDesignStack, 0, 0}},
        {"stack.canSelect", {M::kCanSelectDesign, 1, 0}},
        {"pageText", {M::kPageText, 0, 0}},
        {"control.totalRemainingStitchesModel", {M::kTotalRemainingStitches, 0, 0}},
        {"control.layerRemainingStitchesModel", {M::kLayerRemainingStitches, 0, 0}},
        {"control.totalRemainingStitchingTimeModel", {M::kTotalRemainingTime, 0, 0}},
        {"control.layerRemainingStitchingTimeModel", {M::kLayerRemainingTime, 0, 0}},
        {"control.recalculateStitchesProgressModel", {M::kRecalculateProgress, 0, 0}},
        {"control.skipStitchesModel", {M::kSkipStitches, 0, 0}},
        {"control.threadBrokenModel", {M::kThreadBroken, 0, 0}},
        {"control.resequenceColorLayersModel", {M::kResequenceColorLayers, 0, 0}},
        {"control.addBastingStitchesModel", {M::kAddBastingStitches, 0, 0}},
        {"control.calibrateAllowedModel", {M::kCalibrateAllowed, 0, 0}},
        {"conditionItem", {M::kConditionItem, 0, 1}},
        {"footControlHeld", {M::kFootControlHeld, 0, 0}},
        {"design.stopLayerSelector", {M::kStopLayerSelector, 0, 0}},
        {"design.stopLayerSelector.brightColor", {M::kBrightColor, 0, 0}},
        {"design.stopLayerSelector.stopLayerType", {M::kStopLayerType, 0, 0}},
        {"design.threadBrand", {M::kThreadBrand, 0, 0}},
        {"design.threadCode", {M::kThreadCode, 0, 0}},
        {"transformation", {M::kTransformation, 2, 0}},
        {"numericText", {M::kTransformationText, 2, 1}},
        {"knob", {M::kIncrementKnob, 0, 0}},
        {"design.canDelete", {M::kCanDelete, 0, 0}},
        {"design.canClone", {M::kCanClone, 0, 0}},
        {"design.isLettering", {M::kIsLettering, 0, 0}},
        {"design.hasDesign", {M::kHasDesign, 0, 0}},
        {"design.insideHoop", {M::kInsideHoop, 0, 0}},
        {"design.beyondHoop", {M::kBeyondHoop, 0, 0}},
        {"design.designWidth", {M::kDesignWidth, 0, 0}},
        {"anyTransformation", {M::kAnyTransformation, 4, 0}},
        {"threadList", {M::kThreadList, 0, 0}},
        {"threadList.text", {M::kThreadText, 0, 0}},
        {"threadList.active", {M::kThreadActive, 0, 0}},
        {"threadChart", {M::kThreadChart, 0, 0}},
        {"threadChart.file", {M::kThreadChartFile, 0, 0}},
        {"numberText", {M::kNumberText, 0, 0}},
    };
    return words;
}

// The family's own verbs besides the generic ones (genericCall; its exitFader is the family's):
// the shared verb, its arguments in order (D a deck, L a list, H an HTML
// panel, M a model, T a quoted text, # a number) and a number a word gives without writing it.
struct VerbWord {
    TableVerb verb;
    const char* signature;
    std::optional<float> fixed;
};

const std::map<std::string, VerbWord>& verbWords() {
    using V = TableVerb;
    static const std::map<std::string, VerbWord> words = {
        {"copyValue", {V::kCopyValue, "MM", {}}},
        {"exitFader", {V::kExitFader, "M######", {}}},
        {"openDevice", {V::kOpenDevice, "T", {}}},
        {"setMode", {V::kSetMode, "#", {}}},
        {"escape", {V::kEscape, "", {}}},
        {"stitchOut", {V::kStitchOut, "", {}}},
        {"selectDesignByNumber", {V::kSelectDesignByNumber, "", {}}},
        {"pushTransform", {V::kPushTransform, "###", {}}},
        {"pushResetTransformations", {V::kPushResetTransformations, "#", {}}},
        {"popFunction", {V::kPopFunction, "#", {}}},
        {"initView", {V::kInitView, "T", {}}},
        {"exitView", {V::kExitView, "T", {}}},
        {"selectStitch", {V::kSelectStitch, "", {}}},
        {"moveDesign", {V::kMoveDesign, "", {}}},
        {"moveOrPan", {V::kMoveOrPan, "T", {}}},
        {"gesture", {V::kGestureView, "T", {}}},
        {"selectDesign", {V::kSelectDesign, "#", {}}},
        {"addDesign", {V::kAddDesign, "", {}}},
        {"gestureDelete", {V::kGestureDelete, "", {}}},
        {"sendMessage", {V::kSendMessage, "TT", {}}},
        {"ok", {V::kOk, "", {}}},
        {"editDesign", {V::kEditDesign, "", {}}},
        {"endlessFillHoop", {V::kEndlessFillHoop, "", {}}},
        {"goToUserStitch", {V::kGoToUserStitch, "", {}}},
        {"skipStitches", {V::kSkipStitches, "", {}}},
        {"undoSkipStitches", {V::kUndoSkipStitches, "", {}}},
        {"pushSkip", {V::kPushSkip, "##", {}}},
        {"apply", {V::kApplyTransform, "#", {}}},
        {"freeResources", {V::kFreeResources, "", 0.0f}},
        {"changeStitchSettings", {V::kChangeStitchSettings, "", {}}},
        {"checkOutline", {V::kCheckOutline, "", {}}},
        {"checkCenter", {V::kCheckCenter, "", {}}},
        {"checkTopLeft", {V::kCheckTopLeft, "", {}}},
        {"checkTopRight", {V::kCheckTopRight, "", {}}},
        {"checkBottomLeft", {V::kCheckBottomLeft, "", {}}},
        {"checkBottomRight", {V::kCheckBottomRight, "", {}}},
        {"newDesign", {V::kNewDesign, "", {}}},
        {"saveDesign", {V::kSaveDesign, "", {}}},
        {"appendDesign", {V::kAppendDesign, "", {}}},
        {"deleteDesign", {V::kDeleteDesign, "", {}}},
        {"cloneSelected", {V::kCloneSelected, "", {}}},
        {"deleteSelected", {V::kDeleteSelected, "", {}}},
        {"mapAllColours", {V::kMapAllColours, "", {}}},
        {"clickParent", {V::kClickParent, "", {}}},
        {"freeTreeResources", {V::kFreeResources, "", 1.0f}},
        {"pushScroll", {V::kPushScroll, "###", {}}},
        // The page's history buttons: the HTML panel's row takes them.
        {"historyBack", {V::kSelectCard, "H", {}}},
        {"historyForward", {V::kSelectCard, "H", {}}},
        {"pushSetValue", {V::kPushSetValue, "#M#", {}}},
        {"selectRecommendedFoot", {V::kSelectRecommendedFoot, "", {}}},
        {"addText", {V::kAddText, "MT", {}}},
        {"backSpace", {V::kBackSpace, "M", {}}},
        {"clearText", {V::kClearText, "M", {}}},
        {"initFillHoop", {V::kInitFillHoop, "", {}}},
        {"applyFillHoop", {V::kApplyFillHoop, "", {}}},
        {"selectLinkPoint", {V::kSelectLinkPoint, "#", {}}},
        {"selectBorderRefEndPoint", {V::kSelectBorderRefEndPoint, "", {}}},
    };
    return words;
}

// The trigger a position verb needs; the others go to click, show, hide, press or release.
bool fitsTrigger(TableVerb verb, TableTrigger trigger) {
    switch (verb) {
        case TableVerb::kSelectStitch:
        case TableVerb::kSelectBorderRefEndPoint:
            return trigger == TableTrigger::kPress;
        case TableVerb::kMoveDesign:
        case TableVerb::kMoveOrPan:
            return trigger == TableTrigger::kMove;
        case TableVerb::kGestureView:
            return trigger == TableTrigger::kGesture;
        case TableVerb::kGestureDelete:
            return trigger == TableTrigger::kRelease;
        default:  // a plain action also on a press, as the name of a tool touched
            return trigger != TableTrigger::kMove && trigger != TableTrigger::kGesture;
    }
}

class LayoutReader {
public:
    LayoutReader(const Source& source, const std::map<std::string, int32_t>& looks, const ParamCatalogue& params)
        : source_(source), looks_(looks), params_(params) {}

    std::vector<Node> read() {
        std::vector<Node> nodes;
        rows_ = treeRows({&source_}, UICKelto2::kOnAnyKind);
        for (const TreeRow& row : rows_) {
            where_ = row.where;
            current_ = static_cast<int32_t>(nodes.size());
            Node n = widget(row);
            // A list's children are its items.
            if (row.parent >= 0 && nodes[static_cast<size_t>(row.parent)].node.kind == TableWidgetKind::kList &&
                n.node.kind != TableWidgetKind::kActionButton && !n.plainChild)
                fail(row.line, "a list's items are action buttons");
            n.size = row.size;
            n.node.parent = static_cast<int16_t>(row.parent);
            if (n.node.parent >= 0) ++nodes[static_cast<size_t>(n.node.parent)].present;
            if (!n.name.empty() && !names_.emplace(n.name, static_cast<int32_t>(nodes.size())).second)
                fail(row.line, "widget " + n.name + " named twice");
            nodes.push_back(n);
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            Node& n = nodes[i];
            where_ = n.where;
            if (n.widgets >= 0 && n.widgets != n.size)
                fail(n.line, n.name + " holds " + std::to_string(n.size) + " widgets, " + std::to_string(n.widgets) +
                                 " expected");
            // The builder makes a row a container when it holds children or is a deck or list.
            const bool container =
                n.size > 1 || n.node.kind == TableWidgetKind::kCardDeck || n.node.kind == TableWidgetKind::kList;
            if (n.status != container)
                fail(n.line, n.status ? "status is a container's: a row with children, a deck or a list"
                                      : "a container says status");
            if (n.node.kind == TableWidgetKind::kCardDeck) {
                // A deck that picks its card by position has all of them; one that picks by value
                // may lack the cards still to come.
                const int32_t mode = settingWhole(n, TableField::kDeckMode);
                checkDeckCards(n, n.present, mode != 0 && mode != 3);
            }
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            Node& n = nodes[i];
            where_ = n.where;
            if (n.model) resolveModel(nodes, *n.model, n.node.model, n.node.modelArg);
            if (n.enableRef) {
                UICKelto2::TableNodeSetting& enable = settingFor(n, TableField::kEnable);
                resolveModel(nodes, *n.enableRef, enable.model, enable.whole);
            }
            for (ActionUse& a : n.actions) resolve(nodes, static_cast<int32_t>(i), a);
            where_ = n.where;
        }
        for (Node& n : nodes)
            n.actions.erase(std::remove_if(n.actions.begin(), n.actions.end(), isHistory), n.actions.end());
        return nodes;
    }

    const std::vector<Expr>& exprs() const { return exprs_; }
    const std::vector<TreeRow>& rows() const { return rows_; }

private:
    [[noreturn]] void fail(int32_t line, const std::string& reason) const {
        uitables::fail(source_, line, reason + where_);
    }

    // The parameter an argument names, by its catalogue name.
    int32_t parameter(int32_t line, const std::string& written) const {
        return params_.number(source_, line, written, where_);
    }

    // A history verb has bound its button to the panel's row and adds no action.
    static bool isHistory(const ActionUse& a) { return !a.history.empty(); }

    int32_t named(const std::vector<Node>& nodes, const std::string& name, TableWidgetKind kind, int32_t line) const {
        auto found = names_.find(name);
        if (found == names_.end()) fail(line, "unknown widget " + name);
        if (nodes[static_cast<size_t>(found->second)].node.kind != kind)
            fail(line, name + (kind == TableWidgetKind::kCardDeck    ? " is not a card deck"
                               : kind == TableWidgetKind::kHtmlPanel ? " is not an HTML panel"
                                                                     : " is not a list"));
        return found->second;
    }

    // The deck a deck(DECK) names or the list a pageText names; the model is fetched while its
    // row's widget is made.
    void resolveModel(const std::vector<Node>& nodes, const ModelRef& m, TableModel& model, int32_t& arg) {
        model = m.model;
        arg = m.arg;
        if (m.widget.empty()) return;
        where_ = m.where;
        const bool deck = m.model == TableModel::kDeckModel;
        arg = named(nodes, m.widget, deck ? TableWidgetKind::kCardDeck : TableWidgetKind::kList, m.line);
        if (arg > m.user) fail(m.line, m.widget + " is made after the row that names it");
    }

    void resolve(std::vector<Node>& nodes, int32_t self, ActionUse& a) {
        Node& n = nodes[static_cast<size_t>(self)];
        UICKelto2::TableAction& e = a.action;
        if (a.model) resolveModel(nodes, *a.model, e.model, e.modelArg);
        if (a.model2) resolveModel(nodes, *a.model2, e.model2, e.model2Arg);
        where_ = n.where;
        if (a.node.empty()) return;
        if (!a.history.empty()) {
            // historyBack and historyForward: the button of the panel's history.
            const int32_t page = named(nodes, a.node, TableWidgetKind::kHtmlPanel, n.line);
            if (n.node.kind != TableWidgetKind::kActionButton && n.node.kind != TableWidgetKind::kValueButton)
                fail(n.line, "a history button is a button");
            settingFor(nodes[static_cast<size_t>(page)], a.history == "back" ? TableField::kBack : TableField::kForward)
                .whole = self;
            return;
        }
        if (e.verb == TableVerb::kNoExitFader) {
            e.deck = static_cast<int16_t>(named(nodes, a.node, TableWidgetKind::kCardDeck, n.line));
        } else if (e.verb == TableVerb::kSelectCard) {
            e.deck = static_cast<int16_t>(named(nodes, a.node, TableWidgetKind::kCardDeck, n.line));
            const Node& d = nodes[static_cast<size_t>(e.deck)];
            const int32_t card = static_cast<int32_t>(e.args[0]);
            if (card < 0 || card >= settingWhole(d, TableField::kCards))
                fail(n.line, "card " + std::to_string(card) + " of " + a.node + " does not exist");
        } else {
            e.target = static_cast<int16_t>(named(nodes, a.node, TableWidgetKind::kList, n.line));
            if (n.node.kind != TableWidgetKind::kActionButton) fail(n.line, "a scroll item is an action button's");
        }
    }

    ModelRef model(int32_t line, const std::string& text) {
        const WordCall call = wordCall(source_, line, text);
        const std::string& word = call.word;
        auto found = modelWords().find(word);
        if (found == modelWords().end()) fail(line, "unknown model " + word);
        const ModelWord& w = found->second;
        ModelRef ref;
        ref.line = line;
        ref.where = where_;
        ref.model = w.model;
        ref.user = current_;
        const std::vector<std::string>& args = call.args;
        const bool names = w.model == TableModel::kPageText || w.model == TableModel::kDeckModel;
        const size_t wanted = names ? 1 : static_cast<size_t>(w.numbers + w.texts);
        if (args.size() != wanted) fail(line, "model " + word + " takes " + std::to_string(wanted) + " arguments");
        if (names) {
            ref.widget = args[0];
        } else if (w.model == TableModel::kParameter) {
            ref.arg = parameter(line, args[0]);
        } else if (wanted > 0) {
            Expr e;
            e.expr = {w.model, 0, -1, -1, {0, 0, 0, 0}, nullptr, nullptr, nullptr};
            for (int32_t i = 0; i < w.numbers; ++i) {
                const std::string& arg = args[static_cast<size_t>(i)];
                e.expr.numbers[i] =
                    static_cast<float>(w.parameters ? parameter(line, arg) : integer(source_, line, arg));
            }
            for (int32_t i = 0; i < w.texts; ++i)
                e.texts.push_back(bytesOf(unquote(source_, line, args[static_cast<size_t>(w.numbers + i)])));
            e.expr.arg = static_cast<int32_t>(exprs_.size());
            ref.arg = e.expr.arg;
            exprs_.push_back(e);
        }
        return ref;
    }

    ActionUse action(int32_t line, TableTrigger trigger, const ActionCall& call) {
        const std::string& word = call.verb;
        ActionUse a;
        if (GenericCall g; word != "exitFader" && genericCall(source_, line, trigger, call, g)) {
            if (!fitsTrigger(g.action.verb, trigger)) fail(line, "action " + word + " does not go to this trigger");
            a.action = g.action;
            a.node = g.deck.empty() ? g.target : g.deck;
            if (!g.model.empty()) a.model = model(line, g.model);
            if (!g.parameter.empty()) a.action.args[1] = static_cast<float>(parameter(line, g.parameter));
            return a;
        }
        auto found = verbWords().find(word);
        if (found == verbWords().end()) fail(line, "unknown action " + word);
        const VerbWord& v = found->second;
        if (!fitsTrigger(v.verb, trigger)) fail(line, "action " + word + " does not go to this trigger");
        const std::vector<std::string>& args = call.args;
        const std::string signature = v.signature;
        if (args.size() != signature.size())
            fail(line, word + " takes " + std::to_string(signature.size()) + " arguments");
        a.action = {trigger, v.verb, TableModel::kNone, 0, -1, -1, {}, nullptr, nullptr, TableModel::kNone, 0};
        int32_t number = 0;
        if (v.fixed) a.action.args[number++] = *v.fixed;
        // An exit fader is the widget's own.
        if (v.verb == TableVerb::kExitFader) a.action.target = static_cast<int16_t>(current_);
        for (size_t i = 0; i < signature.size(); ++i) {
            switch (signature[i]) {
                case 'H':
                    a.history = word == "historyBack" ? "back" : "forward";
                    [[fallthrough]];
                case 'D':
                case 'L':
                    a.node = args[i];
                    break;
                case 'M':
                    (a.model ? a.model2 : a.model) = model(line, args[i]);
                    break;
                case 'T':
                    (a.text.empty() ? a.text : a.text2) = unquote(source_, line, args[i]);
                    break;
                default:
                    a.action.args[number++] = decimal(source_, line, args[i]);
                    break;
            }
        }
        return a;
    }

    Node widget(const TreeRow& row) {
        Node n;
        takeRow(row, n);
        UICKelto2::TableNode& e = n.node;
        for (const Setting& setting : readTableSettings(row, n, 3, row.where)) {
            const std::string& key = setting.key;
            const std::string& value = setting.value;
            if (setting.bare && key == "status") {
                n.status = true;
                continue;
            }
            if (setting.bare) fail(row.line, "unknown setting " + key);
            TableTrigger trigger{};
            if (key == "look") {
                const int32_t look = namedLook(value, looks_);
                if (look < 0) fail(row.line, "unknown look " + value);
                e.look = static_cast<int16_t>(look);
            } else if (key == "model") {
                n.model = model(row.line, value);
            } else if (key == "widgets") {
                n.widgets = integer(source_, row.line, value);
            } else if (key == "item" && value == "0") {
                n.plainChild = true;
            } else if (tableTrigger(key, "click show hide press release move gesture", trigger)) {
                for (const ActionCall& call : actionCalls(source_, row.line, value))
                    n.actions.push_back(action(row.line, trigger, call));
            } else {
                fail(row.line, "unknown setting " + key);
            }
        }
        if (const std::string& word = textOf(n, TableField::kEnable); !word.empty())
            n.enableRef = model(row.line, word);
        if (e.look < 0) fail(row.line, "a widget names its look");
        return n;
    }

    const Source& source_;
    const std::map<std::string, int32_t>& looks_;
    const ParamCatalogue& params_;
    std::map<std::string, int32_t> names_;
    std::vector<Expr> exprs_;
    std::vector<TreeRow> rows_;
    std::string where_;
    int32_t current_ = 0;  // the node being read
};

// The device names of the device-state models and of the open-device actions, one array each:
// a device-state model is active while its catalogue holds the very pointer it was made for, so
// every row of one name points at one object, and no literal of equal text elsewhere in the
// program is that object, whatever the linker merges.
class DeviceNames {
public:
    void add(const std::string& text) {
        if (names_.count(text) == 0) names_.emplace(text, "kEbyDeviceName" + std::to_string(names_.size()));
    }
    const std::string& name(const std::string& text) const { return names_.at(text); }
    std::string arrays() const {
        std::ostringstream t;
        t << "namespace {\n";
        for (const auto& [text, name] : names_) t << "constexpr char " << name << "[] = " << cString(text) << ";\n";
        t << "}  // namespace\n\n";
        return t.str();
    }

private:
    std::map<std::string, std::string> names_;
};

bool namesDevice(TableModel model) { return model == TableModel::kDeviceState || model == TableModel::kDeviceActive; }

}  // namespace

std::string ebyLayoutRows(const Source& layout, const std::map<std::string, int32_t>& looks, const Source& catalogue) {
    const ParamCatalogue params(catalogue);
    LayoutReader reader(layout, looks, params);
    const std::vector<Node> nodes = reader.read();
    checkTreeTotals(layout, reader.rows());
    DeviceNames devices;
    for (const Expr& e : reader.exprs())
        if (namesDevice(e.expr.model)) devices.add(e.texts.at(0));
    for (const Node& n : nodes)
        for (const ActionUse& a : n.actions)
            if (a.action.verb == TableVerb::kOpenDevice) devices.add(a.text);
    std::ostringstream t;
    t << "namespace UICKelto2 {\n\n" << devices.arrays();
    // One record more than the expressions, so that the array is never empty.
    t << "const TableModelExpr kEbyModelExprs[] = {\n";
    for (const Expr& e : reader.exprs()) {
        const auto textAt = [&e](size_t i) { return i < e.texts.size() ? cString(e.texts[i]) : "nullptr"; };
        const std::string text = namesDevice(e.expr.model) ? devices.name(e.texts.at(0)) : textAt(0);
        t << spelledExprRow(e.expr, text, textAt(1), "nullptr");
    }
    t << exprRow({UICKelto2::TableModel::kNone, 0, -1, -1, {0, 0, 0, 0}, nullptr, nullptr, nullptr}, nullptr, nullptr,
                 nullptr);
    t << "};\nconst uint16_t kEbyModelExprCount = " << reader.exprs().size() << ";\n\n";
    t << treeArrays("Eby", nodes, [&devices](const ActionUse& a) {
        if (a.action.verb == TableVerb::kOpenDevice)
            return spelledActionRow(a.action, devices.name(a.text), a.text2.empty() ? "nullptr" : cString(a.text2));
        return actionRow(a.action, a.text, a.text2);
    });
    t << "namespace {\nUIF::CUIFStreamedBitmapProvider* embroideryBitmap(int32_t index);\n}  // namespace\n\n";
    t << "const TableSet kEbyTables = {kEbyBitmapNames, kEbyBitmapOpaque, kEbyBitmapCount, kEbyLookItems,\n"
         "                                 kEbyLookRows,    kEbyLookCount,    kEbyNodes,       kEbyNodeCount,\n"
         "                                 kEbyActions,     kEbyActionCount,  embroideryBitmap};\n\n";
    t << "namespace {\nUIF::CUIFStreamedBitmapProvider* embroideryBitmap(int32_t index) { return "
         "tableBitmap(kEbyTables, "
         "index); }\n}  // namespace\n\n}  // namespace UICKelto2\n";
    return t.str();
}

}  // namespace uitables
