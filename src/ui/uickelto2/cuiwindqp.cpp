/*
 * Runs the stitch-regulator screen from generated tables. createWidgets sets up the shared stitch
 * view and has the table builder make the tree, which comes back to modelOf and actionOf for the
 * models and verbs of this family. modelOf answers the sewing models by name and takes other
 * models as expressions, which expressionModel composes from operands in the same table. root_
 * tells whether a tree exists and so decides between building and a mere redraw.
 */
#include "uickelto2/cuiwindqp.h"

#include "fatal/assertionfailed.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegthing.h"
#include "uici/cuiparamadapter.h"
#include "uickelto2/uikelto2dqptables.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmodelattributeschanged.h"
#include "uicsew/cuicsewmodelhaspatternnumber.h"
#include "uicsew/cuicsewmodelisdarningstitch.h"
#include "uicsew/cuicsewmodelstitchlength.h"
#include "uicsew/cuicsewmodelstitchplatealerted.h"
#include "uicsew/cuicsewmodelstitchwidth.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicsew/sharedmodels.h"
#include "uicutil/cmodelparamtobitmap.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuimodelispunchtoolactive.h"
#include "uicutil/cuimodelmodifiedpercentage.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uicutil/cuimodelvectorparam.h"
#include "uif/cuiffader.h"
#include "uif/cuifmultipleselectedpresentationmodel.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifvaluestatemodel.h"
#include "uif/cuifwidget.h"

namespace UICKelto2 {

// CUICSewWin is the first base, so the window part is already constructed when the table builder
// receives this as its adapter.
CUIWinDQP::CUIWinDQP(UICSew::CUICSewApp* subApp) : CUICSewWin(subApp), CUITableBuilder(kDqpTables, this) {
    TQX_CHECK(subApp != nullptr);
    subApp_ = subApp;
}

CUIWinDQP::~CUIWinDQP() = default;

void CUIWinDQP::releaseWidgets() {
    releaseTree();
    // The null root_ is what lets the next createWidgets build again instead of queuing a redraw.
    root_ = nullptr;
}

void CUIWinDQP::createWidgets(peg::PegThing* parent) {
    if (root_ != nullptr) {
        peg::queueRedraw();
        return;
    }
    TQX_CHECK(parent != nullptr);
    // Runs at every build and not once in the constructor, because the view is shared by name and
    // may hold another screen's settings by now.
    configureStitchView();
    root_ = buildInto(parent);
}

// The shared single-pattern view shows the combination's current pattern.
void CUIWinDQP::configureStitchView() {
    UICSew::CUICSewStitchView* view = UICSew::CUICSewStitchView::get("SingleView");
    // The snapshot combination is asked for behind this check, in the same way as modelOf guards
    // the models it takes from it.
    TQX_CHECK(control() != nullptr);
    view->setSnapshot(stitchSnapshotCombination());
    view->stitchColor = UIF::CUIFColor(250, 250, 250, 0);
    view->frameStyle = 1;
    view->iconMode = 0;
    view->highlightMode = 2;
    view->mode = 5;
    view->centerOffsetY = 76;
    view->patternRepetitions = 10;
    view->showNeedlePosition = true;
    view->highlightWidth = 2;
    view->mapping.setRangePair(54, 9000);
}

UIF::CUIFPresentationModel* CUIWinDQP::modelOf(TableModel model, int32_t arg) {
    UICSew::CUICSewControl* sewing = control();
    // Called just in the cases that depend on the control. Checking at the top would make models
    // such as the stitch width fatal without a control too.
    auto needControl = [sewing]() { TQX_CHECK(sewing != nullptr); };
    switch (model) {
        case TableModel::kAppValue:
            return appValueModel();
        case TableModel::kTutorialIsActive:
            needControl();
            return sewing->tutorialIsActiveModel();
        case TableModel::kStitchCategory:
            needControl();
            return sewing->stitchCategoryModel();
        case TableModel::kOwnFader:
            // A new fader model at each call, so two rows that name it do not move together.
            return new UIF::CUIFFader::CModel(nullptr);
        case TableModel::kSubModeModel:
            return subModeModel();
        case TableModel::kPatternSelectionType:
            needControl();
            return patternSelectionTypeModel();
        case TableModel::kStitchWidth:
            return stitchWidthModel();
        case TableModel::kStitchLength:
            return stitchLengthModel();
        case TableModel::kBrowsingCatalog:
            needControl();
            return storageDeviceCatalog();
        case TableModel::kAllPatternsSelected:
            needControl();
            return stitchSnapshotCombination()->allPatternsSelectedModel();
        case TableModel::kSnapshotCombination:
            needControl();
            return stitchSnapshotCombination();
        case TableModel::kCurrentPattern:
            needControl();
            return stitchSnapshotCombination()->modelForCurrentValue();
        case TableModel::kStitchPlateAlerted:
            return UICSew::getStitchPlateAlertedModel();
        case TableModel::kIsDarningStitch:
            return UICSew::getIsDarningStitchModel();
        case TableModel::kSewAttributesChanged:
            return UICSew::getAttributesChangedModel();
        case TableModel::kHasPatternNumber:
            return UICSew::getHasPatternNumberModel();
        case TableModel::kPunchTool:
            return UICUtil::getIsPunchToolActiveModel(appParameters());
        default:
            // A model not listed above is an expression, and arg is then its index in
            // kDqpModelExprs. An arg of -1 gives no model, while an expression of an unknown kind
            // is fatal in expressionModel.
            return expressionModel(arg);
    }
}

UIF::CUIFPresentationModel* CUIWinDQP::expressionModel(int32_t index) {
    if (index < 0) return nullptr;
    TQX_CHECK(index < kDqpModelExprCount);
    const TableModelExpr& e = kDqpModelExprs[index];
    // Resolves an operand through tableModel, which can come back here for a nested expression.
    // The table must therefore not let an expression lead back to itself. An operand of -1 means
    // none and gives null.
    auto sub = [this](int32_t at) {
        return at < 0 ? nullptr : tableModel(kDqpModelExprs[at].model, kDqpModelExprs[at].arg);
    };
    // Reads the number without looking at the leaf's kind and, unlike sub, has no case for -1, so
    // first and second must name parameter leaves wherever param is used.
    auto param = [](int32_t at) { return kDqpModelExprs[at].arg; };  // a parameter leaf's number
    switch (e.model) {
        case TableModel::kParamToBitmap:
            return new UICUtil::CModelParamToBitmap(parameterAdapter(param(e.first)), e.text, e.text2);
        case TableModel::kModifiedPercentage:
            return new UICUtil::CUIModelModifiedPercentage(asValueModel(sub(e.first)), false);
        case TableModel::kVectorParam:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(param(e.first)), parameterAdapter(param(e.second)),
                                                    e.text, e.text2, e.text3);
        case TableModel::kActiveFlag:
            return new UIF::CUIFSelectedValueModel(sub(e.first), false);
        case TableModel::kValueState:
            // The operands differ in role: the first must be a value model, the second is passed
            // on as a plain presentation model and gives the state.
            return new UIF::CUIFValueStateModel(asValueModel(sub(e.first)), sub(e.second));
        case TableModel::kAnyOf:
            return new UIF::CUIFMultipleSelectedPresentationModel(sub(e.first), sub(e.second));
        case TableModel::kMultiplied:
            return new UIF::CUIFMultipliedValueModel(asValueModel(sub(e.first)), e.numbers[0]);
        case TableModel::kNumericText:
            return new UIF::CUIFNumericTextPresentationModel(asValueModel(sub(e.first)), e.text, e.numbers[0]);
        case TableModel::kObservables:
            return new UICUtil::CUIModelObservables(e.text);
        default:
            TQX_CHECK(false);
            return nullptr;
    }
}

UIF::IUIFActionCB* CUIWinDQP::actionOf(int32_t, const TableAction& action) {
    // This family has one verb of its own, so a single check covers both a wrong verb and a
    // missing mode factory, and the row never silently goes without its action.
    TQX_CHECK(action.verb == TableVerb::kChangeMode && modeFactory() != nullptr);
    return modeFactory()->createChangeMode(static_cast<int32_t>(action.args[0]), static_cast<int32_t>(action.args[1]));
}

}  // namespace UICKelto2
