#include "adx/ccmddeletefile.h"

#include "adx/adxtrace.h"
#include "sddi/ilogicdevice.h"

namespace ADX {

CCmdDeleteFile::CCmdDeleteFile(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("CCmdDeleteFile::deviceNotificationReceiveDevice: device is null!",
                  "CCmdDeleteFile: found device <") {
    readPath(*request, fieldsLength, path_, "CCmdDeleteFile: invalid ID-tag in StoreFile message <", ">");
    trace(TCSI::TL_INFO, "CCmdDeleteFile - Path <" + path_ + ">");
}

bool CCmdDeleteFile::execute() {
    if (!valid_) return false;
    splitPath(path_, true);
    trace(TCSI::TL_INFO, "CCmdDeleteFile::execute: <" + deviceName_ + "> <" + folderPath_ + "> <" + entryName_ + ">");
    lookUpDevice();
    return true;
}

void CCmdDeleteFile::visitFolder(const PCC::FolderPtr& folder) {
    if (!valid_) return;
    if (folder.isNull()) {
        finish(kNoEntry);
        return;
    }
    trace(TCSI::TL_INFO, "CCmdDeleteFile::visitFolder: <" + folder->getName() + ">");
    const EWalk step = walk(folder, current_);
    if (step == EWalk::eDeeper) {
        current_->acceptConst(this);
        return;
    }
    if (step != EWalk::eTarget) return;
    auto it = current_->getIterator(PCC::TQX_CATALOG_NODE_NAME, true);
    while (!deleteRequested_ && current_->hasNext(it)) current_->next(it)->acceptConst(this);
    if (!deleteRequested_) {
        valid_ = false;
        finish(kNoEntry);
    }
}

void CCmdDeleteFile::visitEntry(const PCC::NodePtr& entry) {
    if (!valid_ || deleteRequested_) return;
    trace(TCSI::TL_INFO, "CCmdDeleteFile::visitEntry: <" + entry->getName() + ">");
    if (!folderPath_.empty() || upper(entry->getName()) != entryName_) return;
    trace(TCSI::TL_INFO, "CCmdDeleteFile::visitEntry: delete file <" + entryName_ + ">");
    deleteRequested_ = true;
    device_->deleteEntry(entry->getName().c_str(), current_, client());
}

}  // namespace ADX
