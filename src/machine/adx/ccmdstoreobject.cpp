#include "adx/ccmdstoreobject.h"

#include "adx/adxtrace.h"
#include "pari/creadparamset.h"
#include "pcc/ccatalognode.h"
#include "sddi/cnodeproperties.h"
#include "sddi/ilogicdevice.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxml2objstreamer.h"
#include "seri/isimpleattribute.h"

namespace ADX {

CCmdStoreObject::CCmdStoreObject(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("CCmdStoreObject::deviceNotificationReceiveDevice: device is null!",
                  "CCmdStoreObject: found device <") {
    readFields(*request, fieldsLength, [this](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        if (tag == "ClassName") {
            readBytes(in, length, className_);
        } else if (tag == "ObjectName") {
            readBytes(in, length, objectName_);
        } else {
            trace(TCSI::TL_WARNING, "Invalid ID-tag in StoreObject message: " + tag);
            skip(in, length);
        }
        return true;
    });
    trace(TCSI::TL_INFO, "CCmdStoreObject: DeviceName= <" + className_ + "> ObjectName= <" + objectName_ + ">");
    char chunk[2048];
    while (request->isValid()) {
        const int32_t got = request->readRaw(chunk, sizeof chunk);
        if (got <= 0) break;
        objectText_.append(chunk, static_cast<std::size_t>(got));
    }
    valid_ = true;
}

bool CCmdStoreObject::execute() {
    if (!valid_) return false;
    trace(TCSI::TL_INFO, "CCmdStoreObject: looking for object <" + className_ + "> <" + objectName_ + ">");
    deviceName_ = className_;
    lookUpDevice();
    return true;
}

void CCmdStoreObject::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) {
    if (device != nullptr) found_ = false;
    CStorageCmd::deviceNotificationReceiveDevice(device);
}

void CCmdStoreObject::logicDeviceCatalogChanged(const PCC::FolderPtr& folder) {
    trace(TCSI::TL_INFO,
          "CCmdStoreObject:: device catalog " + (folder.isNull() ? std::string() : folder->getName()) + " changed!");
}

void CCmdStoreObject::logicDeviceError() {
    trace(TCSI::TL_ERROR, "CCmdStoreObject::logicDeviceError <" + className_ + "> <" + objectName_ + ">");
    finish(kDeviceError);
}

void CCmdStoreObject::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) {
    trace(TCSI::TL_INFO,
          "CCmdStoreObject: open catalog <" + (folder.isNull() ? std::string() : folder->getName()) + ">");
    CStorageCmd::logicDeviceReceiveFolder(folder);
}

void CCmdStoreObject::logicDeviceReceiveReader(const SDDI::ReaderPtr&) {
    trace(TCSI::TL_INFO, "CCmdStoreObject::logicDeviceReceiveReader");
}

void CCmdStoreObject::logicDeviceReceiveWriter(const SDDI::WriterPtr&) {
    trace(TCSI::TL_INFO, "CCmdStoreObject::logicDeviceReceiveWriter");
}

void CCmdStoreObject::visitFolder(const PCC::FolderPtr& folder) {
    if (folder.isNull()) {
        finish(kNoObject);
        return;
    }
    trace(TCSI::TL_INFO,
          "CCmdStoreObject::visitFolder <" + folder->getName() + "> <" + std::to_string(folder->getId()) + ">");
    if (!valid_) return;
    if (!found_) {
        auto it = folder->getIterator(PCC::TQX_CATALOG_NODE_NAME, true);
        while (folder->hasNext(it)) {
            PCC::NodeConstPtr child = folder->next(it);
            if (child->getName() != objectName_) continue;
            found_ = true;
            if (child->isEntry()) {
                // An object is a folder: an entry of that name is no object.
                trace(TCSI::TL_ERROR, "CCmdStoreObject::visitFolder <" + objectName_ + "> is no object");
                finish(kNoObject);
                return;
            }
            child->acceptConst(this);
            return;
        }
        trace(TCSI::TL_ERROR, "CCmdStoreObject::visitFolder file <" + objectName_ + "> not found!");
        finish(kNoObject);
        return;
    }
    ++depth_;
    auto it = folder->getIterator(PCC::TQX_CATALOG_NODE_NAME, true);
    while (!isFinished() && folder->hasNext(it)) {
        PCC::NodeConstPtr child = folder->next(it);
        entryChanged_ = false;
        child->acceptConst(this);
    }
    // A sub-folder's end is not the object's: the answer follows the whole
    // walk. Entries the device hands back after it are changed already.
    if (--depth_ > 0) return;
    walked_ = true;
    succeed();
}

bool CCmdStoreObject::readParameterText(const std::string& text, PARI::CReadParamSet& set) {
    // The text lacks the set's own tags; its end is the "<" of the closing one.
    const std::string element = "<ParameterSet ID=\"0 \" VERSION=\"0 \">" + text + "/ParameterSet>";
    SERI::CStringBufferReader reader(element.data(), static_cast<int32_t>(element.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    streamer.readComplexType(&set);
    for (SERI::ISimpleAttribute* alias : streamer.getAliasList()) delete alias;
    return streamer.getState() == SERI::IStreamer::eGood;
}

void CCmdStoreObject::visitEntry(const PCC::NodePtr& entry) {
    const std::string& name = entry->getName();
    trace(TCSI::TL_INFO, "CCmdStoreObject::visitEntry <" + name + ">");
    if (entryChanged_ || walked_ || !valid_) return;
    const std::string startTag = "<DataItem name=\"" + name + "\">";
    const std::size_t start = objectText_.find(startTag);
    if (start == std::string::npos) {
        trace(TCSI::TL_ERROR, "CCmdStoreObject::visitEntry - data for <" + name + "> : parse start tag!");
        return;
    }
    const std::size_t end = objectText_.find("</DataItem>", start + startTag.size());
    if (end == std::string::npos) {
        trace(TCSI::TL_ERROR, "CCmdStoreObject::visitEntry - data for <" + name + "> : parse error end tag!");
        return;
    }
    const std::string item = objectText_.substr(start + startTag.size(), end - start - startTag.size());
    const std::size_t content = item.find("<Content");
    const std::size_t last = item.rfind("</ParameterSet>");
    if (content == std::string::npos || last == std::string::npos || last < content) {
        trace(TCSI::TL_ERROR, "CCmdStoreObject::visitEntry - cannot load new parameters <" + name + ">");
        return;
    }
    const std::string text = item.substr(content, last - content + 1);
    trace(TCSI::TL_INFO, "CCmdStoreObject::visitEntry - data for <" + name + "> : <" + text + ">");
    PARI::CReadParamSet read;
    if (!readParameterText(text, read)) {
        trace(TCSI::TL_ERROR,
              "CCmdStoreObject::visitEntry - cannot read the parameters of <" + name + ">; the entry stays unchanged");
        return;
    }
    // Ids outside the catalogue are dropped.
    SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
    PARI::IParameterSet::CIterator it;
    for (read.begin(it); read.isValid(it);) {
        const int32_t id = read.getNextId(it);
        if (id >= PCC::CCatalogNode::kFirstForeignPropertyId) continue;
        PARI::CParameter* parameter = read.IParameterSet::getParameter(id);
        if (parameter != nullptr) properties->addProperty(MMU::CRcPtr<PARI::CParameter>(parameter));
    }
    entryChanged_ = true;
    device_->changeCatalogEntry(entry, properties, false, client());
    trace(TCSI::TL_INFO, "CCmdStoreObject::visitEntry - changeCatalogEntry called for <" + name + ">");
}

}  // namespace ADX
