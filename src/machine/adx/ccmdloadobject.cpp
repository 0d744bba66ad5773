#include "adx/ccmdloadobject.h"

#include <algorithm>
#include <memory>

#include "adx/adxtrace.h"
#include "adx/cmessage.h"
#include "pari/creadparamset.h"

namespace ADX {

CCmdLoadObject::CCmdLoadObject(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("CCmdLoadObject::deviceNotificationReceiveDevice: device is null!",
                  "CCmdLoadObject: found device <") {
    bool badId = false;
    readFields(*request, fieldsLength, [&](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        if (tag == "ClassName") {
            readBytes(in, length, className_);
        } else if (tag == "ObjectName") {
            readBytes(in, length, objectName_);
        } else if (tag == "ObjectId") {
            if (length != 4 || !readUInt32(in, objectId_)) {
                badId = true;
                return false;
            }
        } else {
            trace(TCSI::TL_WARNING, "Invalid ID-tag in LoadObject message: " + tag);
            skip(in, length);
        }
        return true;
    });
    if (badId) {
        setMessage(kBadId);
        return;
    }
    trace(TCSI::TL_INFO, "CCmdLoadObject - DeviceName= <" + className_ + "> ObjectName= <" + objectName_ +
                             "> ObjectId= <" + std::to_string(objectId_) + ">");
    valid_ = true;
}

bool CCmdLoadObject::execute() {
    if (!valid_) return false;
    trace(TCSI::TL_INFO, "CCmdLoadObject: looking for object <" + className_ + "> <" + objectName_ + "> <" +
                             std::to_string(objectId_) + ">");
    deviceName_ = className_;
    lookUpDevice();
    return true;
}

void CCmdLoadObject::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) {
    if (device != nullptr) found_ = false;
    CStorageCmd::deviceNotificationReceiveDevice(device);
}

void CCmdLoadObject::logicDeviceCatalogChanged(const PCC::FolderPtr& folder) {
    trace(TCSI::TL_INFO,
          "CCmdLoadObject:: device catalog " + (folder.isNull() ? std::string() : folder->getName()) + " changed!");
}

void CCmdLoadObject::logicDeviceError() {
    trace(TCSI::TL_ERROR, "CCmdLoadObject::logicDeviceError <" + className_ + "> <" + objectName_ + ">");
    finish(kDeviceError);
}

void CCmdLoadObject::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) {
    trace(TCSI::TL_INFO,
          "CCmdLoadObject: open catalog <" + (folder.isNull() ? std::string() : folder->getName()) + ">");
    CStorageCmd::logicDeviceReceiveFolder(folder);
}

void CCmdLoadObject::logicDeviceReceiveReader(const SDDI::ReaderPtr&) {
    trace(TCSI::TL_INFO, "CCmdLoadObject::logicDeviceReceiveReader");
}

void CCmdLoadObject::visitFolder(const PCC::FolderPtr& folder) {
    if (!valid_) return;
    if (folder.isNull()) {
        finish(kNoObject);
        return;
    }
    trace(TCSI::TL_INFO,
          "CCmdLoadObject::visitFolder <" + folder->getName() + "> <" + std::to_string(folder->getId()) + ">");
    if (!found_) {
        auto it = folder->getIterator(PCC::TQX_CATALOG_NODE_NAME, true);
        while (folder->hasNext(it)) {
            PCC::NodeConstPtr child = folder->next(it);
            if (child->getName() != objectName_ && uint32_t(child->getId()) != objectId_) continue;
            found_ = true;
            if (child->isEntry()) {
                // An object is a folder: an entry of that name is no object.
                trace(TCSI::TL_ERROR, "CCmdLoadObject::visitFolder <" + child->getName() + "> is no object");
                finish(kNoObject);
                return;
            }
            child->acceptConst(this);
            return;
        }
        trace(TCSI::TL_ERROR,
              "CCmdLoadObject::visitFolder file <" + objectName_ + "> <" + std::to_string(objectId_) + "> not found!");
        finish(kNoObject);
        return;
    }
    ++depth_;
    objectText_ += "<OBJECT>\r\n<SRC_INFO ID=\"" + std::to_string(folder->getId()) +
                   " \">\r\n<FolderEntries SIZE=\"0\">\r<Element TYPE=\"CatalogEntry\">\r\n";
    visitChildren(folder);
    objectText_ += "</Element>\r\n</FolderEntries>\r\n</SRC_INFO>\r\n</OBJECT>\r\n";
    if (--depth_ == 0) finish(0);
}

void CCmdLoadObject::visitEntry(const PCC::NodePtr& entry) {
    trace(TCSI::TL_INFO, "CCmdLoadObject::visitEntry <" + entry->getName() + ">");
    if (!valid_ || !found_) return;
    objectText_ += "<DataItem name=\"" + entry->getName() + "\">\r\n";
    // The node hands a copy of its properties.
    std::unique_ptr<PARI::CReadParamSet> properties(entry->getProperties());
    std::string text;
    properties->toXml(text);
    objectText_ += text;
    objectText_ += "</DataItem>\r\n";
}

std::string CCmdLoadObject::getDataHead() {
    std::string head;
    const std::size_t fields = CMessage::beginRecord(head, "LoadResult");
    CMessage::appendField(head, "Valid", "true");
    CMessage::patchLength(head, fields);
    return head;
}

void CCmdLoadObject::writeResponseStream(MMU::CGenericRcPtr<BTI::ITypedWriter> writer) {
    if (writer.isNull()) {
        trace(TCSI::TL_ERROR, "CCmdLoadObject::writeResponseStream not created!");
        return;
    }
    for (std::size_t at = 0; at < objectText_.size(); at += 2048) {
        const std::size_t piece = std::min<std::size_t>(2048, objectText_.size() - at);
        writer->writeRaw(objectText_.data() + at, static_cast<int32_t>(piece));
    }
}

}  // namespace ADX
