#include "adx/ccmdrenamefile.h"

#include "adx/adxtrace.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "sdd/ccatalogentryfinder.h"
#include "sddi/cnodeproperties.h"
#include "sddi/ilogicdevice.h"

namespace ADX {

CCmdRenameFile::CCmdRenameFile(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("CCmdRenameFile::deviceNotificationReceiveDevice: device is null!",
                  "CCmdRenameFile: found device <") {
    readFields(*request, fieldsLength, [this](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        if (tag == "SourcePath") {
            readBytes(in, length, sourcePath_);
            valid_ = true;
        } else if (tag == "DestinationName") {
            readBytes(in, length, destinationName_);
        } else {
            trace(TCSI::TL_WARNING, "Invalid ID-tag in StoreFile message: " + tag);
            skip(in, length);
        }
        return true;
    });
}

bool CCmdRenameFile::execute() {
    if (!valid_) return false;
    splitPath(sourcePath_, true);
    destinationName_ = upper(destinationName_);
    trace(TCSI::TL_INFO, "CCmdRenameFile::execute: <" + deviceName_ + "> <" + folderPath_ + "> <" + entryName_ + ">");
    lookUpDevice();
    return true;
}

void CCmdRenameFile::logicDeviceCatalogChanged(const PCC::FolderPtr& folder) {
    trace(TCSI::TL_INFO,
          "CCmdRenameFile::logicDeviceCatalogChanged <" + (folder.isNull() ? std::string() : folder->getName()) + ">");
    succeed();
}

void CCmdRenameFile::visitFolder(const PCC::FolderPtr& folder) {
    // Only the catalogue root is walked from; folders are never renamed.
    if (!valid_ || visited_ || folder.isNull()) return;
    visited_ = true;
    PCC::FolderPtr target = folder;
    if (!folderPath_.empty()) {
        adjustPath(folderPath_);
        SDD::CCatalogEntryFinder finder;
        target = finder.findFolder(getFolder(), folderPath_);
    }
    if (target.isNull()) {
        trace(TCSI::TL_ERROR, "CCmdRenameFile::visitFolder: folder <" + folderPath_ + "> not found!");
        finish(kNoFolder);
        return;
    }
    trace(TCSI::TL_INFO, "CCmdRenameFile::visitFolder: found folder <" + target->getName() + ">.");
    if (entryExists(deviceName_, target.get(), destinationName_)) {
        trace(TCSI::TL_INFO, "CCmdRenameFile::visitFolder: file <" + destinationName_ + "> already exists.");
        finish(kExists);
        return;
    }
    // Entries only: a folder of the source name is not what is renamed.
    auto it = target->getIterator(PCC::TQX_CATALOG_NODE_NAME, true);
    while (!changeRequested_ && target->hasNext(it)) {
        PCC::NodeConstPtr child = target->next(it);
        if (child->isEntry() && upper(child->getName()) == entryName_) child->acceptConst(this);
    }
    if (!changeRequested_) finish(kNoEntry);
}

void CCmdRenameFile::visitEntry(const PCC::NodePtr& entry) {
    if (!valid_) return;
    if (changeRequested_) {
        succeed();
        return;
    }
    if (upper(entry->getName()) != entryName_) return;
    trace(TCSI::TL_INFO,
          "CCmdRenameFile::visitEntry: renaming from <" + entryName_ + "> to <" + destinationName_ + ">");
    changeRequested_ = true;
    SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
    properties->addProperty(MMU::CRcPtr<PARI::CParameter>(
        new PARI::CParameter(PCC::TQX_CATALOG_NODE_NAME, new PARI::CVariant(destinationName_))));
    device_->changeCatalogEntry(entry, properties, false, client());
}

}  // namespace ADX
