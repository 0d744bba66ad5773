/*
 * Holds the fabric list and the two selected indexes, and keeps the models that depend on them in
 * step. Reading the list goes through ensureLoaded(), which fills it on demand and then ties the
 * techniques to the calling thread. Selecting a fabric clears the technique, retargets the
 * technique model and moves the step model; selecting a technique refills the parameter models.
 * Selections are stored unchecked, so code that indexes fabrics_ tests the range first.
 */
#include "uicsew/cuicsewmuseguide.h"

#include <cmath>

#include "fatal/assertionfailed.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "seri/ctextfileinput.h"
#include "seri/isercontext.h"
#include "thm/cthreadmgr.h"
#include "uici/cuiparamadapter.h"
#include "uicsew/cuicsewmuseguidefabric.h"
#include "uicsew/cuicsewmuseguidetechnic.h"
#include "uicsew/uicsewtrace.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace UICSew {

// Clamps before the cast, which is undefined outside the int32_t range, and works in double
// because a float cannot hold 2147483647 exactly. 2.9 gives 2, and -0.5 gives 0, the first fabric.
int32_t museGuideIndex(float value) {
    if (std::isnan(value)) return -1;
    const double cut = std::trunc(static_cast<double>(value));
    if (cut >= 2147483647.0) return 2147483647;
    if (cut <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(cut);
}

CUICSewMuseGuide::CUICSewMuseGuide(CUICSewControl* control) : control_(control) { TQX_CHECK(control != nullptr); }

CUICSewMuseGuide::~CUICSewMuseGuide() {
    releaseFabrics();
    for (UICI::CUIParamAdapter* model : parameterModels_) model->release();
    parameterModels_.clear();
}

void CUICSewMuseGuide::releaseFabrics() {
    for (CFabric* fabric : fabrics_)
        if (fabric != nullptr) fabric->release();
    fabrics_.clear();
    // Techniques read anew are bound to the thread that reads them.
    receiversBound_ = false;
}

void CUICSewMuseGuide::describeAttributes(SERI::ISerContext& context) {
    // Passes this model as the factory for the collection's elements.
    SERI::addCollection(context, "Fabrics", fabrics_, this);
}

SERI::IInputStreamer& CUICSewMuseGuide::read(SERI::IInputStreamer& streamer) {
    releaseFabrics();
    return IComplexType::read(streamer);
}

SERI::IComplexType* CUICSewMuseGuide::create(const std::string&) {
    auto* fabric = new CFabric(this);
    // This reference belongs to fabrics_ and is given back in releaseFabrics().
    fabric->retain();
    return fabric;
}

bool CUICSewMuseGuide::create() {
    retain();
    stepModel_ = new UIF::CUIFDefaultValueModel();
    stepModel_->setMinimum(0.0f);
    stepModel_->setMaximum(2.0f);
    stepModel_->retain();
    // Has no target until selectFabric() sets one.
    techniqueModel_ = new CProxyValueModel();
    techniqueModel_->retain();
    return IUIThing::create();
}

void CUICSewMuseGuide::terminate() {
    IUIThing::terminate();
    if (stepModel_ != nullptr) stepModel_->release();
    // Cleared because the selection methods test these pointers and may still be called
    // afterwards.
    stepModel_ = nullptr;
    if (techniqueModel_ != nullptr) techniqueModel_->release();
    techniqueModel_ = nullptr;
    release();
}

UIF::CUIFValueModel* CUICSewMuseGuide::stepModel() const { return stepModel_; }

UIF::CUIFValueModel* CUICSewMuseGuide::techniqueModel() const { return techniqueModel_; }

float CUICSewMuseGuide::maximum() {
    ensureLoaded();
    // An empty list gives -1, one below the minimum.
    return static_cast<float>(fabrics_.size()) - 1.0f;
}

float CUICSewMuseGuide::minimum() {
    ensureLoaded();
    return 0.0f;
}

UIF::CUIFPresentationModel* CUICSewMuseGuide::modelForValue(float value) {
    ensureLoaded();
    const int32_t index = museGuideIndex(value);
    if (index < 0 || static_cast<size_t>(index) >= fabrics_.size()) return nullptr;
    return fabrics_[static_cast<size_t>(index)];
}

float CUICSewMuseGuide::value() {
    ensureLoaded();
    return static_cast<float>(selectedFabric_);
}

void CUICSewMuseGuide::setValue(float value) { selectFabric(museGuideIndex(value)); }

void CUICSewMuseGuide::selectFabric(int32_t index) {
    selectedFabric_ = index;
    selectedTechnique_ = -1;
    // A null parameter empties the models, so none goes on showing a value of the previous
    // technique.
    for (UICI::CUIParamAdapter* model : parameterModels_)
        model->onParameterChanged(MMU::CRcPtrConst<PARI::CParameter>());
    notifyObservers();
    const bool inRange = index >= 0 && static_cast<size_t>(index) < fabrics_.size();
    // The target changes before the step does, so whoever reacts to the step already finds the new
    // fabric's techniques.
    if (techniqueModel_ != nullptr)
        techniqueModel_->setTarget(inRange ? fabrics_[static_cast<size_t>(index)] : nullptr);
    if (stepModel_ != nullptr) stepModel_->setValue(inRange ? 1.0f : 0.0f);
    // setTarget() is silent, so the change of target is announced here.
    if (techniqueModel_ != nullptr) techniqueModel_->notifyObservers();
}

void CUICSewMuseGuide::selectTechnique(int32_t index) {
    selectedTechnique_ = index;
    if (index >= 0) {
        // Calling parameterModel() for its side effect binds each model to the new technique. The
        // loop runs over a copy because that method can append to the list, which would invalidate
        // the iterators. Step 2 follows once the models are filled.
        for (UICI::CUIParamAdapter* model : std::vector<UICI::CUIParamAdapter*>(parameterModels_))
            parameterModel(static_cast<uint16_t>(model->parameterNumber()));
        if (stepModel_ != nullptr) stepModel_->setValue(2.0f);
        return;
    }
    // Dropping the technique goes back one step, to the fabric's, or to 0 without a fabric.
    if (stepModel_ != nullptr) stepModel_->setValue(selectedFabric_ >= 0 ? 1.0f : 0.0f);
}

// Finds or makes the adapter for the id, then feeds it the technique's parameter on each call, so
// asking again also refreshes it. The list keeps its reference until the destructor. With no
// fabric in range the adapter stays as it was.
UIF::CUIFPresentationModel* CUICSewMuseGuide::parameterModel(uint16_t parameterId) {
    UICI::CUIParamAdapter* adapter = nullptr;
    for (UICI::CUIParamAdapter* model : parameterModels_) {
        if (model->parameterNumber() == parameterId) {
            adapter = model;
            break;
        }
    }
    if (adapter == nullptr) {
        adapter = new UICI::CUIParamAdapter(parameterId);
        adapter->retain();
        parameterModels_.push_back(adapter);
    }
    if (selectedFabric_ >= 0 && static_cast<size_t>(selectedFabric_) < fabrics_.size()) {
        CFabric* fabric = fabrics_[static_cast<size_t>(selectedFabric_)];
        adapter->onParameterChanged(fabric != nullptr ? fabric->techniqueParameter(parameterId)
                                                      : MMU::CRcPtrConst<PARI::CParameter>());
    }
    return adapter;
}

void CUICSewMuseGuide::ensureLoaded() {
    if (!loaded_) {
        PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
        loaded_ = persistence != nullptr && persistence->loadObject(*this);
        // The file is tried only when the store yields nothing. If both fail, loaded_ stays false
        // and the next call tries again.
        if (!loaded_) loaded_ = loadFile(kFileName);
    }
    // Must follow the loading, since a read releases the fabrics and clears this flag.
    if (!receiversBound_) {
        OMThread* thread = THM::CThreadMgr::instance()->getCurrentThread();
        for (CFabric* fabric : fabrics_) {
            if (fabric == nullptr) continue;
            for (CFabric::CTechnic* technic : fabric->techniques())
                if (technic != nullptr) technic->setThread(thread);
        }
        receiversBound_ = true;
    }
}

bool CUICSewMuseGuide::loadFile(const std::string& fileName) {
    SERI::CTextFileInput input(fileName, "V:", 0, true);
    if (input.isGood()) input.readComplexType(this);
    // Asked again after the read, so a file that did not open and one that failed while being read
    // end in the same message.
    const bool good = input.isGood();
    if (!good && trace.isEnabled(TCSI::TL_ERROR)) trace(TCSI::TL_ERROR, "Failed to load: " + fileName);
    return good;
}

void CUICSewMuseGuide::applySelected() {
    if (selectedFabric_ < 0 || static_cast<size_t>(selectedFabric_) >= fabrics_.size()) return;
    if (CFabric* fabric = fabrics_[static_cast<size_t>(selectedFabric_)]) fabric->applySelectedTechnique();
}

CUICSewMuseGuide::CActionApplySettings* CUICSewMuseGuide::createApplyAction() { return new CActionApplySettings(this); }

// ----------------------------------------------------------------------------- technique model

CUICSewMuseGuide::CProxyValueModel::~CProxyValueModel() { setTarget(nullptr); }

void CUICSewMuseGuide::CProxyValueModel::setTarget(UIF::CUIFValueModel* target) {
    UIF::exchangeObserved(target_, target, this);
}

// Without a target the range runs from -1 to 0 and the value is 0.
float CUICSewMuseGuide::CProxyValueModel::maximum() { return target_ != nullptr ? target_->maximum() : 0.0f; }

float CUICSewMuseGuide::CProxyValueModel::minimum() { return target_ != nullptr ? target_->minimum() : -1.0f; }

UIF::CUIFPresentationModel* CUICSewMuseGuide::CProxyValueModel::modelForValue(float value) {
    return target_ != nullptr ? target_->modelForValue(value) : nullptr;
}

float CUICSewMuseGuide::CProxyValueModel::value() { return target_ != nullptr ? target_->value() : 0.0f; }

void CUICSewMuseGuide::CProxyValueModel::setValue(float value) {
    // Without a target the value is dropped, not kept for a later one.
    if (target_ != nullptr) target_->setValue(value);
}

// ----------------------------------------------------------------------------- apply action

CUICSewMuseGuide::CActionApplySettings::CActionApplySettings(CUICSewMuseGuide* museGuide) : museGuide_(museGuide) {
    TQX_CHECK(museGuide != nullptr);
}

// The number passed in is ignored; the selection is looked up when the action runs, not when it
// was made. The action holds a plain pointer, so the model must outlive it.
void CUICSewMuseGuide::CActionApplySettings::performWithValue(float) { museGuide_->applySelected(); }

}  // namespace UICSew
