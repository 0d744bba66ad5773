#include "pla/cpersistencemgr.h"

#include "fsawin32/ceepromarchivesimulation.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pla/platrace.h"
#include "platform/filesystem.h"
#include "pla/cstoragehandler.h"
#include "pla/czipfilehandler.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {}

CPersistenceMGR::CPersistenceMGR() {
    // The archive named "Eeprom" of the catalogue is the service-object archive.
    FSAWin32::CEepRomArchiveSimulation::registerCreator();
}

CPersistenceMGR::~CPersistenceMGR() {
    zipHandler_.reset();
    storageHandler_.reset();
}

void CPersistenceMGR::doCreateSubSystem() {
    // What an interrupted earlier run left half written goes first.
    if (auto* files = dynamic_cast<FSAWin32::CFileAccessFactory*>(FSAI::IAbstractFactory::getInstance())) {
        if (const std::size_t n = platform::fs::removeStaleTemporaries(files->workingFolder()))
            trace(TCSI::TL_INFO, "removed " + std::to_string(n) + " temporary files of an earlier run");
    }
    zipHandler_ = std::make_unique<CZIPFileHandler>();
    OMThread* thread = getThread();  // fatal when the thread manager gave none
    storageHandler_ = std::make_unique<CStorageHandler>(thread);
    handlerStarted_ = storageHandler_->startBehavior();
    TQX_CHECK(handlerStarted_);
}

void CPersistenceMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    // The storage devices of the data folders are registered here once they exist.
    (void)deviceManagerPresent_;
    token.release();
}

void CPersistenceMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) { token.release(); }

CStorageHandler& CPersistenceMGR::handler() {
    TQX_CHECK(storageHandler_ != nullptr);
    return *storageHandler_;
}

void CPersistenceMGR::deleteObject(const std::string& className, uint16_t objectId, PLAI::IReceiveDataCB* callback) {
    handler().deleteObject(className, objectId, callback);
}

PLAI::IStorageHandler* CPersistenceMGR::getStorageHandler() { return storageHandler_.get(); }

bool CPersistenceMGR::isClassKnown(const char* className) { return handler().isClassKnown(className); }

bool CPersistenceMGR::loadObjectOfClass(SERI::IComplexType& object, const char* className) {
    return handler().loadObject(object, className);
}

bool CPersistenceMGR::loadObject(SERI::IComplexType& object) { return handler().loadObject(object); }

void CPersistenceMGR::selectObject(const std::string& className, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                                   PLAI::IReceiveDataCB* callback) {
    handler().selectObject(className, objectId, factory, callback);
}

void CPersistenceMGR::storeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback) {
    handler().storeObject(object, callback);
}

bool CPersistenceMGR::storeCatalog() { return handler().storeCatalog(); }

}  // namespace PLA
