/*
 * Builds the setup screen from its generated tables and answers the table builder's requests for
 * models and actions. buildSetupScreen starts the build; modelOf supplies the model a row names,
 * going through expressionModel for one composed of others, and actionOf supplies the action for a
 * row's verb, looking up a model itself where the action works on one. root_ marks that a tree
 * exists, so releaseWidgets has to clear it before another build can start. The static bitmap
 * lookups work on a table of names and need no window.
 */
#include "uickelto2/cuiwinsetup.h"

#include <cstring>

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "setuplookhelpers.h"
#include "uici/cuiparamadapter.h"
#include "uici/imiemapaction.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/uikelto2looks.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uickelto2/uikelto2stptables.h"
#include "uicutil/cuiactionalterparameterfactory.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionparamapplyandsave.h"
#include "uicutil/cuiactionsaverestoreparams.h"
#include "uicutil/cuimodelresettofactory.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuitracelog.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifclickable.h"
#include "uif/cuiffallbacktextpresentationmodel.h"
#include "uif/cuiflist.h"
#include "uif/cuifmaxvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifpanel.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

namespace {

// A null owner is reported here, before the base is made with it.
CUISubAppSetup* checkedOwner(CUISubAppSetup* owner) {
    TQX_CHECK(owner != nullptr);
    return owner;
}

// Cuts towards zero: 3.9 becomes 3 and -3.9 becomes -3.
int32_t whole(float v) { return static_cast<int32_t>(v); }

}  // namespace

CUIWinSetup::CUIWinSetup(CUISubAppSetup* owner)
    : CUICStpWinSetup(checkedOwner(owner)), CUITableBuilder(kSetupTables, this) {
    owner_ = owner;
}

// The tree has to go while this class and its table builder still exist, since releasing it runs
// the hide action. After an earlier release there is no tree left to give up.
CUIWinSetup::~CUIWinSetup() { releaseWidgets(); }

UIF::IUIFActionCB* CUIWinSetup::calibrateTouchAction() const {
    return owner_ != nullptr ? owner_->calibrateAction() : nullptr;
}

UIF::IUIFBitmapProvider* CUIWinSetup::setupBitmap(int32_t index) {
    // Null for an index outside the table and also for a slot inside it that has no name.
    if (index < 0 || index >= kStpBitmapCount || kStpBitmapNames[index] == nullptr) return nullptr;
    return namedBitmap(kStpBitmapNames[index]);
}

int32_t CUIWinSetup::setupBitmapIndex(const char* name) {
    // The null test of the name is part of the loop condition, so a null name skips the search and
    // ends at -1. Slots without a name are passed over, as strcmp must not be given null.
    for (int32_t i = 0; name != nullptr && i < kStpBitmapCount; ++i)
        if (kStpBitmapNames[i] != nullptr && std::strcmp(kStpBitmapNames[i], name) == 0) return i;
    return -1;
}

UIF::CUIFWidget* CUIWinSetup::widgetNamed(const char* name) const { return tableWidgetNamed(name); }

void CUIWinSetup::buildSetupScreen(peg::PegThing* parent) {
    if (root_ != nullptr) return;
    // Reached only when a tree is to be built; while one exists, the parent is not looked at.
    TQX_CHECK(parent != nullptr);
    root_ = tableWidgetAs<UIF::CUIFPanel>(buildInto(parent));
}

// Its hide action, run as the tree goes out of its parent, asks for the save.
void CUIWinSetup::releaseWidgets() {
    releaseTree();
    // Cleared after the release, so that a later buildSetupScreen makes a new tree.
    root_ = nullptr;
}

// arg counts only for the three expression models, as an index into kSetupModelExprs. Null is a
// possible result, for example for the themes without a bitmap stream factory.
UIF::CUIFPresentationModel* CUIWinSetup::modelOf(TableModel model, int32_t arg) {
    switch (model) {
        case TableModel::kSetupPage:
            return pageModel();
        case TableModel::kSetupHoop:
            return hoopModel();
        case TableModel::kSetupHoopMatches: {
            UICEby::CUICEbyModelHoop* hoop = UICEby::CUICEbyModelHoop::getInstance();
            // The hoop model has to exist before the setup screen is built; its absence is fatal
            // here, unlike that of the bitmap stream factory below.
            TQX_CHECK(hoop != nullptr);
            return hoop->createModelAttachedHoopDoesMatch(2, 3, 4, 5);
        }
        case TableModel::kSetupThemes:
        case TableModel::kSetupTextures: {
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            if (factory == nullptr) return nullptr;
            return model == TableModel::kSetupThemes ? factory->themesModel() : factory->texturesModel();
        }
        case TableModel::kSetupLanguages: {
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            return factory != nullptr ? factory->languagesModel() : nullptr;
        }
        case TableModel::kTraceLog:
            return traceLogModel();
        case TableModel::kStartStop:
            return startStopModel();
        case TableModel::kTestState:
            return stateModel();
        case TableModel::kPersonalEntries:
            return nrOfPersonalSewingEntriesModel();
        case TableModel::kDesignCatalog:
            return designCatalog();
        case TableModel::kCardCatalog:
            return ebyCardCatalog();
        case TableModel::kDesignFreeSpace:
            // The free space hangs on the catalog, so without a catalog there is no model for it
            // either.
            return designCatalog() != nullptr ? designCatalog()->freeSpaceModel() : nullptr;
        case TableModel::kResetToFactory:
            return resetToFactoryModel();
        case TableModel::kNumericText:
        case TableModel::kFallbackText:
        case TableModel::kMaxValue:
            return expressionModel(arg);
        default:
            TQX_CHECK(false);  // the sewing screen's models
            return nullptr;
    }
}

// A new model over the entry's sub-models, each made afresh.
UIF::CUIFPresentationModel* CUIWinSetup::expressionModel(int32_t index) {
    TQX_CHECK(index >= 0 && index < kSetupModelExprCount);
    // The entry's own model field picks the class made below, not the value modelOf was called
    // with, so a table row and its entry have to agree.
    const TableModelExpr& e = kSetupModelExprs[index];
    auto sub = [this](int16_t at) {
        // Also stops an entry whose first is negative, such as -1 for no sub-model.
        TQX_CHECK(at >= 0 && at < kSetupModelExprCount);
        return tableModel(kSetupModelExprs[at].model, kSetupModelExprs[at].arg);
    };
    // With first 4 and numbers[0] 10, the model of entry 4 is wrapped together with the constant
    // 10. asValueModel is needed because this wrapper takes a value model.
    if (e.model == TableModel::kMaxValue) return new UIF::CUIFMaxValueModel(asValueModel(sub(e.first)), e.numbers[0]);
    // Takes the sub-model as it is, so the entry below need not be a value model.
    if (e.model == TableModel::kFallbackText) return new UIF::CUIFFallbackTextPresentationModel(sub(e.first), e.text);
    // The last kind left; an entry of another kind is fatal.
    TQX_CHECK(e.model == TableModel::kNumericText);
    return new UIF::CUIFNumericTextPresentationModel(asValueModel(sub(e.first)), e.text, e.numbers[0]);
}

// The setup screens' own verbs.
UIF::IUIFActionCB* CUIWinSetup::actionOf(int32_t index, const TableAction& a) {
    // Needed by the two timed verbs, which start their timer on the row's own widget.
    UIF::CUIFWidget* widget = widgetAt(index);
    UIF::IUIFActionCB* action = nullptr;
    switch (a.verb) {
        case TableVerb::kTimedSetValue:
            // The row's order differs from the call's: args[0] is the value to select, args[1]
            // goes to the timer.
            action = widget->startTimedAction(
                whole(a.args[1]), 0,
                new UIF::CUIFActionSelectValue(asValueModel(tableModel(a.model, a.modelArg)), a.args[0]));
            break;
        case TableVerb::kTimedChangeMode:
            TQX_CHECK(invokeSYMModeFactory() != nullptr);
            // Here the first two arguments go to the mode change and the third to the timer.
            action = widget->startTimedAction(
                whole(a.args[2]), 0, invokeSYMModeFactory()->createChangeMode(whole(a.args[0]), whole(a.args[1])));
            break;
        case TableVerb::kSnapshot:
            action = traceLogModel()->snapshotAction();
            break;
        case TableVerb::kWriteSnapshot:
            action = traceLogModel()->writeSnapshotAction();
            break;
        case TableVerb::kDeletePersonal:
            action = deletePersonalProgramsAction();
            break;
        case TableVerb::kDeleteAll: {
            // The cast gives null both for a missing model and for one that is not a storage
            // catalog; either way the row gets no action.
            auto* catalog = dynamic_cast<UICUtil::CUIStorageDeviceCatalog*>(tableModel(a.model, a.modelArg));
            action = catalog != nullptr ? catalog->createDeleteAllEntriesAction() : nullptr;
            break;
        }
        case TableVerb::kFactoryReset:
            action = resetToFactoryModel() != nullptr ? resetToFactoryModel()->action() : nullptr;
            break;
        case TableVerb::kSubMode:
            action = createSetupModeAction(whole(a.args[0]));
            break;
        case TableVerb::kPreviousMode:
            // A missing factory leaves this row without an action, while kTimedChangeMode treats
            // it as fatal.
            action = invokeSYMModeFactory() != nullptr ? invokeSYMModeFactory()->createPreviousMode() : nullptr;
            break;
        case TableVerb::kApplyAndSave:
            action = paramApplyAndSaveAction();
            break;
        case TableVerb::kCalibrateTouch:
            action = calibrateTouchAction();
            break;
        case TableVerb::kChangeWelcomeText:
            action = createWelcomeTextAction();
            break;
        case TableVerb::kIncrement:
            TQX_CHECK(alterParameterFactory() != nullptr);
            action = alterParameterFactory()->createIncrementAction(whole(a.args[0]), a.args[1], whole(a.args[2]),
                                                                    a.args[3]);
            break;
        case TableVerb::kSaveParams:
            TQX_CHECK(saveRestoreParamsAction() != nullptr);
            action = saveRestoreParamsAction()->createSaveAction(whole(a.args[0]), whole(a.args[1]));
            break;
        case TableVerb::kRestoreParams:
            TQX_CHECK(saveRestoreParamsAction() != nullptr);
            action = saveRestoreParamsAction()->createRestoreAction();
            break;
        default:
            TQX_CHECK(false);  // the sewing screen's verbs
            break;
    }
    // Null can get this far, for instance from kFactoryReset without its model, and is handed to
    // the builder as it is.
    return action;
}

}  // namespace UICKelto2
