#include "adx/ccmdstorefile.h"

#include "adx/adxlimits.h"
#include "adx/adxtrace.h"
#include "adx/cadxemmreader.h"
#include "adx/cadxinputstream.h"
#include "adx/cadxmsgbusclient.h"
#include "bti/cbytearray.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "sddi/cnodeproperties.h"
#include "sddi/ilogicdevice.h"
#include "seri/ctextfileinput.h"

namespace ADX {

CCmdStoreFile::CCmdStoreFile(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength,
                             CADXMsgBusClient& busClient)
    : CStorageCmd("CCmdStoreFile::deviceNotificationReceiveDevice: device is null!", "CCmdStoreFile: found device <"),
      busClient_(busClient) {
    request_ = request;
    readFields(*request, fieldsLength, [this](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        if (tag == "Path") {
            readBytes(in, length, path_);
            valid_ = true;
            trace(TCSI::TL_INFO, "CCmdStoreFile - Path      <" + path_ + ">");
        } else if (tag == "DesignInfo") {
            readBytes(in, length, designInfo_);
            trace(TCSI::TL_INFO, "CCmdStoreFile - DesignInfo: <" + base64Preview(designInfo_) + ">");
        } else if (tag == "Bitmap") {
            readBytes(in, length, bitmap_);
            trace(TCSI::TL_INFO, "CCmdStoreFile - Bitmap: <" + base64Preview(bitmap_) + ">");
        } else if (tag == "Action") {
            readBytes(in, length, action_);
            trace(TCSI::TL_INFO, "CCmdStoreFile - Action    <" + action_ + ">");
        } else {
            trace(TCSI::TL_WARNING, "CCmdStoreFile - Invalid ID-tag in StoreFile message <" + tag + ">");
            skip(in, length);
        }
        return true;
    });
}

bool CCmdStoreFile::execute() {
    if (!valid_) return false;
    splitPath(path_, false);
    // The content is the rest of the body; it is refused before anything is made.
    const int64_t content = int64_t(getMessageSize()) - int64_t(request_->getCurrentPos());
    if (content > int64_t(kMaxFileBytes)) {
        trace(TCSI::TL_ERROR, "CCmdStoreFile::execute: <" + path_ + "> of " + std::to_string(content) +
                                  " bytes is above the limit of " + std::to_string(kMaxFileBytes) + " bytes");
        setMessage(kTooLarge);
        return false;
    }
    if (bitmap_.size() > kMaxPropertyBytes || designInfo_.size() > kMaxPropertyBytes) {
        trace(TCSI::TL_ERROR, "CCmdStoreFile::execute: \"Bitmap\" or \"DesignInfo\" larger than 65535 bytes");
        setMessage(kTooLarge);
        return false;
    }
    if (action_ == "stitchout") {
        stitchOut();
        return true;
    }
    entryName_ = upper(entryName_);
    trace(TCSI::TL_INFO, "CCmdStoreFile::execute: <" + deviceName_ + "> <" + folderPath_ + "> <" + entryName_ + ">");
    if (deviceName_.empty()) {
        trace(TCSI::TL_INFO, "No device name given.");
        setMessage(kNoDeviceName);
        return false;
    }
    lookUpDevice();
    return true;
}

void CCmdStoreFile::stitchOut() {
    trace(TCSI::TL_INFO, "CCmdStoreFile::execute: stitchout");
    MMU::CRcPtr<PCC::CCatalogNode> entry(new PCC::CCatalogEntry(entryName_, nullptr));
    entry->setProperty(bytesParameter(kColourInformation, designInfo_));
    SDDI::ReaderPtr reader(new CAdxEmmReader(request_, client()));
    busClient_.stitchOut(reader, entry);
}

void CCmdStoreFile::onReadDone() {
    succeed();
    trace(TCSI::TL_INFO, "CCmdStoreFile::onReadDone: stitchout DONE.");
}

void CCmdStoreFile::onCancel() {
    skipRequest();
    setMessage(kNotAllowed);
    buildStatusResponse(response_, false);
    finish(kNotAllowed);
    trace(TCSI::TL_INFO, "CCmdStoreFile::onCancel: stitchout aborted.");
}

void CCmdStoreFile::logicDeviceCatalogChanged(const PCC::FolderPtr& folder) {
    trace(TCSI::TL_INFO,
          "CCmdStoreFile::logicDeviceCatalogChanged <" + (folder.isNull() ? std::string() : folder->getName()) + ">");
}

void CCmdStoreFile::logicDeviceError() { finish(pendingFailure_ != 0 ? pendingFailure_ : kDeviceError); }

void CCmdStoreFile::logicDeviceSuccess() {
    if (pendingFailure_ != 0) finish(pendingFailure_);
}

void CCmdStoreFile::visitFolder(const PCC::FolderPtr& folder) {
    if (!valid_) return;
    if (folder.isNull()) {
        finish(kDeviceError);
        return;
    }
    trace(TCSI::TL_INFO, "CCmdStoreFile::visitFolder: we are in <" + folder->getName() + ">");
    PCC::FolderPtr current;
    const EWalk step = walk(folder, current);
    if (step == EWalk::eDeeper) {
        current->acceptConst(this);
        return;
    }
    if (step != EWalk::eTarget) return;
    if (current->isReadOnly()) {
        trace(TCSI::TL_INFO, "CCmdStoreFile::visitFolder: Folder <" + current->getName() + "> is readonly");
        finish(kReadOnly);
        return;
    }
    if (entryExists(deviceName_, current.get(), entryName_)) {
        trace(TCSI::TL_INFO, "CCmdStoreFile::visitFolder: file <" + entryName_ + "> already exists.");
        finish(kExists);
        return;
    }
    visitChildren(current);
    if (!valid_) return;
    SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
    if (!bitmap_.empty()) {
        properties->addProperty(bytesParameter(kThumbnail, bitmap_));
        trace(TCSI::TL_INFO, "CCmdStoreFile::visitFolder: bitmap created for <" + entryName_ + ">, size <" +
                                 std::to_string(bitmap_.size()) + ">");
    }
    if (!designInfo_.empty()) {
        properties->addProperty(bytesParameter(kColourInformation, designInfo_));
        trace(TCSI::TL_INFO, "CCmdStoreFile::visitFolder: color info created for <" + entryName_ + ">, size <" +
                                 std::to_string(designInfo_.size()) + ">");
    }
    properties->addProperty(
        MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(PCC::TQX_CATALOG_IS_READ_ONLY, new PARI::CVariant(false))));
    trace(TCSI::TL_INFO, "CCmdStoreFile::visitFolder: read only created for <" + entryName_ + ">, value <0>");
    creationRequested_ = true;
    target_ = current;
    device_->createEntry(entryName_.c_str(), properties, current, client());
    trace(TCSI::TL_INFO, "CCmdStoreFile::visitFolder: createCatalogEntry called for <" + entryName_ + ">");
}

void CCmdStoreFile::visitEntry(const PCC::NodePtr& entry) {
    if (!valid_ || !folderPath_.empty() || upper(entry->getName()) != entryName_) return;
    if (!creationRequested_) {
        trace(TCSI::TL_ERROR,
              "Catalog entry already there: source <" + entryName_ + ">, target <" + entry->getName() + ">");
        valid_ = false;
        finish(kExists);
        return;
    }
    if (!created_.isNull()) return;
    created_ = entry;
    trace(TCSI::TL_INFO, "CCmdStoreFile::visitEntry: openCatalogEntryWriter called for <" + entryName_ + ">");
    device_->openWriter(entry, client());
}

void CCmdStoreFile::failAfterCreation(int32_t code) {
    if (created_.isNull() || target_.isNull()) {
        finish(code);
        return;
    }
    pendingFailure_ = code;
    device_->deleteEntry(created_->getName().c_str(), target_, client());
}

void CCmdStoreFile::logicDeviceReceiveWriter(const SDDI::WriterPtr& writer) {
    trace(TCSI::TL_INFO, "CCmdStoreFile::logicDeviceReceiveWriter");
    if (writer.isNull()) {
        failAfterCreation(kDeviceError);
        return;
    }
    CDesignData data("CCmdStoreFile::CDesignData", SIZE_MAX);
    int32_t state = SERI::IStreamer::eGood;
    if (request_->isValid()) {
        // The content is the rest of the frame's body.
        if (const auto* body = dynamic_cast<const CADXInputStream*>(request_.get())) data.reserve(body->getRemaining());
        SERI::CTextFileInput input(request_, 3);
        data.read(input);
        state = input.getState();
    }
    const double freeSpace = device_->getFreeSpace();
    if (freeSpace < static_cast<double>(data.size())) {
        trace(TCSI::TL_ERROR, "CCmdStoreFile:: not enough space to store File <" + entryName_ + ">");
        failAfterCreation(kTooLarge);
        return;
    }
    switch (state) {
        case SERI::IStreamer::eGood:
            if (writer->writeRaw(data)) {
                succeed();
            } else {
                trace(TCSI::TL_ERROR, "CCmdStoreFile::logicDeviceReceiveWriter: error writing <" + entryName_ + ">");
                failAfterCreation(kTooLarge);
            }
            break;
        case SERI::IStreamer::eReadWriteError:
            trace(TCSI::TL_ERROR, "Error writing object instance of <" + entryName_ + ">");
            failAfterCreation(kTooLarge);
            break;
        case SERI::IStreamer::eBadFormat:
            trace(TCSI::TL_ERROR, "XML parse error on object instance of <" + entryName_ + ">");
            failAfterCreation(kParseError);
            break;
        default:
            trace(TCSI::TL_ERROR, "Unknown error in CTextFileInput while parsing object of type <" + entryName_ + ">");
            failAfterCreation(kUnknownState);
            break;
    }
}

}  // namespace ADX
