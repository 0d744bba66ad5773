#include "adx/ccmdstorefolder.h"

#include "adx/adxtrace.h"
#include "bti/cbytearray.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "sddi/ilogicdevice.h"

namespace ADX {

CCmdStoreFolder::CCmdStoreFolder(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("CCmdStoreFolder::deviceNotificationReceiveDevice: device is null!",
                  "CCmdStoreFolder: found device: <") {
    request_ = request;
    readFields(*request, fieldsLength, [this](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        if (tag == "Path") {
            readBytes(in, length, path_);
            valid_ = true;
            trace(TCSI::TL_INFO, "CCmdStoreFolder - Path      <" + path_ + ">");
        } else if (tag == "Bitmap") {
            readBytes(in, length, bitmap_);
            trace(TCSI::TL_INFO, "CCmdStoreFolder - Bitmap <" + shortened(bitmap_) + ">");
        } else {
            trace(TCSI::TL_WARNING, "Invalid ID-tag in StoreFolder message: " + tag);
            skip(in, length);
        }
        return true;
    });
}

bool CCmdStoreFolder::execute() {
    if (!valid_) return false;
    splitPath(path_, true);
    trace(TCSI::TL_INFO, "CCmdStoreFolder::execute: <" + deviceName_ + "> <" + folderPath_ + "> <" + entryName_ + ">");
    if (deviceName_.empty()) {
        trace(TCSI::TL_INFO, "No device name given.");
        setMessage(kNoDeviceName);
        return false;
    }
    if (deviceName_ != "EBY_PC_CARD") {
        trace(TCSI::TL_INFO, "Creating a folder on device <" + deviceName_ + "> is not allowed!");
        setMessage(kNotAllowed);
        return false;
    }
    if (bitmap_.size() > kMaxPropertyBytes) {
        trace(TCSI::TL_ERROR, "CCmdStoreFolder::execute: \"Bitmap\" larger than 65535 bytes");
        setMessage(kTooLarge);
        return false;
    }
    lookUpDevice();
    return true;
}

void CCmdStoreFolder::logicDeviceCatalogChanged(const PCC::FolderPtr& folder) {
    trace(TCSI::TL_INFO,
          "CCmdStoreFolder::logicDeviceDatalogChanged: " + (folder.isNull() ? std::string() : folder->getName()));
}

void CCmdStoreFolder::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) {
    trace(TCSI::TL_INFO, "CCdmStoreFolder::logicDeviceReceiveFolder: <" +
                             (folder.isNull() ? std::string() : folder->getName()) + ">.");
    CStorageCmd::logicDeviceReceiveFolder(folder);
}

void CCmdStoreFolder::logicDeviceReceiveWriter(const SDDI::WriterPtr&) {
    trace(TCSI::TL_ERROR, "CCmdStoreFolder::logicDeviceReceiveWriter");
}

void CCmdStoreFolder::onResult(int32_t result) {
    trace(TCSI::TL_ERROR, "CCmdStoreFolder::result");
    CStorageCmd::onResult(result);
}

void CCmdStoreFolder::onReadDone() {
    trace(TCSI::TL_ERROR, "CCmdStoreFolder::onReadDone");
    succeed();
}

void CCmdStoreFolder::visitFolder(const PCC::FolderPtr& folder) {
    if (!valid_) return;
    if (!folder.isNull() && folderPath_.empty() && !atRoot_) {
        trace(TCSI::TL_INFO, "CCmdStoreFolder::visitFolder " + folder->getName());
        if (folder->getName() != entryName_) return;
        if (!bitmap_.empty()) {
            trace(TCSI::TL_INFO, "CCmdStoreFolder::visitFolder - set properties - Bitmap <" + shortened(bitmap_) + ">");
            folder->setProperty(bytesParameter(kThumbnail, bitmap_));
        }
        folder->setProperty(MMU::CRcPtr<PARI::CParameter>(
            new PARI::CParameter(PCC::TQX_CATALOG_IS_READ_ONLY, new PARI::CVariant(false))));
        folder->setReadOnly(false);
        trace(TCSI::TL_INFO, "CCmdStoreFolder::visitFolder - set properties - TODO.");
        succeed();
        return;
    }
    if (folder.isNull()) {
        finish(kDeviceError);
        return;
    }
    PCC::FolderPtr current;
    const EWalk step = walk(folder, current);
    if (step == EWalk::eDeeper) {
        current->acceptConst(this);
        return;
    }
    if (step != EWalk::eTarget || creationRequested_) return;
    entryExists(deviceName_, current.get(), entryName_);
    visitChildren(current);
    // A folder of that name was there: nothing more is asked of the device.
    if (!valid_ || isFinished()) return;
    creationRequested_ = true;
    trace(TCSI::TL_INFO, "CCdmStoreFolder::visitFolder: <" + entryName_ + "> creating.");
    device_->createFolder(entryName_.c_str(), current, client());
}

}  // namespace ADX
