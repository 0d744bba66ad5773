#include "uicstp/cuiactionstpdeletepersonalsewingprogram.h"

#include <atomic>

#include "uicutil/cuistoragedevicecatalog.h"

namespace UICStp {

namespace {

std::atomic<bool> g_setupInitialized{false};

}  // namespace

CUIActionStpDeletePersonalSewingProgram::CUIActionStpDeletePersonalSewingProgram(
    UICUtil::CUIStorageDeviceCatalog* personal, UICUtil::CUIStorageDeviceCatalog* combinations)
    : combinations_(combinations),
      personal_(personal),
      action_(new CAction(this, false)),
      anyScope_(new CAction(this, true)) {
    scope_ = 12;
    action_->retain();
    anyScope_->retain();
}

CUIActionStpDeletePersonalSewingProgram::~CUIActionStpDeletePersonalSewingProgram() { terminate(); }

bool CUIActionStpDeletePersonalSewingProgram::create() { return true; }

void CUIActionStpDeletePersonalSewingProgram::terminate() {
    if (action_ == nullptr) return;
    for (CAction* part : {action_, anyScope_}) {
        part->detach();
        part->release();
    }
    action_ = nullptr;
    anyScope_ = nullptr;
}

void CUIActionStpDeletePersonalSewingProgram::CAction::performWithValue(float) {
    if (owner_ == nullptr) return;
    if (anyScope_)
        owner_->executeWithScope(12);
    else
        owner_->execute();
}

void CUIActionStpDeletePersonalSewingProgram::executeWithScope(int32_t scope) {
    const int32_t kept = scope_;
    scope_ = scope;
    execute();
    scope_ = kept;
}

void CUIActionStpDeletePersonalSewingProgram::execute() {
    // Only the scopes that also reset the sewing stitch settings.
    if (scope_ != 8 && scope_ != 12) return;
    if (combinations_ != nullptr) {
        if (setupInitialized())
            combinations_->deleteAllEntriesRecursively();
        else
            combinations_->emptyAllEntries();
    }
    if (personal_ != nullptr) personal_->deleteAllEntriesRecursively();
}

void CUIActionStpDeletePersonalSewingProgram::setSetupInitialized(bool initialized) {
    g_setupInitialized = initialized;
}

bool CUIActionStpDeletePersonalSewingProgram::setupInitialized() { return g_setupInitialized; }

}  // namespace UICStp
