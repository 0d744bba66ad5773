/*
 * Owns the id detection and the foot loader and takes both through the subsystem phases: create,
 * resolve relations, read configuration, initialize and start. The phases guard against a member
 * that is absent, and the two parts exchange no calls here.
 */
#include "pfrkelto2/cpfrecognitionmgr.h"

#include "pfrkelto2/cpresserfootiddetection.h"
#include "pfrkelto2/cpresserfootloader.h"
#include "plai/ipersistencemgr.h"
#include "symi/cmanagerinstance.h"

namespace PFRKelto2 {

namespace {
SYMI::CManagerInstance<CPFRecognitionMGR> gRecognitionManager("pfrkelto2\\defaultconfig\\cpfrecognitionmgr");
}

CPFRecognitionMGR::CPFRecognitionMGR() = default;

// Clears the registration only if it points to this object, so destroying another manager leaves
// the registered one in place.
CPFRecognitionMGR::~CPFRecognitionMGR() {
    if (getInstance() == this) clearInstance();
}

void CPFRecognitionMGR::setInstance(CPFRecognitionMGR* manager) { gRecognitionManager.set(manager); }
CPFRecognitionMGR* CPFRecognitionMGR::getInstance() { return gRecognitionManager.getAndRelate(); }
void CPFRecognitionMGR::clearInstance() { gRecognitionManager.clear(); }

void CPFRecognitionMGR::doCreateSubSystem() {
    detection_ = std::make_unique<CPresserFootIdDetection>();
    loader_ = std::make_unique<CPresserFootLoader>();
}

bool CPFRecognitionMGR::doResolveRelations() {
    if (loader_ == nullptr) return false;
    // Kept in a local so that the loader still subscribes when the detection fails; the phase then
    // reports false.
    const bool detection = detection_ != nullptr && detection_->resolveRelations();
    return loader_->resolveRelations() && detection;
}

bool CPFRecognitionMGR::doReadConfiguration() {
    const bool detection = detection_ != nullptr && detection_->readConfiguration(PLAI::IPersistenceMGR::getInstance());
    // Runs even if the detection's load failed, so the loader gets its configuration either way.
    const bool loader = loader_ != nullptr && loader_->readConfiguration(PLAI::IPersistenceMGR::getInstance());
    return detection && loader;
}

void CPFRecognitionMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    if (detection_ != nullptr) detection_->initialize(token);
    if (loader_ != nullptr) loader_->initialize(token);
}

void CPFRecognitionMGR::doStart() {
    if (loader_ != nullptr) loader_->start();
}

void CPFRecognitionMGR::doTerminate() { detection_.reset(); }

}  // namespace PFRKelto2
