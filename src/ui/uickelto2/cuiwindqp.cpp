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

CUIWinDQP::CUIWinDQP(UICSew::CUICSewApp* subApp) : CUICSewWin(subApp), CUITableBuilder(kDqpTables, this) {
    TQX_CHECK(subApp != nullptr);
    subApp_ = subApp;
}

CUIWinDQP::~CUIWinDQP() = default;

void CUIWinDQP::releaseWidgets() {
    releaseTree();
    root_ = nullptr;
}

void CUIWinDQP::createWidgets(peg::PegThing* parent) {
    if (root_ != nullptr) {
        peg::queueRedraw();
        return;
    }
    TQX_CHECK(parent != nullptr);
    configureStitchView();
    root_ = buildInto(parent);
}

// The shared single-pattern view shows the combination's current pattern.
void CUIWinDQP::configureStitchView() {
    UICSew::CUICSewStitchView* view = UICSew::CUICSewStitchView::get("SingleView");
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

UIF::CUIFPresentationModel* CUIWinDQP::modelOf(SewModel model, int32_t arg) {
    UICSew::CUICSewControl* sewing = control();
    auto needControl = [sewing]() { TQX_CHECK(sewing != nullptr); };
    switch (model) {
        case SewModel::kAppValue:
            return appValueModel();
        case SewModel::kTutorialIsActive:
            needControl();
            return sewing->tutorialIsActiveModel();
        case SewModel::kStitchCategory:
            needControl();
            return sewing->stitchCategoryModel();
        case SewModel::kOwnFader:
            return new UIF::CUIFFader::CModel(nullptr);
        case SewModel::kSubModeModel:
            return subModeModel();
        case SewModel::kPatternSelectionType:
            needControl();
            return patternSelectionTypeModel();
        case SewModel::kStitchWidth:
            return stitchWidthModel();
        case SewModel::kStitchLength:
            return stitchLengthModel();
        case SewModel::kBrowsingCatalog:
            needControl();
            return storageDeviceCatalog();
        case SewModel::kAllPatternsSelected:
            needControl();
            return stitchSnapshotCombination()->allPatternsSelectedModel();
        case SewModel::kSnapshotCombination:
            needControl();
            return stitchSnapshotCombination();
        case SewModel::kCurrentPattern:
            needControl();
            return stitchSnapshotCombination()->modelForCurrentValue();
        case SewModel::kStitchPlateAlerted:
            return UICSew::getStitchPlateAlertedModel();
        case SewModel::kIsDarningStitch:
            return UICSew::getIsDarningStitchModel();
        case SewModel::kSewAttributesChanged:
            return UICSew::getAttributesChangedModel();
        case SewModel::kHasPatternNumber:
            return UICSew::getHasPatternNumberModel();
        case SewModel::kPunchTool:
            return UICUtil::getIsPunchToolActiveModel(appParameters());
        default:
            return expressionModel(arg);
    }
}

UIF::CUIFPresentationModel* CUIWinDQP::expressionModel(int32_t index) {
    if (index < 0) return nullptr;
    TQX_CHECK(index < kDqpModelExprCount);
    const SewModelExpr& e = kDqpModelExprs[index];
    auto sub = [this](int32_t at) {
        return at < 0 ? nullptr : tableModel(kDqpModelExprs[at].model, kDqpModelExprs[at].arg);
    };
    auto param = [](int32_t at) { return kDqpModelExprs[at].arg; };  // a parameter leaf's number
    switch (e.model) {
        case SewModel::kParamToBitmap:
            return new UICUtil::CModelParamToBitmap(parameterAdapter(param(e.first)), e.text, e.text2);
        case SewModel::kModifiedPercentage:
            return new UICUtil::CUIModelModifiedPercentage(asValueModel(sub(e.first)), false);
        case SewModel::kVectorParam:
            return new UICUtil::CUIModelVectorParam(parameterAdapter(param(e.first)), parameterAdapter(param(e.second)),
                                                    e.text, e.text2, e.text3);
        case SewModel::kActiveFlag:
            return new UIF::CUIFSelectedValueModel(sub(e.first), false);
        case SewModel::kValueState:
            return new UIF::CUIFValueStateModel(asValueModel(sub(e.first)), sub(e.second));
        case SewModel::kAnyOf:
            return new UIF::CUIFMultipleSelectedPresentationModel(sub(e.first), sub(e.second));
        case SewModel::kMultiplied:
            return new UIF::CUIFMultipliedValueModel(asValueModel(sub(e.first)), e.numbers[0]);
        case SewModel::kNumericText:
            return new UIF::CUIFNumericTextPresentationModel(asValueModel(sub(e.first)), e.text, e.numbers[0]);
        case SewModel::kObservables:
            return new UICUtil::CUIModelObservables(e.text);
        default:
            TQX_CHECK(false);
            return nullptr;
    }
}

UIF::IUIFActionCB* CUIWinDQP::actionOf(int32_t, const SewAction& action) {
    TQX_CHECK(action.verb == SewVerb::kChangeMode && modeFactory() != nullptr);
    return modeFactory()->createChangeMode(static_cast<int32_t>(action.args[0]), static_cast<int32_t>(action.args[1]));
}

}  // namespace UICKelto2
