#include "adx/ccmdloadicon.h"

#include "adx/adxtrace.h"
#include "adx/cmessage.h"
#include "bti/cbytearray.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace ADX {

CCmdLoadIcon::CCmdLoadIcon(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("CCmdLoadIcon::deviceNotificationReceiveDevice: device is null!", "CCmdLoadIcon: found device <") {
    readPath(*request, fieldsLength, path_, "Unknown tag in LoadFile message: ");
}

bool CCmdLoadIcon::execute() {
    if (!valid_) return false;
    splitPath(path_, true);
    trace(TCSI::TL_INFO,
          "CCmdLoadIcon: load icon from <" + deviceName_ + "> <" + folderPath_ + "> <" + entryName_ + ">");
    lookUpDevice();
    return true;
}

void CCmdLoadIcon::visitFolder(const PCC::FolderPtr& folder) {
    if (valid_ && folder.isNull()) {
        finish(kDeviceError);
        return;
    }
    PCC::FolderPtr current;
    switch (walk(folder, current)) {
        case EWalk::eTarget: {
            auto it = current->getIterator(PCC::TQX_CATALOG_NODE_NAME, true);
            while (current->hasNext(it)) {
                PCC::NodeConstPtr child = current->next(it);
                trace(TCSI::TL_INFO,
                      "CCmdLoadIcon::visitFolder <" + current->getName() + "> - child <" + child->getName() + ">");
                child->acceptConst(this);
            }
            if (!found_) finish(kNoEntry);
            break;
        }
        case EWalk::eDeeper:
            current->acceptConst(this);
            break;
        default:
            break;
    }
}

void CCmdLoadIcon::visitEntry(const PCC::NodePtr& entry) {
    if (!valid_ || !folderPath_.empty() || found_ || upper(entry->getName()) != entryName_) return;
    trace(TCSI::TL_INFO, "CCmdLoadIcon::visitEntry: loading <" + entry->getName() + ">");
    found_ = true;
    std::string icon;
    if (!propertyBytes(*entry, kThumbnail, icon)) {
        trace(TCSI::TL_INFO, "CCmdLoadIcon::visitEntry: no icon for <" + entry->getName() + ">");
        finish(kNoIcon);
        return;
    }
    const std::size_t fields = CMessage::beginRecord(response_, "LoadResult");
    CMessage::appendField(response_, "Valid", "true");
    CMessage::appendField(response_, "DesignInfo", icon);
    CMessage::patchLength(response_, fields);
    finish(0);
}

}  // namespace ADX
