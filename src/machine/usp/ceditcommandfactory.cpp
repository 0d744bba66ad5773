#include "usp/ceditcommandfactory.h"

#include "usp/cecaddelement.h"
#include "usp/cecaddproperty.h"
#include "usp/cecaddreference.h"
#include "usp/cecmirrorselection.h"
#include "usp/cecremoveelement.h"
#include "usp/cecremoveproperty.h"
#include "usp/cecremovereference.h"
#include "usp/cecreset.h"
#include "usp/cecreverseelement.h"
#include "usp/cecrotateselection.h"
#include "usp/cecselectelement.h"
#include "usp/cecselectindexedelement.h"
#include "usp/cecsetelementid.h"
#include "usp/cecsetelementtitle.h"
#include "usp/cectrackpointselection.h"
#include "usp/cectrackselection.h"
#include "usp/cectransferelement.h"

namespace USP {

namespace {

CEditCommandFactory* theFactory = nullptr;

}  // namespace

void CEditCommandFactory::createInstance() {
    if (theFactory != nullptr) return;
    theFactory = new CEditCommandFactory();
    theFactory->registerDefaultCommands();
}

CEditCommandFactory* CEditCommandFactory::instance() {
    createInstance();
    return theFactory;
}

void CEditCommandFactory::deleteInstance() {
    if (theFactory == nullptr) return;
    theFactory->clear();
    delete theFactory;
    theFactory = nullptr;
}

CEditCommandFactory::CCommandPtr CEditCommandFactory::createCommand(const char* name) {
    CCommandPtr prototype = findCommand(name);
    return prototype.isNull() ? prototype : prototype->clone();
}

bool CEditCommandFactory::registerCommand(const CCommandPtr& prototype) {
    if (prototype.isNull()) return false;
    return prototypes_.emplace(prototype->getName(), prototype).second;
}

CEditCommandFactory::CCommandPtr CEditCommandFactory::findCommand(const std::string& name) const {
    auto it = prototypes_.find(name);
    return it == prototypes_.end() ? CCommandPtr() : it->second;
}

void CEditCommandFactory::registerDefaultCommands() {
    registerCommand(CCommandPtr(new CECreset()));
    registerCommand(CCommandPtr(new CECaddElement()));
    registerCommand(CCommandPtr(new CECremoveElement()));
    registerCommand(CCommandPtr(new CECtransferElement()));
    registerCommand(CCommandPtr(new CECreverseElement()));
    registerCommand(CCommandPtr(new CECselectElement()));
    registerCommand(CCommandPtr(new CECselectIndexedElement()));
    registerCommand(CCommandPtr(new CECtrackSelection()));
    registerCommand(CCommandPtr(new CECtrackPointSelection()));
    registerCommand(CCommandPtr(new CECrotateSelection()));
    registerCommand(CCommandPtr(new CECmirrorSelection()));
    registerCommand(CCommandPtr(new CECaddProperty()));
    registerCommand(CCommandPtr(new CECremoveProperty()));
    registerCommand(CCommandPtr(new CECaddReference()));
    registerCommand(CCommandPtr(new CECremoveReference()));
    registerCommand(CCommandPtr(new CECsetElementTitle()));
    registerCommand(CCommandPtr(new CECsetElementId()));
}

}  // namespace USP
