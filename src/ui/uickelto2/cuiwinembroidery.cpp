/*
 * Gives the embroidery screen its widgets, models and actions from generated tables. createWidgets
 * has the table builder make the tree, and the builder asks modelOf and actionOf for whatever a
 * row names beyond the generic kinds. modelOf passes groups of models to helpers by the object
 * they come from, and a helper answers null for a model whose object is absent. actionOf does the
 * same for verbs, with designActionOf and addPositionAction behind it. Arguments of a model come
 * from kEbyModelExprs, indexed by arg. releaseWidgets forgets the tree and what was shared within
 * it, so the next createWidgets starts afresh.
 */
#include "uickelto2/cuiwinembroidery.h"

#include <cstring>

#include "fatal/assertionfailed.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "uiceby/cuiactionebyadddesign.h"
#include "uiceby/cuiactionebychangestitchsettings.h"
#include "uiceby/cuiactionebycheckdesignbottomleft.h"
#include "uiceby/cuiactionebycheckdesignbottomright.h"
#include "uiceby/cuiactionebycheckdesigncenter.h"
#include "uiceby/cuiactionebycheckdesignoutline.h"
#include "uiceby/cuiactionebycheckdesigntopleft.h"
#include "uiceby/cuiactionebycheckdesigntopright.h"
#include "uiceby/cuiactionebyeditdesign.h"
#include "uiceby/cuiactionebyendlessfillhoop.h"
#include "uiceby/cuiactionebyescape.h"
#include "uiceby/cuiactionebynewdesign.h"
#include "uiceby/cuiactionebyselectdesignbynumber.h"
#include "uiceby/cuiactionebystitchout.h"
#include "uiceby/cuiactionebytransformdesign.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uiceby/cuicebydrawer.h"
#include "uiceby/cuicebyendlesseby.h"
#include "uiceby/cuicebymodeldesignstackadd.h"
#include "uiceby/cuicebymodelfootcontrolheld.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/cuicebymodelincrementknobactions.h"
#include "uiceby/cuicebyshaper.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uici/cuiactionaction.h"
#include "uici/cuiparamadapter.h"
#include "uici/imiemapaction.h"
#include "uicutil/cmodelparamtobitmap.h"
#include "uicutil/cuiactionsendmsg.h"
#include "uicutil/cuimodelconditionitem.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uicutil/cuimodelmodifiedpercentage.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuimodelvectorparam.h"
#include "uicutil/cuimodelvectorparamrecommendedalternative.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/uikelto2ebytables.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifclickable.h"
#include "uif/cuifactionselectvaluefrommodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffader.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifmultipleselectedpresentationmodel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifvaluestatemodel.h"

namespace UICKelto2 {

namespace {

// The base class takes the application by reference, so the null check has to happen inside the
// initializer list. A check in the constructor's body would come after the pointer had been
// dereferenced.
UICEby::CUICEbyApp& checkedOwner(UICEby::CUICEbyApp* owner) {
    TQX_CHECK_AS(owner != nullptr, "uickelto2/cuiwinembroidery");
    return *owner;
}

// The control's own object for a device the rows name. A device-state model is active while
// its catalogue holds the very pointer it was made for, and the control opens the machine's
// folders by its own names; so a source button shows the source open however it was opened.
const char* controlDeviceName(const char* text) {
    using Control = UICEby::CUICEbyControl;
    // Compares by text but answers by address: a row's text equal to kMyDesign comes back as
    // Control::kMyDesign itself, not as the table's copy of it. A text that matches none of the
    // three is passed through, and null stays null.
    if (text == nullptr) return nullptr;
    for (const char* name : {Control::kUserDesigns, Control::kMyDesign, Control::kPcCard})
        if (std::strcmp(text, name) == 0) return name;
    return text;
}

// The index of the name in a table whose indices `order` lists in the names' order; -1 when
// absent.
template <typename NameOf>
int32_t find(const char* name, const uint16_t* order, int32_t count, NameOf nameOf) {
    // A binary search that leaves the table unsorted: order lists the table's indices in strcmp
    // order of their names. For the names D, B, A, C at 0 to 3, order is 2, 1, 3, 0. Looking for C
    // tries B at place 1, moves low to 2 and finds C there, so the answer is 3, the index in the
    // table and not the place in order. A count of 0 never enters the loop and gives -1. An order
    // that no longer fits the names makes lookups miss without any error.
    if (name == nullptr) return -1;
    int32_t low = 0;
    int32_t high = count - 1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const int32_t index = order[middle];
        const int32_t c = std::strcmp(nameOf(index), name);
        if (c == 0) return index;
        if (c < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

// A model's arguments in the family's model expressions: its numbers (parameter numbers mostly)
// and texts; read only by the models that take them.
const TableModelExpr& argumentsOf(int32_t arg) {
    // An index outside the table is fatal. The callers wrap this in a small lambda, so the check
    // runs only when a model really reads its arguments. A model that takes none may carry any
    // arg, -1 included.
    TQX_CHECK(arg >= 0 && arg < kEbyModelExprCount);
    return kEbyModelExprs[arg];
}

}  // namespace

CUIWinEmbroidery::CUIWinEmbroidery(UICEby::CUICEbyApp* owner)
    : CUICEbyWinMain(checkedOwner(owner)), CUITableBuilder(kEbyTables, this), owner_(owner) {}

CUIWinEmbroidery::~CUIWinEmbroidery() = default;

CUIWinEmbroidery& CUIWinEmbroidery::releaseWidgets() {
    if (root_ == nullptr) return *this;
    // The area is invalidated while the root is still in place, so that what lies under it is
    // drawn again.
    root_->invalidate(false);
    UIF::CUIFPanel* root = root_;
    // The members are cleared before the root is destroyed, so code that runs during the
    // destruction finds no tree: widgetAt answers null, and a repeated call returns at the top.
    root_ = nullptr;
    forgetTree();
    // Both pointers go together, because viewModel tests the value alone to decide whether the
    // pair exists. Left set, they would tie the next tree's edit screen to the models of this one.
    editViewValue_ = nullptr;
    editViewSize_ = nullptr;
    peg::PegThing::destroy(root);
    // Comes after the root has been handed over for destruction, since the tree's models rely on
    // the foot model. This function does not use releaseTree, so it has to give the foot model up
    // itself.
    releaseFootModel();
    return *this;
}

void CUIWinEmbroidery::createWidgets(peg::PegThing* manager) {
    if (root_ != nullptr) {
        peg::queueRedraw();
        return;
    }
    // root_ stays null here, so a later call with a manager can still build the tree.
    if (manager == nullptr) return;  // no screen to show it on
    // Has to come first, because buildTree works below the widget made here. The answer can be
    // dropped, as buildTree answers the same root.
    buildRoot();
    UIF::CUIFWidget* root = buildTree();
    // Row 0 of the tables has to make a panel. Any other widget gives null here and is fatal
    // before anything is added to the screen.
    root_ = dynamic_cast<UIF::CUIFPanel*>(root);
    TQX_CHECK_AS(root_ != nullptr, "uickelto2/cuiwinembroidery");
    manager->add(root_, true);
}

// The groups of labels below only choose a helper, and the helper switches over the same model
// again. A model added to a group but not to its helper falls into the helper's default and gives
// null, without reaching the fatal check at the end of this switch.
UIF::CUIFPresentationModel* CUIWinEmbroidery::modelOf(TableModel model, int32_t arg) {
    const auto expr = [arg]() -> const TableModelExpr& { return argumentsOf(arg); };
    const auto number = [&expr](int32_t i) { return static_cast<int32_t>(expr().numbers[i]); };
    switch (model) {
        case TableModel::kAppValue:
            return getModelValue();
        case TableModel::kOwnFader:
            // The row gets a fader model with a default value of its own, shared with no other
            // row. Rows that must move together use kEditViewValue and kEditViewSize instead.
            return new UIF::CUIFFader::CModel(new UIF::CUIFDefaultValueModel);
        case TableModel::kTutorialIsActive:
        case TableModel::kEbyControl:
        case TableModel::kTotalRemainingStitches:
        case TableModel::kLayerRemainingStitches:
        case TableModel::kTotalRemainingTime:
        case TableModel::kLayerRemainingTime:
        case TableModel::kRecalculateProgress:
        case TableModel::kSkipStitches:
        case TableModel::kThreadBroken:
        case TableModel::kResequenceColorLayers:
        case TableModel::kAddBastingStitches:
        case TableModel::kCalibrateAllowed:
            return controlModel(model);
        case TableModel::kBrowsingCatalog:
        case TableModel::kBrowsingParent:
        case TableModel::kCatalogFreeSpace:
        case TableModel::kDeviceState:
        case TableModel::kFolderNameLookup:
        case TableModel::kDeviceActive:
            return catalogModel(model, arg);
        case TableModel::kParamActive:
        case TableModel::kThreadTension:
        case TableModel::kModifiedPercentage:
        case TableModel::kParamToBitmap:
        case TableModel::kVectorParam:
        case TableModel::kRecommended:
        case TableModel::kVectorParamBitmaps:
            return parameterModel(model, arg);
        case TableModel::kSetupHoop:
            return getHoopModel();
        case TableModel::kShaper:
            return getShaper();
        case TableModel::kGrid:
        case TableModel::kDrawer:
        case TableModel::kDrawerZoomIn:
        case TableModel::kDrawerIsPanning:
        case TableModel::kEditViewValue:
        case TableModel::kEditViewSize:
            return viewModel(model, arg);
        case TableModel::kHoopPosMode:
        case TableModel::kStopLayerMode:
        case TableModel::kStitchingTime:
        case TableModel::kDesignExtent:
        case TableModel::kSelectedDesignChanged:
        case TableModel::kStopLayerSelector:
        case TableModel::kBrightColor:
        case TableModel::kStopLayerType:
        case TableModel::kThreadBrand:
        case TableModel::kThreadCode:
        case TableModel::kTransformation:
        case TableModel::kTransformationText:
        case TableModel::kCanDelete:
        case TableModel::kCanClone:
        case TableModel::kIsLettering:
        case TableModel::kHasDesign:
        case TableModel::kInsideHoop:
        case TableModel::kBeyondHoop:
        case TableModel::kDesignWidth:
        case TableModel::kAnyTransformation:
            return designModel(model, arg);
        case TableModel::kObservables:
            return new UICUtil::CUIModelObservables(expr().text);
        case TableModel::kConditionItem:
            return new UICUtil::CUIModelConditionItem(expr().text);
        case TableModel::kFootControlHeld:
            return createModelFootControlHeld();
        case TableModel::kFillHoop:
        case TableModel::kFitToHoop:
        case TableModel::kMarker:
        case TableModel::kRepeatCount:
        case TableModel::kDistance:
        case TableModel::kRepeatsText:
        case TableModel::kDistanceText:
        case TableModel::kLinkPoint:
            return endlessModel(model, arg);
        case TableModel::kDesignStack:
            return getModelDesignStackAdd();
        // The expression is read once a stack is known to exist, so without one the row gets null
        // whatever its arg is.
        case TableModel::kCanSelectDesign: {
            UICEby::CUICEbyModelDesignStackAdd* stack = getModelDesignStackAdd();
            return stack != nullptr ? stack->createModelCanSelectDesign(number(0)) : nullptr;
        }
        case TableModel::kIncrementKnob:
            return getIncrementKnobActions();
        case TableModel::kThreadList:
        case TableModel::kThreadText:
        case TableModel::kThreadActive:
        case TableModel::kThreadChart:
        case TableModel::kThreadChartFile:
            return threadModel(model);
        case TableModel::kNumberText:
            return getDesignNumberTextModel();
        default:
            TQX_CHECK(false);  // a model the tables do not give this family
            return nullptr;
    }
}

// The embroidery control's models: the control itself, the tutorial and the stitch-out's progress
// and tools.
UIF::CUIFPresentationModel* CUIWinEmbroidery::controlModel(TableModel model) {
    // The models reached through the control are null while there is no control, and kEbyControl
    // passes that null on itself. kCalibrateAllowed is the exception: it is a single instance that
    // needs no control and is answered even then.
    switch (model) {
        case TableModel::kTutorialIsActive:
            return getControl() != nullptr ? getControl()->getTutorialIsActiveModel() : nullptr;
        case TableModel::kEbyControl:
            return getControl();
        case TableModel::kTotalRemainingStitches:
            return getControl() != nullptr ? getControl()->getTotalRemainingStitchesModel() : nullptr;
        case TableModel::kLayerRemainingStitches:
            return getControl() != nullptr ? getControl()->getLayerRemainingStitchesModel() : nullptr;
        case TableModel::kTotalRemainingTime:
            return getControl() != nullptr ? getControl()->getTotalRemainingStitchingTimeModel() : nullptr;
        case TableModel::kLayerRemainingTime:
            return getControl() != nullptr ? getControl()->getLayerRemainingStitchingTimeModel() : nullptr;
        case TableModel::kRecalculateProgress:
            return getControl() != nullptr ? getControl()->getRecalculateStitchesProgressModel() : nullptr;
        case TableModel::kSkipStitches:
            return getControl() != nullptr ? getControl()->getSkipStitchesModel() : nullptr;
        case TableModel::kThreadBroken:
            return getControl() != nullptr ? getControl()->getThreadBrokenModel() : nullptr;
        case TableModel::kResequenceColorLayers:
            return getControl() != nullptr ? getControl()->getResequenceColorLayersModel() : nullptr;
        case TableModel::kAddBastingStitches:
            return getControl() != nullptr ? getControl()->getAddBastingStitchesModel() : nullptr;
        case TableModel::kCalibrateAllowed:
            return UICEby::CUICEbyControl::CModelCalibrateAllowed::instance();
        default:
            return nullptr;
    }
}

// The storage-device catalogue's models, none without a catalogue.
UIF::CUIFPresentationModel* CUIWinEmbroidery::catalogModel(TableModel model, int32_t arg) {
    const auto expr = [arg]() -> const TableModelExpr& { return argumentsOf(arg); };
    UICUtil::CUIStorageDeviceCatalog* catalog = getStorageDeviceCatalog();
    switch (model) {
        case TableModel::kBrowsingCatalog:
            return catalog;
        case TableModel::kBrowsingParent:
            return catalog != nullptr ? catalog->goToParentFolderModel() : nullptr;
        case TableModel::kCatalogFreeSpace:
            return catalog != nullptr ? catalog->freeSpaceModel() : nullptr;
        case TableModel::kDeviceState:
            // The text is exchanged for the control's own name first, since the state model
            // compares pointers. With the table's copy of the same text the button would stay
            // inactive when the control opens the folder.
            return catalog != nullptr ? catalog->deviceStateModel(controlDeviceName(expr().text)) : nullptr;
        case TableModel::kFolderNameLookup:
            return catalog != nullptr ? catalog->createFolderNameLookup(expr().text, true) : nullptr;
        case TableModel::kDeviceActive:
            // A new selection model over the same device state that kDeviceState answers, so both
            // kinds of row follow one source.
            return catalog != nullptr ? new UIF::CUIFSelectedValueModel(
                                            catalog->deviceStateModel(controlDeviceName(expr().text)), false)
                                      : nullptr;
        default:
            return nullptr;
    }
}

// The models computed from parameters, over their adapters.
UIF::CUIFPresentationModel* CUIWinEmbroidery::parameterModel(TableModel model, int32_t arg) {
    const auto expr = [arg]() -> const TableModelExpr& { return argumentsOf(arg); };
    const auto number = [&expr](int32_t i) { return static_cast<int32_t>(expr().numbers[i]); };
    // The argument is a position in the expression's numbers, not a parameter number: with the
    // numbers 40 and 41, param(1) is the adapter of parameter 41.
    const auto param = [this, &number](int32_t i) { return parameterAdapter(number(i)); };
    switch (model) {
        case TableModel::kParamActive:
            return new UIF::CUIFSelectedValueModel(param(0), false);
        // The first parameter serves twice: it is the value itself, and together with the second
        // it forms the pair that is handed over as the state.
        case TableModel::kThreadTension: {
            auto* states = new UIF::CUIFMultipleSelectedPresentationModel(param(0), param(1));
            return new UIF::CUIFValueStateModel(param(0), states);
        }
        case TableModel::kModifiedPercentage:
            return new UICUtil::CUIModelModifiedPercentage(param(0), false);
        case TableModel::kParamToBitmap:
            return new UICUtil::CModelParamToBitmap(param(0), expr().text, expr().text2);
        case TableModel::kVectorParam:
            // The same class as for kVectorParamBitmaps, but without texts, so a text in the
            // expression of a kVectorParam row has no effect.
            return new UICUtil::CUIModelVectorParam(param(0), param(1), nullptr, nullptr, nullptr);
        case TableModel::kRecommended:
            // This model needs the fullest expression of the group: four parameter numbers, in the
            // order the constructor takes them, and two texts.
            return new UICUtil::CUIModelVectorParamRecommendedAlternative(param(0), param(1), param(2), param(3),
                                                                          expr().text, "", expr().text2);
        case TableModel::kVectorParamBitmaps:
            return new UICUtil::CUIModelVectorParam(param(0), param(1), expr().text, nullptr, nullptr);
        default:
            return nullptr;
    }
}

// The drawer's models and the edit screen's value and size.
UIF::CUIFPresentationModel* CUIWinEmbroidery::viewModel(TableModel model, int32_t arg) {
    const auto expr = [arg]() -> const TableModelExpr& { return argumentsOf(arg); };
    // The drawer may be absent, in which case its own models are null. The edit screen's value and
    // size do not depend on it and are answered all the same.
    UICEby::CUICEbyDrawer* drawer = getDrawer();
    switch (model) {
        case TableModel::kGrid:
            return drawer != nullptr ? drawer->getGridModel() : nullptr;
        case TableModel::kDrawer:
            return drawer;
        case TableModel::kDrawerZoomIn:
            return drawer != nullptr ? drawer->getZoomInModel(expr().text) : nullptr;
        case TableModel::kDrawerIsPanning:
            return drawer != nullptr ? drawer->getIsPanningModel(expr().text) : nullptr;
        case TableModel::kEditViewValue:
        case TableModel::kEditViewSize:
            // Whichever of the two models is asked for first makes both, since the size model is
            // built on the value. Later calls get the same pair, which is how the rows of one tree
            // stay in step. Testing the value is enough, because the two are set here and cleared
            // in releaseWidgets together.
            if (editViewValue_ == nullptr) {
                auto* value = new UIF::CUIFDefaultValueModel;
                value->setValue(0.0f);
                editViewValue_ = value;
                editViewSize_ = new UIF::CUIFFader::CModel(value);
            }
            return model == TableModel::kEditViewValue ? editViewValue_ : editViewSize_;
        default:
            return nullptr;
    }
}

// The combined design's models, none without a design.
UIF::CUIFPresentationModel* CUIWinEmbroidery::designModel(TableModel model, int32_t arg) {
    const auto expr = [arg]() -> const TableModelExpr& { return argumentsOf(arg); };
    const auto number = [&expr](int32_t i) { return static_cast<int32_t>(expr().numbers[i]); };
    // Fetched at each call and not kept, so a model is taken from the design that is current while
    // the tree is being built.
    UICEby::CUICEbyCombinedDesign* design = getCombinedDesign();
    switch (model) {
        case TableModel::kHoopPosMode:
            return design != nullptr ? design->getModelHoopPosMode() : nullptr;
        case TableModel::kStopLayerMode:
            return design != nullptr ? design->getModelStopLayerMode() : nullptr;
        case TableModel::kStitchingTime:
            return design != nullptr ? design->getModelStitchingTime() : nullptr;
        case TableModel::kDesignExtent:
            return design != nullptr ? design->getModelDesignExtent() : nullptr;
        case TableModel::kSelectedDesignChanged:
            return design != nullptr ? design->getModelSelectedDesignChanged() : nullptr;
        case TableModel::kStopLayerSelector:
            return design != nullptr ? design->getModelStopLayerSelector() : nullptr;
        case TableModel::kBrightColor:
            return design != nullptr ? design->getModelStopLayerSelector()->getModelBrightColor() : nullptr;
        case TableModel::kStopLayerType:
            return design != nullptr ? design->getModelStopLayerSelector()->getModelStopLayerType() : nullptr;
        case TableModel::kThreadBrand:
            return design != nullptr ? design->getModelCurrentStopLayerThreadBrand() : nullptr;
        case TableModel::kThreadCode:
            return design != nullptr ? design->getModelCurrentStopLayerThreadCode() : nullptr;
        case TableModel::kTransformation:
            // The second number is a flag: the numbers 3 and 1 ask for transformation 3 with true,
            // and 3 and 0 for the same one with false.
            return design != nullptr ? design->createModelDesignTransformation(number(0), number(1) != 0) : nullptr;
        case TableModel::kTransformationText:
            // Wraps the model of the case above in a text, so the numbers mean the same in both
            // and the expression adds just its text.
            return design != nullptr
                       ? new UIF::CUIFNumericTextPresentationModel(
                             design->createModelDesignTransformation(number(0), number(1) != 0), expr().text, 1.0f)
                       : nullptr;
        case TableModel::kCanDelete:
            return design != nullptr ? design->getModelCanDeleteSelectedDesign() : nullptr;
        case TableModel::kCanClone:
            return design != nullptr ? design->getModelCanCloneSelectedDesign() : nullptr;
        case TableModel::kIsLettering:
            return design != nullptr ? design->getModelIsLetteringDesign() : nullptr;
        case TableModel::kHasDesign:
            return design != nullptr ? design->getModelHasDesign() : nullptr;
        case TableModel::kInsideHoop:
            return design != nullptr ? design->getModelInsideHoop() : nullptr;
        case TableModel::kBeyondHoop:
            return design != nullptr ? design->getModelBeyondHoop() : nullptr;
        case TableModel::kDesignWidth:
            return design != nullptr ? design->getModelDesignWidth() : nullptr;
        case TableModel::kAnyTransformation:
            // Takes two transformations as number and flag in turn: 3, 0, 4, 1 joins
            // transformation 3 with false and transformation 4 with true. The expression has to
            // fill all four numbers.
            return design != nullptr ? new UIF::CUIFMultipleSelectedPresentationModel(
                                           design->createModelDesignTransformation(number(0), number(1) != 0),
                                           design->createModelDesignTransformation(number(2), number(3) != 0))
                                     : nullptr;
        default:
            return nullptr;
    }
}

// The thread brand's thread list and thread charts, none without a brand.
UIF::CUIFPresentationModel* CUIWinEmbroidery::threadModel(TableModel model) {
    switch (model) {
        case TableModel::kThreadList:
        case TableModel::kThreadText:
        case TableModel::kThreadActive: {
            // A missing brand and a brand without a list both leave this null, so the three models
            // below need a single test.
            UICEby::CUICEbyThreadBrand::CThreadList* threads =
                getThreadBrand() != nullptr ? getThreadBrand()->getThreadList() : nullptr;
            if (threads == nullptr) return nullptr;
            // Three views of one list: its text model, a new selection model over it, or the list
            // itself.
            if (model == TableModel::kThreadText) return threads->getTextModel();
            if (model == TableModel::kThreadActive) return new UIF::CUIFSelectedValueModel(threads, false);
            return threads;
        }
        case TableModel::kThreadChart:
        case TableModel::kThreadChartFile: {
            UICUtil::CUIModelFileContainer* charts =
                getThreadBrand() != nullptr ? getThreadBrand()->getChartListModel() : nullptr;
            if (charts == nullptr) return nullptr;
            // The chart row gets the container itself and the file row the model of a file within
            // it, so both follow the same container.
            return model == TableModel::kThreadChart ? charts : charts->fileModel(true);
        }
        default:
            return nullptr;
    }
}

// The endless embroidery's models: its own, or a new text over the repeat count or the
// distance, which counts tenths of a millimetre.
UIF::CUIFPresentationModel* CUIWinEmbroidery::endlessModel(TableModel model, int32_t arg) {
    // A pointer and not argumentsOf, because the models without arguments may come with an arg
    // outside the table, which must not be fatal. The marker, the link point and the two texts do
    // read it, so their rows need a valid index.
    const TableModelExpr* e = arg >= 0 && arg < kEbyModelExprCount ? &kEbyModelExprs[arg] : nullptr;
    UICEby::CUICEbyEndlessEby* endless = getEndlessEby();
    if (endless == nullptr) return nullptr;
    switch (model) {
        case TableModel::kFillHoop:
            return endless->getModelFillHoop();
        case TableModel::kFitToHoop:
            return endless->getModelFitToHoop();
        case TableModel::kMarker:
            return endless->getModelMarker(static_cast<int32_t>(e->numbers[0]));
        case TableModel::kRepeatCount:
            return endless->getModelRepeatCount();
        case TableModel::kDistance:
            return endless->getModelSpacing();
        case TableModel::kRepeatsText:
            return new UIF::CUIFNumericTextPresentationModel(endless->getModelRepeatCount(), e->text, 1.0f);
        // The spacing is scaled before it becomes text: a value of 125 tenths times 0.1 is shown
        // as 12.5 millimetres. The repeat count above goes into its text unscaled.
        case TableModel::kDistanceText:
            return new UIF::CUIFNumericTextPresentationModel(
                new UIF::CUIFMultipliedValueModel(endless->getModelSpacing(), 0.1f), e->text, 0.1f);
        case TableModel::kLinkPoint:
            return endless->getModelLinkPoint(static_cast<int32_t>(e->numbers[0]));
        default:
            return nullptr;
    }
}

UIF::IUIFActionCB* CUIWinEmbroidery::actionOf(int32_t index, const TableAction& a) {
    // These helpers are fetched once for all verbs, and any of them can be null. Each case tests
    // the ones it uses, so a missing drawer or knob map costs just the rows that need it, which
    // then get a null action.
    UIF::CUIFWidget* widget = widgetAt(index);
    const auto number = [&a](int32_t i) { return static_cast<int32_t>(a.args[i]); };
    UICI::IMIEMapAction* knobs = encoderActionMap();
    UICUtil::CUIVFMActionDelegator* functions = getVFMActionDelegator();
    UICEby::CUICEbyDrawer* drawer = getDrawer();
    UICEby::CUICEbyModelDesignStackAdd* stack = getModelDesignStackAdd();
    switch (a.verb) {
        case TableVerb::kSelectStitch:
        case TableVerb::kMoveDesign:
        case TableVerb::kMoveOrPan:
        case TableVerb::kGestureDelete:
        case TableVerb::kSelectBorderRefEndPoint:
        case TableVerb::kGestureView:
            // The pointer actions are bound to the widget in there, each in its own way, so the
            // builder must get null and has nothing more to bind.
            addPositionAction(widget, a);
            return nullptr;
        // The row's first model is the target and the second the source. Swapping them in the
        // tables would reverse the direction of the copy. If either is no value model the row gets
        // no action.
        case TableVerb::kCopyValue: {
            UIF::CUIFValueModel* target = asValueModel(tableModel(a.model, a.modelArg));
            UIF::CUIFValueModel* source = asValueModel(tableModel(a.model2, a.model2Arg));
            return target != nullptr && source != nullptr ? new UIF::CUIFActionSelectValueFromModel(target, source)
                                                          : nullptr;
        }
        // The name is exchanged as in the device-state models, so a device opened by this row and
        // its state model go by the same pointer. The empty pointer means that no parameter goes
        // with the opening.
        case TableVerb::kOpenDevice: {
            UICUtil::CUIStorageDeviceCatalog* catalog = getStorageDeviceCatalog();
            return catalog != nullptr
                       ? catalog->createOpenDeviceAction(controlDeviceName(a.text), MMU::CRcPtr<PARI::CParameter>())
                       : nullptr;
        }
        case TableVerb::kSetMode:
            return createActionSetMode(number(0));
        case TableVerb::kEscape:
            return getActionEscape();
        case TableVerb::kStitchOut:
            return getActionStitchOut();
        case TableVerb::kSelectDesignByNumber:
            return getActionSelectDesignByNumber();
        // The arguments are the knob, the transformation and the number passed along with the
        // push: with 1, 4 and 90, transformation 4 goes onto knob 1 with 90. The first two are cut
        // to whole numbers, while the third is passed as it stands.
        case TableVerb::kPushTransform: {
            UICEby::CUIActionEbyTransformDesign* transform = createActionTransformDesign(number(1));
            return knobs != nullptr && transform != nullptr ? knobs->createPushAction(number(0), transform, a.args[2])
                                                            : nullptr;
        }
        // Goes to the function delegator and not to the knob map, so its counterpart is
        // kPopFunction with the same number.
        case TableVerb::kPushResetTransformations: {
            UICEby::CUICEbyCombinedDesign* design = getCombinedDesign();
            if (functions == nullptr || design == nullptr) return nullptr;
            return functions->createPushAction(number(0), design->createActionResetTransformations());
        }
        case TableVerb::kPopFunction:
            return functions != nullptr ? functions->createPopAction(number(0)) : nullptr;
        case TableVerb::kInitView:
            return drawer != nullptr ? drawer->createInitViewAction(a.text) : nullptr;
        case TableVerb::kExitView:
            return drawer != nullptr ? drawer->createExitViewAction(a.text) : nullptr;
        case TableVerb::kSelectDesign:
            return stack != nullptr ? stack->createActionSelectDesign(number(0)) : nullptr;
        // The stack's action is built around the window's add action, so both must exist.
        // kAppendDesign in designActionOf answers the plain add action without the stack.
        case TableVerb::kAddDesign:
            return stack != nullptr && getActionAddDesign() != nullptr
                       ? stack->createActionAddDesign(getActionAddDesign())
                       : nullptr;
        case TableVerb::kSendMessage:
            // The second text is optional and becomes an empty string when null. The first has no
            // such fallback, and a std::string cannot be made from null, so a row with this verb
            // must name its message.
            return new UICUtil::CUIActionSendMsg(std::string(a.text), std::string(a.text2 != nullptr ? a.text2 : ""));
        case TableVerb::kOk:
            return getActionOK();
        case TableVerb::kEditDesign:
            return getActionEditDesign();
        case TableVerb::kEndlessFillHoop:
            return getActionEndlessFillHoop();
        case TableVerb::kGoToUserStitch:
            return getActionGoToUserStitch();
        case TableVerb::kSkipStitches:
            return getActionSkipStitches();
        case TableVerb::kUndoSkipStitches:
            return getActionUndoSkipStitches();
        case TableVerb::kPushSkip: {
            // The knob map takes the UICI kind of action, while the getter is also used for the
            // plain kSkipStitches verb. The cast gives null for an action of another kind as well
            // as for none, and the knob then stays as it is.
            auto* action = dynamic_cast<UICI::IUIAction*>(getActionSkipStitches());
            return knobs != nullptr && action != nullptr ? knobs->createPushAction(number(0), action, a.args[1])
                                                         : nullptr;
        }
        case TableVerb::kApplyTransform:
            // Made by a static function, so this verb works without a combined design, unlike the
            // reset above.
            return UICEby::CUICEbyCombinedDesign::CModelDesignTransformation::createActionApply(number(0) != 0);
        default:
            // Verbs not handled here go on to the second switch, and one that is unknown there as
            // well is fatal. A new verb therefore needs a case in just one of the two.
            return designActionOf(index, a);
    }
}

// The actions of the edit tools, colours and files, the set-up screens and the endless embroidery.
UIF::IUIFActionCB* CUIWinEmbroidery::designActionOf(int32_t index, const TableAction& a) {
    const auto number = [&a](int32_t i) { return static_cast<int32_t>(a.args[i]); };
    // Either object can be null, and the verbs that need it then answer null, which leaves the
    // button in place but without an action.
    UICEby::CUICEbyCombinedDesign* design = getCombinedDesign();
    UICEby::CUICEbyEndlessEby* endless = getEndlessEby();
    switch (a.verb) {
        case TableVerb::kChangeStitchSettings:
            return getActionChangeStitchSettings();
        case TableVerb::kCheckOutline:
            return getActionCheckDesignOutline();
        case TableVerb::kCheckCenter:
            return getActionCheckDesignCenter();
        case TableVerb::kCheckTopLeft:
            return getActionCheckDesignTopLeft();
        case TableVerb::kCheckTopRight:
            return getActionCheckDesignTopRight();
        case TableVerb::kCheckBottomLeft:
            return getActionCheckDesignBottomLeft();
        case TableVerb::kCheckBottomRight:
            return getActionCheckDesignBottomRight();
        case TableVerb::kNewDesign:
            return getActionNewDesign();
        case TableVerb::kSaveDesign:
            return getActionSaveDesign();
        case TableVerb::kAppendDesign:
            return getActionAddDesign();
        case TableVerb::kDeleteDesign:
            return getActionDeleteDesign();
        case TableVerb::kCloneSelected:
            return design != nullptr ? design->getActionCloneSelectedDesign() : nullptr;
        case TableVerb::kDeleteSelected:
            return design != nullptr ? design->getActionDeleteSelectedDesign() : nullptr;
        case TableVerb::kMapAllColours: {
            // Both the brand and its list are tested, as in threadModel, since a brand may come
            // without threads.
            UICEby::CUICEbyThreadBrand* brand = getThreadBrand();
            return brand != nullptr && brand->getThreadList() != nullptr
                       ? brand->getThreadList()->createActionMapAllDesignStopLayers()
                       : nullptr;
        }
        case TableVerb::kClickParent:
            // The row passes its click on to the row it sits in. That works while the tree is
            // still being built, because a parent is made before its children and widgetAt already
            // knows it. The parent row has to be a clickable widget, and the root cannot use this
            // verb, as its parent of -1 is fatal in widgetAt.
            return tableWidgetAs<UIF::CUIFClickable>(widgetAt(kEbyNodes[index].parent))->createClickAction();
        case TableVerb::kPushSetValue: {
            UICUtil::CUIVFMActionDelegator* functions = getVFMActionDelegator();
            UIF::CUIFValueModel* model = asValueModel(tableModel(a.model, a.modelArg));
            // Tested before anything is created, so no action is made that nobody would take.
            if (functions == nullptr || model == nullptr) return nullptr;
            // The delegator takes a UICI action, so the one that sets the value is wrapped in an
            // adapter. With the arguments 2 and 5, function 2 sets the model to 5.
            return functions->createPushAction(
                number(0), new UICI::CUIActionAction(new UIF::CUIFActionSelectValue(model, a.args[1])));
        }
        case TableVerb::kInitFillHoop:
            return endless != nullptr ? endless->createActionInitFillHoop() : nullptr;
        case TableVerb::kApplyFillHoop:
            return endless != nullptr ? endless->createActionApplyFillHoop() : nullptr;
        case TableVerb::kSelectLinkPoint:
            return endless != nullptr ? endless->createActionSelectReferenceLinkPoint(number(0)) : nullptr;
        default:
            TQX_CHECK(false);  // a verb the tables do not give this family
            return nullptr;
    }
}

// The position actions take the pointer's place; none without the drawer's.
void CUIWinEmbroidery::addPositionAction(UIF::CUIFWidget* widget, const TableAction& a) {
    UICEby::CUICEbyDrawer* drawer = getDrawer();
    // A gesture goes onto the widget through its own call and uses no trigger, so it is dealt with
    // before the position actions and leaves early in either case.
    if (a.verb == TableVerb::kGestureView) {
        if (drawer != nullptr) widget->addGestureAction(drawer->createGestureAction(a.text));
        return;
    }
    UIF::IUIFActionPosCB* action = nullptr;
    // Deleting by gesture comes from the window and works without a drawer. The other verbs need
    // one, and the last branch takes whatever is left as kMoveOrPan. A verb added to this group in
    // actionOf thus needs a branch here, or it would move or pan.
    if (a.verb == TableVerb::kGestureDelete)
        action = createActionGestureDelete();
    else if (a.verb == TableVerb::kSelectBorderRefEndPoint)
        action = drawer != nullptr ? drawer->getSelectBorderRefEndPointAction() : nullptr;
    else if (drawer != nullptr)
        action = a.verb == TableVerb::kSelectStitch ? drawer->createSelectStitchAction()
                 : a.verb == TableVerb::kMoveDesign ? drawer->createMoveDesignAction()
                                                    : drawer->createMoveOrPanAction(a.text);
    // The row's trigger decides on which pointer event the action runs. Without an action the
    // widget stays unbound.
    if (action != nullptr) addTablePositionAction(widget, a.trigger, action);
}

// Passed to applyLook below as the way to turn an index into a bitmap, so the looks and direct
// lookups use the same table.
UIF::CUIFStreamedBitmapProvider* CUIWinEmbroidery::bitmapAt(int32_t index) { return tableBitmap(kEbyTables, index); }

int32_t CUIWinEmbroidery::bitmapIndex(const char* name) {
    // kEbyBitmapByName has to list the indices in the names' strcmp order, and a change of the
    // names calls for a new order.
    return find(name, kEbyBitmapByName, kEbyBitmapCount, [](int32_t i) { return kEbyBitmapNames[i]; });
}

// An unknown name reaches bitmapAt as -1, so the index is not checked at this point.
UIF::CUIFStreamedBitmapProvider* CUIWinEmbroidery::bitmap(const char* name) { return bitmapAt(bitmapIndex(name)); }

int32_t CUIWinEmbroidery::lookIndex(const char* name) {
    // The same search over the looks, with an order table of its own. An unknown name gives -1,
    // which applyLook does not accept.
    return find(name, kEbyLookByName, kEbyLookCount, [](int32_t i) { return kEbyLookRows[i].name; });
}

void CUIWinEmbroidery::applyLook(UIF::CUIFWidget* widget, int32_t look) {
    // Stops a -1 from lookIndex as well as an index past the end, before the row of the look is
    // read.
    TQX_CHECK(widget != nullptr && look >= 0 && look < kEbyLookCount);
    // The namespace has to be written out: inside the class the plain name finds this member and
    // hides the free function, whose parameters differ.
    UICKelto2::applyLook(widget, kEbyLookItems, kEbyLookRows[look], bitmapAt);
}

}  // namespace UICKelto2
