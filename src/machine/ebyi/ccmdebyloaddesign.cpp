/*
 * Splits the path into device, folders and file name, then works through callbacks: the device
 * manager delivers the device, the device its catalogue, the folder walk finds the entry, and the
 * device opens a reader that is posted on the message bus. folderPath_ holds the folders still to
 * be entered and shrinks as the walk descends; together with root_ and found_ it tells the visitor
 * methods which stage they are in. The command ends in the callbacks, not in execute, unless the
 * path has no slash or there is no device manager.
 */
#include "ebyi/ccmdebyloaddesign.h"

#include "cmdi/icmdfactory.h"
#include "ebyi/cebymsgbusclient.h"
#include "ebyi/ebyitrace.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdeviceenumerator.h"
#include "sddi/idevicemgr.h"
#include "sddi/ilogicdevice.h"
#include "seri/attributes.h"
#include "seri/cutilities.h"

namespace EBYI {

void CCmdEBYLoadDesign::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEBYLoadDesign(); });
}

void CCmdEBYLoadDesign::describeAttributes(SERI::ISerContext& context) { SERI::addAttribute(context, "Path", path_); }

void CCmdEBYLoadDesign::failWith(const std::string& text) {
    trace(TCSI::TL_WARNING, text);
    fail();
}

void CCmdEBYLoadDesign::execute() {
    // State left by an earlier run is cleared first; a stale found_ would make visitEntry skip the
    // wanted file.
    found_ = false;
    foundEntry_.release();
    root_ = false;
    device_ = nullptr;
    devices_ = SDDI::IDeviceMGR::getInstance();
    const std::size_t slash = path_.find('/');
    if (slash == std::string::npos) {
        failWith("CCmdLoadEbyData::onExecute: no deviceName found <" + path_ + "> (no / character found)");
        return;
    }
    // For "usb/a/b/rose.exp" the device is "usb", the folder path "a/b" and the file "ROSE.EXP";
    // "usb/rose.exp" leaves the folder path empty, which sets root_.
    deviceName_ = path_.substr(0, slash);
    const std::string rest = path_.substr(slash + 1);
    const std::size_t last = rest.rfind('/');
    if (last == std::string::npos) {
        folderPath_.clear();
        fileName_ = rest;
    } else {
        folderPath_ = rest.substr(0, last);
        fileName_ = rest.substr(last + 1);
    }
    root_ = folderPath_.empty();
    SERI::CUtilities::toUpper(fileName_);
    trace(TCSI::TL_INFO, "CCmdLoadEbyData::execute: <" + deviceName_ + "> <" + folderPath_ + "> <" + fileName_ + ">");
    if (devices_ == nullptr) {
        fail();
        return;
    }
    devices_->getDeviceByName(deviceName_.c_str(), this);
}

// The callback owns the enumerator it is given. The command asks for one device by name and has no
// use for the list, so it just frees it.
void CCmdEBYLoadDesign::deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) { delete devices; }

void CCmdEBYLoadDesign::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) {
    if (device == nullptr) {
        failWith("CCmdLoadEbyData::deviceNotificationReceiveDevice: device is null!");
        return;
    }
    trace(TCSI::TL_INFO, "CCmdLoadFile: found device <" + device->getName() + ">");
    device_ = device;
    device_->openCatalog(this);
}

void CCmdEBYLoadDesign::logicDeviceError() { failWith("CCmdLoadEbyData::logicDeviceError: error"); }

void CCmdEBYLoadDesign::logicDeviceReceiveEntry(const PCC::NodePtr& entry) { visitEntry(entry); }

void CCmdEBYLoadDesign::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) { visitFolder(folder); }

// The last link of the chain: visitEntry set foundEntry_ before it requested the reader, so both
// belong to the same file.
void CCmdEBYLoadDesign::logicDeviceReceiveReader(const SDDI::ReaderPtr& reader) {
    CEBYMsgBusClient::postLoadStitchData(reader, foundEntry_);
    succeed();
}

void CCmdEBYLoadDesign::logicDeviceSuccess() { trace(TCSI::TL_INFO, "CCmdLoadEbyData::logicDeviceSuccess"); }

// The non-const visits forward to the const ones, so the walk exists once whichever visitor
// interface is called.
void CCmdEBYLoadDesign::visitFolder(const PCC::FolderPtr& folder) { visitFolder(PCC::FolderConstPtr(folder.get())); }

void CCmdEBYLoadDesign::visitEntry(const PCC::NodePtr& entry) { visitEntry(PCC::NodeConstPtr(entry.get())); }

// Enters one folder element per call and is reached again through acceptConst until the path is
// used up, then offers the children to the visitor. With "a/b" the first call takes "a" and leaves
// "b"; the second takes "b", leaves nothing and searches there.
void CCmdEBYLoadDesign::visitFolder(const PCC::FolderConstPtr& node) {
    // A subfolder met while the target folder's children are visited.
    if (folderPath_.empty() && !root_) return;
    if (node.isNull() || node->isEntry()) {
        fail();
        return;
    }
    auto* folder = const_cast<PCC::CCatalogFolder*>(node.get());
    PCC::FolderPtr current(folder);
    if (!root_) {
        std::string element;
        const std::size_t slash = folderPath_.find('/');
        if (slash == std::string::npos) {
            element = folderPath_;
            folderPath_.clear();
        } else {
            element = folderPath_.substr(0, slash);
            folderPath_.erase(0, slash + 1);
        }
        // A doubled slash can give an empty element, which stays in the current folder.
        if (!element.empty()) {
            const PCC::NodePtr child = folder->findChild(element);
            if (child.isNull() || child->isEntry()) {
                failWith("CCmdLoadEbyData::visitFolder: folder not found <" + element + ">");
                return;
            }
            current = PCC::FolderPtr(static_cast<PCC::CCatalogFolder*>(child.get()));
        }
    }
    // Must be cleared before the children are visited: the guard at the top then turns subfolders
    // away, which would otherwise be searched too.
    root_ = false;
    if (folderPath_.empty()) {
        PCC::CCatalogFolder::CCatalogConstIterator it = current->getIterator(PCC::TQX_CATALOG_NODE_NAME, true);
        while (current->hasNext(it)) {
            const PCC::NodeConstPtr child = current->next(it);
            if (!child.isNull()) child->acceptConst(this);
            if (found_) break;
        }
        if (found_) return;
        if (current->hasFlag(PCC::CCatalogNode::kFirstEntriesOnly)) {
            failWith("CCmdLoadEbyData::visitFolder: file not found <" + fileName_ +
                     "> among the folder's first entries by name: the folder holds more than it lists, and a file "
                     "beyond its first entries by name is not loaded");
        } else {
            failWith("CCmdLoadEbyData::visitFolder: file not found <" + fileName_ + ">");
        }
        return;
    }
    current->acceptConst(this);
}

void CCmdEBYLoadDesign::visitEntry(const PCC::NodeConstPtr& entry) {
    if (!folderPath_.empty() || found_ || entry.isNull()) return;
    std::string name = entry->getName();
    SERI::CUtilities::toUpper(name);
    if (name != fileName_) return;
    // Set before the reader is requested, so that the search loop stops at the first match and no
    // second reader is opened.
    found_ = true;
    trace(TCSI::TL_INFO, "CCmdLoadEbyData::visitEntry: loading <" + entry->getName() + ">");
    foundEntry_ = PCC::NodePtr(const_cast<PCC::CCatalogNode*>(entry.get()));
    if (device_ != nullptr) device_->openReader(foundEntry_, this);
}

}  // namespace EBYI
