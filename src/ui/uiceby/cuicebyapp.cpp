#include "uiceby/cuicebyapp.h"

#include "pari/paramids.h"
#include "uepi/iuepmgr.h"
#include "uici/cuithingcontainer.h"
#include "uiceby/cuiactionebyadddesign.h"
#include "uiceby/cuiactionebyadjustthreadtension.h"
#include "uiceby/cuiactionebycalibrate.h"
#include "uiceby/cuiactionebychangestitchsettings.h"
#include "uiceby/cuiactionebychangethreadbrand.h"
#include "uiceby/cuiactionebycheckdesignbottomleft.h"
#include "uiceby/cuiactionebycheckdesignbottomright.h"
#include "uiceby/cuiactionebycheckdesigncenter.h"
#include "uiceby/cuiactionebycheckdesignoutline.h"
#include "uiceby/cuiactionebycheckdesigntopleft.h"
#include "uiceby/cuiactionebycheckdesigntopright.h"
#include "uiceby/cuiactionebydeletedesign.h"
#include "uiceby/cuiactionebyeditdesign.h"
#include "uiceby/cuiactionebyendlessfillhoop.h"
#include "uiceby/cuicebydrawer.h"
#include "uiceby/cuicebyendlesseby.h"
#include "uiceby/cuiactionebyescape.h"
#include "uiceby/cuiactionebygotouserstitch.h"
#include "uiceby/cuiactionebymovehooptothreadingposition.h"
#include "uiceby/cuiactionebynewdesign.h"
#include "uiceby/cuiactionebyok.h"
#include "uiceby/cuiactionebysavedesign.h"
#include "uiceby/cuiactionebyselectdesignbynumber.h"
#include "uiceby/cuiactionebyselecthoop.h"
#include "uiceby/cuiactionebyskipstitches.h"
#include "uiceby/cuiactionebystartshaper.h"
#include "uiceby/cuiactionebystitchout.h"
#include "uiceby/cuiactionebytransformdesign.h"
#include "uiceby/cuiactionebyundoskipstitches.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/cuicebymodelincrementknobactions.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionsaverestoreparams.h"
#include "uicutil/cuimodelvalue.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuivfmactiondelegator.h"

namespace UICEby {

namespace {

constexpr int32_t kThumbnailLabel = PARI::TQX_THUMBNAIL;
constexpr int32_t kNodeIndexLabel = PARI::TQX_CATALOG_NODE_INDEX;

}  // namespace

CUICEbyApp::CUICEbyApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {}

CUICEbyApp::~CUICEbyApp() {
    // The components leave the design's observers before it goes.
    if (combinedDesign_ != nullptr) terminateChildren();
}

template <class T>
T* CUICEbyApp::add(T* thing) {
    container().add(thing);
    return thing;
}

bool CUICEbyApp::create() {
    combinedDesign_ = add(new CUICEbyCombinedDesign());
    if (UEPI::IUepMGR::getInstance() != nullptr) combinedDesign_->isStarted();
    threadBrand_ = add(new CUICEbyThreadBrand(combinedDesign_));
    hoop_ = add(new CUICEbyModelHoop(nullptr, &parameters()));
    combinedDesign_->setHoopModel(hoop_);
    catalog_ = new UICUtil::CUIStorageDeviceCatalog(nullptr);
    catalog_->setEntryTextProperty(kThumbnailLabel);
    catalog_->setFolderTextProperty(kNodeIndexLabel);
    catalog_->setNameWithoutThumbnail(true);
    // A design of a card or stick carries no label of its own: its tile shows its name.
    catalog_->setNameWhenUnlabelled(true);
    add(catalog_);
    drawer_ = add(new CUICEbyDrawer(&parameters()));
    drawer_->setCombinedDesign(combinedDesign_);
    drawer_->setHoopModel(hoop_);
    endless_ = add(new CUICEbyEndlessEby(combinedDesign_, hoop_));
    control_ = new CUICEbyControl(combinedDesign_, hoop_, endless_, nullptr, &parameters());
    control_->setDrawer(drawer_);
    add(control_);
    catalog_->setCallback(control_);
    knobs_ = add(new CUICEbyModelIncrementKnobActions(this));

    ok_ = add(new CUIActionEbyOK(control_));
    escape_ = add(new CUIActionEbyEscape(control_));
    editDesign_ = add(new CUIActionEbyEditDesign(control_));
    newDesign_ = add(new CUIActionEbyNewDesign(control_));
    addDesign_ = add(new CUIActionEbyAddDesign(control_));
    endlessFillHoop_ = add(new CUIActionEbyEndlessFillHoop(control_));
    checkOutline_ = add(new CUIActionEbyCheckDesignOutline(control_));
    checkTopLeft_ = add(new CUIActionEbyCheckDesignTopLeft(control_));
    checkTopRight_ = add(new CUIActionEbyCheckDesignTopRight(control_));
    checkBottomLeft_ = add(new CUIActionEbyCheckDesignBottomLeft(control_));
    checkBottomRight_ = add(new CUIActionEbyCheckDesignBottomRight(control_));
    checkCenter_ = add(new CUIActionEbyCheckDesignCenter(control_));
    stitchOut_ = add(new CUIActionEbyStitchOut(control_));
    selectByNumber_ = add(new CUIActionEbySelectDesignByNumber(control_));
    skipStitches_ = add(new CUIActionEbySkipStitches(control_));
    goToUserStitch_ = add(new CUIActionEbyGoToUserStitch(control_));
    undoSkipStitches_ = add(new CUIActionEbyUndoSkipStitches(control_));
    threading_ = add(new CUIActionEbyMoveHoopToThreadingPosition(control_));
    adjustThreadTension_ = add(new CUIActionEbyAdjustThreadTension(control_));
    saveDesign_ = add(new CUIActionEbySaveDesign(control_));
    deleteDesign_ = add(new CUIActionEbyDeleteDesign(control_));
    changeThreadBrand_ = add(new CUIActionEbyChangeThreadBrand(control_));
    changeStitchSettings_ = add(new CUIActionEbyChangeStitchSettings(control_));
    selectHoop_ = add(new CUIActionEbySelectHoop(this));
    startShaper_ = add(new CUIActionEbyStartShaper(control_));

    actionDelegator_ = add(new UICUtil::CUIVFMActionDelegator(nullptr));
    modeFactory_ = add(new UICUtil::CUIActionInvokeSYMModeFactory());
    saveRestore_ = add(new UICUtil::CUIActionSaveRestoreParams(&parameters()));
    calibrate_ = add(new CUIActionEbyCalibrate());
    setupActive_ = new UICUtil::CUIModelValue();
    setupActive_->setMinimum(0);
    setupActive_->setMaximum(1);
    setupActive_->setValue(0);
    add(setupActive_);
    return true;
}

CUIActionEbyTransformDesign* CUICEbyApp::createTransformDesignAction(int32_t kind) {
    return new CUIActionEbyTransformDesign(combinedDesign_, kind);
}

void CUICEbyApp::enterSetup() {
    if (setupActive_ != nullptr) setupActive_->setValue(1);
}

void CUICEbyApp::exitSetup() {
    if (setupActive_ != nullptr) setupActive_->setValue(0);
    if (catalog_ != nullptr && catalog_->deviceName() != nullptr) {
        catalog_->openDevice(catalog_->deviceName(), UICUtil::CUIStorageDeviceCatalog::ParameterPtr(), false);
    }
}

void CUICEbyApp::prepareModeChange(UICI::CUIConfirmationTokenRef token) { token.release(); }

void CUICEbyApp::showMainWindow(int32_t runMode, int32_t subMode) {
    shownRunMode_ = runMode;
    shownSubMode_ = subMode;
    if (control_ != nullptr) {
        if (subMode == kTestPatternSubMode) {
            control_->selectTestDesign();
        } else if (catalog_ != nullptr && catalog_->deviceName() == nullptr) {
            control_->openUserDesigns();
        }
    }
    if (setupActive_ != nullptr) setupActive_->setValue(0);
}

void CUICEbyApp::onInitialize(UICI::CUIConfirmationTokenRef) {}

void CUICEbyApp::onDeinitialize(UICI::CUIConfirmationTokenRef) {}

void CUICEbyApp::terminateChildren() {
    IUISubApp::terminateChildren();
    // The things the container ended delete themselves; the combined design is the
    // sub-application's.
    control_ = nullptr;
    // Endless embroidery is the sub-application's too; it leaves the design it watches first.
    delete endless_;
    endless_ = nullptr;
    delete combinedDesign_;
    combinedDesign_ = nullptr;
    addDesign_ = nullptr;
    adjustThreadTension_ = nullptr;
    calibrate_ = nullptr;
    changeStitchSettings_ = nullptr;
    changeThreadBrand_ = nullptr;
    checkBottomLeft_ = nullptr;
    checkBottomRight_ = nullptr;
    checkCenter_ = nullptr;
    checkOutline_ = nullptr;
    checkTopLeft_ = nullptr;
    checkTopRight_ = nullptr;
    deleteDesign_ = nullptr;
    editDesign_ = nullptr;
    endlessFillHoop_ = nullptr;
    escape_ = nullptr;
    goToUserStitch_ = nullptr;
    threading_ = nullptr;
    newDesign_ = nullptr;
    ok_ = nullptr;
    saveDesign_ = nullptr;
    selectByNumber_ = nullptr;
    selectHoop_ = nullptr;
    skipStitches_ = nullptr;
    startShaper_ = nullptr;
    stitchOut_ = nullptr;
    undoSkipStitches_ = nullptr;
    modeFactory_ = nullptr;
    saveRestore_ = nullptr;
    drawer_ = nullptr;
    endless_ = nullptr;
    hoop_ = nullptr;
    knobs_ = nullptr;
    threadBrand_ = nullptr;
    catalog_ = nullptr;
    actionDelegator_ = nullptr;
    setupActive_ = nullptr;
}

}  // namespace UICEby
