// The sewing window's builder: the combination's models and actions, the models made of others
// and the settings of value buttons, clickables, lists and bar graphs.
#include <algorithm>
#include <cmath>

#include "fatal/assertionfailed.h"
#include "uickelto2/cuisewmodelattributeschanged.h"
#include "uickelto2/cuiwinsewing.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmodelattributeschanged.h"
#include "uicsew/cuicsewmodelbalanceffyffxufy.h"
#include "uicsew/cuicsewmodelhaslengthcontrolfeature.h"
#include "uicsew/cuicsewmodelstitchlength.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicutil/cuifavoritefunction.h"
#include "uicutil/cuimodelpointer.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbargraph.h"
#include "uif/cuiffader.h"
#include "uif/cuifincrementedvaluemodel.h"
#include "uif/cuiflist.h"
#include "uif/cuifmaxvaluemodel.h"
#include "uif/cuifmultipleselectedpresentationmodel.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvaluestatemodel.h"
#include "uif/cuifvaluetoenabledmodel.h"

namespace UICKelto2 {

namespace {

// A null model and a model of another type both come out of the dynamic_cast as null, so this one
// check refuses either. Table entries name their operands by index alone, and this is where an
// operand that is no value model is caught, before anything is built on it.
UIF::CUIFValueModel* valueModelOf(UIF::CUIFPresentationModel* model) {
    auto* value = dynamic_cast<UIF::CUIFValueModel*>(model);
    TQX_CHECK(value != nullptr);
    return value;
}

}  // namespace

// The cases listed here ignore arg. Any model without a case goes on to expressionModel, which
// reads arg as an index into kSewModelExprs, so a model that reaches this method needs a case in
// one of the two switches or a check fails.
UIF::CUIFPresentationModel* CUIWinSewing::combinationModel(SewModel model, int32_t arg) {
    UICSew::CUICSewControl* sewing = control();
    TQX_CHECK(sewing != nullptr);
    // This may be null: only the four cases that use the combination check it, so the others are
    // not refused for want of one.
    UICSew::CUICSewStitchSnapshotCombination* snapshot = sewing->stitchSnapshotCombination();
    switch (model) {
        case SewModel::kSnapshot:
            TQX_CHECK(snapshot != nullptr);
            return snapshot;
        case SewModel::kAllSelected:
            TQX_CHECK(snapshot != nullptr);
            return snapshot->allPatternsSelectedModel();
        case SewModel::kPatternPosition:
            TQX_CHECK(snapshot != nullptr);
            return snapshot->patternPositionModel();
        case SewModel::kSelectedPattern:
            TQX_CHECK(snapshot != nullptr);
            return snapshot->selectedPatternModel();
        case SewModel::kPatternSelectionType:
            return sewing->patternSelectionTypeModel();
        case SewModel::kStitchLength:
            return stitchLengthModel();
        case SewModel::kHasLengthControlFeature:
            return hasLengthControlFeatureModel();
        case SewModel::kAttributesChanged:
            return UICSew::CUICSewModelAttributesChanged::getAttributesChangedModel();
        case SewModel::kSharedAttributesChanged:
            return CUISewModelAttributesChanged::getUISewAttributesChangedModel();
        case SewModel::kBalance:
            // Allocated anew on every call, so two rows that name the balance get two separate
            // models.
            return new UICSew::CUICSewModelBalanceFFYFFXUFY();
        default:
            return expressionModel(arg);
    }
}

// A new model over the entry's sub-models, each made afresh.
UIF::CUIFPresentationModel* CUIWinSewing::expressionModel(int32_t index) {
    TQX_CHECK(index >= 0 && index < kSewModelExprCount);
    const SewModelExpr& e = kSewModelExprs[index];
    // An operand goes back through modelOf, so it can be a plain model or another expression. For
    // an expression the operand entry's arg must again be the index of the entry to build, since
    // only model and arg are passed on, not its text or numbers. Entries must not lead back to
    // themselves, because nothing here would end the recursion.
    auto sub = [this](int16_t at) {
        TQX_CHECK(at >= 0 && at < kSewModelExprCount);
        return modelOf(kSewModelExprs[at].model, kSewModelExprs[at].arg);
    };
    switch (e.model) {
        case SewModel::kViewZoom:
            return UICSew::CUICSewStitchView::zoomModelOf(e.text);
        case SewModel::kAnyOf:
            // Both operands are made while the constructor's arguments are evaluated, in an order
            // the language leaves open, so neither may rely on the other being made first.
            return new UIF::CUIFMultipleSelectedPresentationModel(sub(e.first), sub(e.second));
        case SewModel::kValueState:
            // Only the first operand has to be a value model; the second is passed on as it comes.
            return new UIF::CUIFValueStateModel(valueModelOf(sub(e.first)), sub(e.second));
        case SewModel::kNumericText:
            return new UIF::CUIFNumericTextPresentationModel(valueModelOf(sub(e.first)), e.text, e.numbers[0]);
        case SewModel::kMultiplied:
            return new UIF::CUIFMultipliedValueModel(valueModelOf(sub(e.first)), e.numbers[0]);
        case SewModel::kMaxValue:
            return new UIF::CUIFMaxValueModel(valueModelOf(sub(e.first)), e.numbers[0]);
        case SewModel::kSum:
            return new UIF::CUIFIncrementedValueModel(valueModelOf(sub(e.first)), valueModelOf(sub(e.second)));
        case SewModel::kValueToEnabled:
            // The first number is cut to an integer, so 2.9 in the table would arrive as 2.
            return new UIF::CUIFValueToEnabledModel(valueModelOf(sub(e.first)), static_cast<int32_t>(e.numbers[0]),
                                                    e.numbers[1]);
        case SewModel::kPointer:
            return new UICUtil::CUIModelPointer(valueModelOf(sub(e.first)), e.numbers[0]);
        default:
            TQX_CHECK(false);
            return nullptr;
    }
}

// At most one row is applied, the first with the widget's node number; a widget without a row
// keeps what it had. The type tests are separate ifs and not a chain, so a widget that is of
// several of these types takes the settings of each.
void CUIWinSewing::applySettings(int32_t index, UIF::CUIFWidget* widget) {
    const SewWidgetSettings* end = kSewWidgetSettings + kSewWidgetSettingsCount;
    // The binary search works only while the rows are sorted by rising node. With nodes 3, 7 and
    // 9, index 5 lands on the row for 7 and index 12 on the end, so both tests below are needed,
    // the one for the end first because that row cannot be read.
    const SewWidgetSettings* s = std::lower_bound(
        kSewWidgetSettings, end, index, [](const SewWidgetSettings& row, int32_t node) { return row.node < node; });
    if (s == end || s->node != index) return;
    if (auto* value = dynamic_cast<UIF::CUIFValueButton*>(widget)) {
        // NaN marks a step that the row leaves alone, which keeps zero and negative numbers free
        // as real values. It takes isnan to find it, as NaN compares unequal even to itself.
        if (!std::isnan(s->step)) value->setStep(s->step);
        if (s->valueMode >= 0) value->setMode(s->valueMode);
        // Three states in one number: negative leaves the wrapping alone, 0 turns it off and a
        // positive number turns it on. The draw mode below is read the same way.
        if (s->wrap >= 0) value->setWrap(s->wrap != 0);
    }
    if (auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget)) {
        if (s->repeatMode >= 0) clickable->setRepeatMode(s->repeatMode);
        // The table can only switch an option on: 0 means that none is named, and false is never
        // passed. The list option, the default mark and the touch input follow the same rule.
        if (s->option != 0) clickable->setOption(s->option, true);
        if (s->enable != SewModel::kNone) clickable->setEnableModel(modelOf(s->enable, s->enableArg));
    }
    if (auto* list = dynamic_cast<UIF::CUIFList*>(widget)) {
        if (s->itemsPerStep > 0) list->setItemsPerStep(s->itemsPerStep);
        if (s->listOption != 0) list->setOption(s->listOption, true);
    }
    if (auto* bar = dynamic_cast<UIF::CUIFBarGraph*>(widget)) {
        if (s->markerId != 0) bar->setMarkerId(s->markerId);
        if (s->markDefault) bar->setMarkDefault(true);
        if (s->touch) bar->setTouchInput(true);
        if (s->drawMode >= 0) bar->setDrawMode(s->drawMode != 0);
    }
}

// The verb picks the maker and the trigger picks where the widget keeps the result. An action that
// takes a position goes into one pointer and a plain one into the other, because the two kinds are
// added through different methods.
void CUIWinSewing::addCombinationAction(const SewAction& a, UIF::CUIFWidget* widget) {
    UICSew::CUICSewStitchSnapshotCombination* snapshot = control()->stitchSnapshotCombination();
    auto whole = [](float v) { return static_cast<int32_t>(v); };
    UIF::IUIFActionPosCB* position = nullptr;
    UIF::IUIFActionCB* action = nullptr;
    switch (a.verb) {
        case SewVerb::kCaptureFocus:
            action = UICSew::CUICSewStitchView::get(a.text)->createCaptureFocusAction();
            break;
        case SewVerb::kSelectPattern:
            TQX_CHECK(snapshot != nullptr);
            position = snapshot->createSelectPatternAction();
            break;
        case SewVerb::kMovePattern:
            TQX_CHECK(snapshot != nullptr);
            position = snapshot->createMovePatternAction();
            break;
        case SewVerb::kGestureDelete:
            position = createGestureDeleteAction();
            break;
        case SewVerb::kRemovePattern:
            action = removePatternAction();
            break;
        case SewVerb::kRemoveAllPatterns:
            action = removeAllPatternsAction();
            break;
        case SewVerb::kKeepBalanced:
            TQX_CHECK(snapshot != nullptr);
            action = snapshot->createKeepRecentBalancedSegmentsAction(a.args[0] != 0);
            break;
        case SewVerb::kFavourite:
            action = UICUtil::CUIFavoriteFunction::createRegisterWidgetAction(whole(a.args[0]), widget);
            break;
        case SewVerb::kNoFavourite:
            action = UICUtil::CUIFavoriteFunction::createUnregisterWidgetAction(widget);
            break;
        case SewVerb::kSlideIn:
            // The null goes in between the fifth and the sixth number, so args[5] lands one
            // parameter later than its index suggests.
            action = new UIF::CUIFFader(widget, whole(a.args[0]), whole(a.args[1]), whole(a.args[2]), whole(a.args[3]),
                                        whole(a.args[4]), nullptr, whole(a.args[5]));
            break;
        case SewVerb::kClickSelf: {
            auto* clickable = dynamic_cast<UIF::CUIFClickable*>(widget);
            TQX_CHECK(clickable != nullptr);
            action = clickable->createClickAction();
            break;
        }
        default:
            TQX_CHECK(false);
            break;
    }
    // Actions with a position fit only press, release and move; a row that puts one on click, show
    // or hide fails the check.
    if (position != nullptr) {
        switch (a.trigger) {
            case SewTrigger::kPress:
                widget->addPressAction(position);
                break;
            case SewTrigger::kRelease:
                widget->addReleaseAction(position);
                break;
            case SewTrigger::kMove:
                widget->addMoveAction(position);
                break;
            default:
                TQX_CHECK(false);  // refused by the generator
                break;
        }
        return;
    }
    if (action == nullptr) return;  // no favourite functions in this program
    // Plain actions fit every trigger handled here but move. Press and release need the Plain
    // methods, as the ones without that word took the position kind above.
    switch (a.trigger) {
        case SewTrigger::kClick:
            widget->addAction(action);
            break;
        case SewTrigger::kShow:
            widget->addShowAction(action);
            break;
        case SewTrigger::kHide:
            widget->addHideAction(action);
            break;
        case SewTrigger::kPress:
            widget->addPressPlainAction(action);
            break;
        case SewTrigger::kRelease:
            widget->addReleasePlainAction(action);
            break;
        case SewTrigger::kMove:
            TQX_CHECK(false);  // refused by the generator
            break;
    }
}

}  // namespace UICKelto2
