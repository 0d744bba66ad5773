#include "adx/ccmddeletefolder.h"

#include "adx/adxtrace.h"
#include "sddi/ilogicdevice.h"

namespace ADX {

CCmdDeleteFolder::CCmdDeleteFolder(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("CCmdDeleteFolder::deviceNotificationReceiveDevice: device is null!",
                  "CCmdDeleteFolder: found device <") {
    request_ = request;
    readPath(*request, fieldsLength, path_, "Invalid ID-tag in DeleteFolder message: ");
    trace(TCSI::TL_INFO, "CCmdDeleteFolder - Path      >" + path_ + "<");
}

bool CCmdDeleteFolder::execute() {
    trace(TCSI::TL_INFO, "CCmdDeleteFolder::execute...");
    if (!valid_) return false;
    splitPath(path_, false);
    if (deviceName_.empty()) {
        trace(TCSI::TL_INFO, "No device name given.");
        setMessage(kNoDeviceName);
        return false;
    }
    if (deviceName_ != "EBY_PC_CARD") {
        trace(TCSI::TL_INFO, "Deleting a folder on device <" + deviceName_ + "> is not allowed!");
        setMessage(kNotAllowed);
        return false;
    }
    trace(TCSI::TL_INFO,
          "CCmdDeleteFolder::execute: Device <" + deviceName_ + "> <" + folderPath_ + "> <" + entryName_ + ">");
    lookUpDevice();
    return true;
}

void CCmdDeleteFolder::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) {
    if (deleteRequested_) {
        succeed();
        return;
    }
    CStorageCmd::logicDeviceReceiveFolder(folder);
}

void CCmdDeleteFolder::visitFolder(const PCC::FolderPtr& folder) {
    if (!valid_ || (folderPath_.empty() && !atRoot_)) return;
    if (folder.isNull()) {
        finish(kNotFound);
        return;
    }
    PCC::FolderPtr parent;
    const EWalk step = walk(folder, parent);
    if (step == EWalk::eFailed) {
        trace(TCSI::TL_ERROR, "CCmdDeleteFolder::visitFolder - no childs found for <" + folder->getName() + ">");
        return;
    }
    if (step == EWalk::eDeeper) {
        parent->acceptConst(this);
        return;
    }
    if (step != EWalk::eTarget) return;
    entryName_ = upper(entryName_);
    auto it = parent->getIterator(PCC::TQX_CATALOG_NODE_NAME, true);
    while (!deleteRequested_ && !isFinished() && parent->hasNext(it)) {
        PCC::NodeConstPtr child = parent->next(it);
        if (child->getName() != entryName_) {
            trace(TCSI::TL_INFO, "CCmdDeleteFolder::visitFolder - <" + child->getName() + "> ignoring");
            continue;
        }
        trace(TCSI::TL_INFO, "CCmdDeleteFolder::visitFolder - <" + child->getName() + "> check if empty");
        if (child->isEntry()) {
            trace(TCSI::TL_ERROR, "CCmdDeleteFolder::visitFolder - <" + child->getName() + "> is no folder");
            finish(kNotFound);
            return;
        }
        if (static_cast<const PCC::CCatalogFolder*>(child.get())->getChildCount() > 0) {
            trace(TCSI::TL_ERROR, "CCmdDeleteFolder::visitFolder - <" + child->getName() + "> is NOT empty!");
            finish(kNotEmpty);
            return;
        }
        trace(TCSI::TL_INFO, "CCmdDeleteFolder::visitFolder - <" + child->getName() + "> deleting");
        deleteRequested_ = true;
        device_->deleteFolder(child->getName().c_str(), parent, client());
    }
    if (!deleteRequested_ && !isFinished()) {
        trace(TCSI::TL_ERROR, "CCmdDeleteFolder::visitFolder - <" + parent->getName() + "> NOT found!");
        finish(kNotFound);
    }
}

}  // namespace ADX
