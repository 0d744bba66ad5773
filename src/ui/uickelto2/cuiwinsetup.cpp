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
#include "uicutil/cuiactioneditparameter.h"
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

int32_t whole(float v) { return static_cast<int32_t>(v); }

}  // namespace

CUIWinSetup::CUIWinSetup(CUISubAppSetup* owner) : CUICStpWinSetup(checkedOwner(owner)) { owner_ = owner; }

CUIWinSetup::~CUIWinSetup() { releaseWidgets(); }

UIF::IUIFActionCB* CUIWinSetup::calibrateTouchAction() const {
    return owner_ != nullptr ? owner_->calibrateAction() : nullptr;
}

UIF::IUIFBitmapProvider* CUIWinSetup::setupBitmap(int32_t index) {
    if (index < 0 || index >= kStpBitmapCount || kStpBitmapNames[index] == nullptr) return nullptr;
    return namedBitmap(kStpBitmapNames[index]);
}

int32_t CUIWinSetup::setupBitmapIndex(const char* name) {
    for (int32_t i = 0; name != nullptr && i < kStpBitmapCount; ++i)
        if (kStpBitmapNames[i] != nullptr && std::strcmp(kStpBitmapNames[i], name) == 0) return i;
    return -1;
}

UIF::CUIFWidget* CUIWinSetup::widgetNamed(const char* name) const {
    for (size_t i = 0; name != nullptr && i < built_.size(); ++i)
        if (std::strcmp(kSetupTables.nodes[i].name, name) == 0) return built_[i];
    return nullptr;
}

void CUIWinSetup::buildSetupScreen(peg::PegThing* parent) {
    if (root_ != nullptr) return;
    TQX_CHECK(parent != nullptr);
    const SewTableSet& t = kSetupTables;
    built_.assign(t.nodeCount, nullptr);
    const SewNode& root = t.nodes[0];
    built_[0] = makeTableWidget(t, 0, modelOf(root.model, root.modelArg));
    applyTableSettings(root, built_[0], modelOf(root.enableModel, root.enableArg));
    addActions(0, false);
    buildChildren(0);
    // The card selections and the lists' scroll buttons, once their decks and lists exist.
    for (int32_t i = 0; i < t.nodeCount; ++i) addActions(i, true);
    openTablePages(t, built_);
    root_ = dynamic_cast<UIF::CUIFPanel*>(built_[0]);
    TQX_CHECK(root_ != nullptr);
    parent->add(root_, true);
}

void CUIWinSetup::releaseWidgets() {
    if (root_ == nullptr) return;
    root_->invalidate(false);
    // Out of its parent at once (its hide action asks for the save); the kit deletes the tree.
    peg::PegThing::destroy(root_);
    root_ = nullptr;
    built_.clear();
}

UIF::CUIFPresentationModel* CUIWinSetup::modelOf(SewModel model, int32_t arg) {
    switch (model) {
        case SewModel::kNone:
            return nullptr;
        case SewModel::kBackgroundImage: {
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            return factory != nullptr ? factory->backgroundImageModel() : nullptr;
        }
        case SewModel::kSetupPage:
            return pageModel();
        case SewModel::kSetupHoop:
            return hoopModel();
        case SewModel::kSetupHoopMatches: {
            UICEby::CUICEbyModelHoop* hoop = UICEby::CUICEbyModelHoop::getInstance();
            TQX_CHECK(hoop != nullptr);
            return hoop->createModelAttachedHoopDoesMatch(2, 3, 4, 5);
        }
        case SewModel::kSetupThemes:
        case SewModel::kSetupTextures: {
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            if (factory == nullptr) return nullptr;
            return model == SewModel::kSetupThemes ? factory->themesModel() : factory->texturesModel();
        }
        case SewModel::kSetupLanguages: {
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            return factory != nullptr ? factory->languagesModel() : nullptr;
        }
        case SewModel::kDebugVisible:
            return createDebugVisibleModel();
        case SewModel::kTraceLog:
            return traceLogModel();
        case SewModel::kStartStop:
            return startStopModel();
        case SewModel::kTestState:
            return stateModel();
        case SewModel::kPersonalEntries:
            return nrOfPersonalSewingEntriesModel();
        case SewModel::kDesignCatalog:
            return designCatalog();
        case SewModel::kCardCatalog:
            return ebyCardCatalog();
        case SewModel::kDesignFreeSpace:
            return designCatalog() != nullptr ? designCatalog()->freeSpaceModel() : nullptr;
        case SewModel::kResetToFactory:
            return resetToFactoryModel();
        case SewModel::kPageText:
            return tableWidgetAs<UIF::CUIFList>(built_[static_cast<size_t>(arg)])->pageTextModel();
        case SewModel::kParameter:
            return parameterAdapter(arg);
        case SewModel::kDeckModel: {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(arg)]);
            TQX_CHECK(deck != nullptr);
            return deck->model();
        }
        case SewModel::kNumericText:
        case SewModel::kMaxValue:
            return expressionModel(arg);
        default:
            TQX_CHECK(false);  // the sewing screen's models
            return nullptr;
    }
}

// A new model over the entry's sub-models, each made afresh.
UIF::CUIFPresentationModel* CUIWinSetup::expressionModel(int32_t index) {
    TQX_CHECK(index >= 0 && index < kSetupModelExprCount);
    const SewModelExpr& e = kSetupModelExprs[index];
    auto sub = [this](int16_t at) {
        TQX_CHECK(at >= 0 && at < kSetupModelExprCount);
        return modelOf(kSetupModelExprs[at].model, kSetupModelExprs[at].arg);
    };
    if (e.model == SewModel::kMaxValue) return new UIF::CUIFMaxValueModel(asValueModel(sub(e.first)), e.numbers[0]);
    TQX_CHECK(e.model == SewModel::kNumericText);
    return new UIF::CUIFNumericTextPresentationModel(asValueModel(sub(e.first)), e.text, e.numbers[0]);
}

// Makes the node's children depth first, each complete before it goes into its parent: a deck's
// cards, a container's children.
int32_t CUIWinSetup::buildChildren(int32_t index) {
    const SewTableSet& t = kSetupTables;
    int32_t next = index + 1;
    UIF::CUIFWidget* parent = built_[static_cast<size_t>(index)];
    while (next < t.nodeCount && t.nodes[next].parent == index) {
        const int32_t child = next;
        const SewNode& n = t.nodes[child];
        UIF::CUIFWidget* widget = makeTableWidget(t, child, modelOf(n.model, n.modelArg));
        applyTableSettings(n, widget, modelOf(n.enableModel, n.enableArg));
        built_[static_cast<size_t>(child)] = widget;
        addActions(child, false);
        next = buildChildren(child);
        attachTableChild(parent, widget);
    }
    return next;
}

void CUIWinSetup::addActions(int32_t index, bool crossReferences) {
    const SewNode& n = kSetupTables.nodes[index];
    UIF::CUIFWidget* widget = built_[static_cast<size_t>(index)];
    UICI::IMIEMapAction* knobs = encoderActionMap();
    for (uint16_t i = n.firstAction; i < n.firstAction + n.actionCount; ++i) {
        const SewAction& a = kSetupTables.actions[i];
        const bool later =
            a.verb == SewVerb::kSelectCard || a.verb == SewVerb::kScrollBack || a.verb == SewVerb::kScrollForward;
        if (later != crossReferences) continue;
        UIF::IUIFActionCB* action = nullptr;
        switch (a.verb) {
            case SewVerb::kSelectCard: {
                auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(a.deck)]);
                TQX_CHECK(deck != nullptr);
                action = new UIF::CUIFActionSelectValue(deck->model(), deck->model()->minimum() + a.args[0]);
                break;
            }
            case SewVerb::kScrollBack:
                tableWidgetAs<UIF::CUIFList>(built_[static_cast<size_t>(a.target)])
                    ->createBackItem(tableWidgetAs<UIF::CUIFActionButton>(widget));
                break;
            case SewVerb::kScrollForward:
                tableWidgetAs<UIF::CUIFList>(built_[static_cast<size_t>(a.target)])
                    ->createForwardItem(tableWidgetAs<UIF::CUIFActionButton>(widget));
                break;
            case SewVerb::kSetValue:
                action = new UIF::CUIFActionSelectValue(asValueModel(modelOf(a.model, a.modelArg)), a.args[0]);
                break;
            case SewVerb::kTimedSetValue:
                action = widget->startTimedAction(
                    whole(a.args[1]), 0,
                    new UIF::CUIFActionSelectValue(asValueModel(modelOf(a.model, a.modelArg)), a.args[0]));
                break;
            case SewVerb::kTimedChangeMode:
                TQX_CHECK(invokeSYMModeFactory() != nullptr);
                action = widget->startTimedAction(
                    whole(a.args[2]), 0, invokeSYMModeFactory()->createChangeMode(whole(a.args[0]), whole(a.args[1])));
                break;
            case SewVerb::kTimedClick:
                action = widget->startTimedAction(whole(a.args[0]), 0,
                                                  tableWidgetAs<UIF::CUIFClickable>(widget)->createClickAction());
                break;
            case SewVerb::kStopTimed:
                action = widget->createStopTimedAction();
                break;
            case SewVerb::kEditParam:
                action = new UICUtil::CUIActionEditParameter(whole(a.args[0]), whole(a.args[1]));
                break;
            case SewVerb::kSnapshot:
                action = traceLogModel()->snapshotAction();
                break;
            case SewVerb::kWriteSnapshot:
                action = traceLogModel()->writeSnapshotAction();
                break;
            case SewVerb::kDeletePersonal:
                action = deletePersonalProgramsAction();
                break;
            case SewVerb::kDeleteAll: {
                auto* catalog = dynamic_cast<UICUtil::CUIStorageDeviceCatalog*>(modelOf(a.model, a.modelArg));
                action = catalog != nullptr ? catalog->createDeleteAllEntriesAction() : nullptr;
                break;
            }
            case SewVerb::kFactoryReset:
                action = resetToFactoryModel() != nullptr ? resetToFactoryModel()->action() : nullptr;
                break;
            case SewVerb::kPushParam:
                TQX_CHECK(knobs != nullptr);
                action = knobs->createPushParamAction(whole(a.args[0]), parameterAdapter(whole(a.args[1])), a.args[2],
                                                      a.args[3]);
                break;
            case SewVerb::kFader:
            case SewVerb::kPushScroll:
            case SewVerb::kPop:
            case SewVerb::kSaveSettings:
                action = makeWidgetAction(widget, a, knobs, nullptr);
                break;
            case SewVerb::kSubMode:
                action = createSetupModeAction(whole(a.args[0]));
                break;
            case SewVerb::kPreviousMode:
                action = invokeSYMModeFactory() != nullptr ? invokeSYMModeFactory()->createPreviousMode() : nullptr;
                break;
            case SewVerb::kApplyAndSave:
                action = paramApplyAndSaveAction();
                break;
            case SewVerb::kCalibrateTouch:
                action = calibrateTouchAction();
                break;
            case SewVerb::kChangeWelcomeText:
                action = createWelcomeTextAction();
                break;
            case SewVerb::kIncrement:
                TQX_CHECK(alterParameterFactory() != nullptr);
                action = alterParameterFactory()->createIncrementAction(whole(a.args[0]), a.args[1], whole(a.args[2]),
                                                                        a.args[3]);
                break;
            case SewVerb::kSaveParams:
                TQX_CHECK(saveRestoreParamsAction() != nullptr);
                action = saveRestoreParamsAction()->createSaveAction(whole(a.args[0]), whole(a.args[1]));
                break;
            case SewVerb::kRestoreParams:
                TQX_CHECK(saveRestoreParamsAction() != nullptr);
                action = saveRestoreParamsAction()->createRestoreAction();
                break;
            default:
                TQX_CHECK(false);  // the sewing screen's verbs
                break;
        }
        if (action != nullptr) addTableAction(widget, a.trigger, action);
    }
}

}  // namespace UICKelto2
