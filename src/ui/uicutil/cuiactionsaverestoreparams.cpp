#include "uicutil/cuiactionsaverestoreparams.h"

#include <utility>

#include "fatal/assertionfailed.h"
#include "uici/cuiparameters.h"

namespace UICUtil {

CUIActionSaveRestoreParams::CActionSave::CActionSave(CUIActionSaveRestoreParams* owner, std::vector<int32_t> ids)
    : ids_(std::move(ids)), owner_(owner) {
    TQX_CHECK(owner_ != nullptr);
}

void CUIActionSaveRestoreParams::CActionSave::performWithValue(float) { owner_->save(ids_); }

CUIActionSaveRestoreParams::CActionRestore::CActionRestore(CUIActionSaveRestoreParams* owner) : owner_(owner) {
    TQX_CHECK(owner_ != nullptr);
}

void CUIActionSaveRestoreParams::CActionRestore::performWithValue(float) { owner_->restore(); }

CUIActionSaveRestoreParams::CUIActionSaveRestoreParams(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters_ != nullptr);
}

CUIActionSaveRestoreParams::CActionSave* CUIActionSaveRestoreParams::createSaveAction(int32_t id) {
    return new CActionSave(this, {id});
}

CUIActionSaveRestoreParams::CActionSave* CUIActionSaveRestoreParams::createSaveAction(int32_t id1, int32_t id2) {
    return new CActionSave(this, {id1, id2});
}

CUIActionSaveRestoreParams::CActionSave* CUIActionSaveRestoreParams::createSaveAction(int32_t id1, int32_t id2,
                                                                                      int32_t id3) {
    return new CActionSave(this, {id1, id2, id3});
}

CUIActionSaveRestoreParams::CActionRestore* CUIActionSaveRestoreParams::createRestoreAction() {
    return new CActionRestore(this);
}

void CUIActionSaveRestoreParams::save(const std::vector<int32_t>& ids) {
    saved_.clear();
    for (int32_t id : ids) saved_.push_back(parameters_->currentParameter(id));
}

void CUIActionSaveRestoreParams::restore() {
    for (const MMU::CRcPtrConst<PARI::CParameter>& parameter : saved_) {
        if (!parameter.isNull()) send(parameter);
    }
}

void CUIActionSaveRestoreParams::terminate() {
    saved_.clear();
    delete this;
}

}  // namespace UICUtil
