#include "adx/ccmdloadfile.h"

#include "adx/adxtrace.h"
#include "adx/cmessage.h"
#include "bti/cbytearray.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "sddi/ilogicdevice.h"
#include "seri/ctextfileoutput.h"

namespace ADX {

CCmdLoadFile::CCmdLoadFile(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("CCmdLoadFile::deviceNotificationReceiveDevice: device is null!", "CCmdLoadFile: found device <") {
    readPath(*request, fieldsLength, path_, "Unknown tag in LoadFile message: ");
    designData_ = std::make_unique<CDesignData>("CCmdLoadFile::CDesignData", kMaxFileBytes);
}

bool CCmdLoadFile::execute() {
    if (!valid_) return false;
    splitPath(path_, true);
    trace(TCSI::TL_INFO, "CCmdLoadFile::execute: <" + deviceName_ + "> <" + folderPath_ + "> <" + entryName_ + ">");
    lookUpDevice();
    return true;
}

void CCmdLoadFile::visitFolder(const PCC::FolderPtr& folder) {
    if (valid_ && folder.isNull()) {
        finish(kNoEntry);
        return;
    }
    PCC::FolderPtr current;
    switch (walk(folder, current)) {
        case EWalk::eTarget:
            visitChildren(current);
            if (!found_) finish(kNoEntry);
            break;
        case EWalk::eDeeper:
            current->acceptConst(this);
            break;
        default:
            break;
    }
}

void CCmdLoadFile::visitEntry(const PCC::NodePtr& entry) {
    if (!valid_ || !folderPath_.empty() || found_ || upper(entry->getName()) != entryName_) return;
    trace(TCSI::TL_INFO, "CCmdLoadFile::visitEntry: loading <" + entry->getName() + ">");
    entryName_ = entry->getName();
    readOnly_ = entry->isReadOnly();
    getEntryKind(entryType_, *entry);
    found_ = true;
    propertyBytes(*entry, kColourInformation, designInfo_);
    device_->openReader(entry, client());
}

void CCmdLoadFile::logicDeviceReceiveReader(const SDDI::ReaderPtr& reader) {
    trace(TCSI::TL_INFO, "CCmdLoadFile::logicDeviceReceiveReader");
    if (reader.isNull()) {
        finish(kDeviceError);
        return;
    }
    // The stored bytes as they are; a device that cannot hand them raw reads
    // them in its own format, unless that is XML, which has no raw read.
    if (!reader->readRaw(*designData_)) {
        if (SERI::CTextFileOutput::modeForName(entryName_) == 2) {
            trace(TCSI::TL_ERROR, "CCmdLoadFile: <" + entryName_ + "> cannot be read as it is stored");
            finish(kDeviceError);
            return;
        }
        reader->readObject(*designData_);
    }
    if (designData_->isTooLarge()) {
        trace(TCSI::TL_ERROR,
              "CCmdLoadFile: <" + entryName_ + "> is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        finish(kNoDesignData);
        return;
    }
    const std::size_t fields = CMessage::beginRecord(response_, "LoadResult");
    CMessage::appendField(response_, "FileName", entryName_);
    CMessage::appendField(response_, "Valid", "true");
    CMessage::appendField(response_, "Type", entryType_);
    CMessage::appendField(response_, "ReadOnly", readOnly_ ? "true" : "false");
    if (!designInfo_.empty()) CMessage::appendField(response_, "DesignInfo", designInfo_);
    CMessage::patchLength(response_, fields);
    finish(0);
}

void CCmdLoadFile::writeResponseStream(MMU::CGenericRcPtr<BTI::ITypedWriter> writer) {
    if (writer.isNull()) return;
    SERI::CTextFileOutput output(writer, 3);
    designData_->write(output);
    const int32_t state = output.getState();
    if (state == 1) return;
    const std::string text = state == 2   ? "Error deserializing object instance of "
                             : state == 3 ? "XML write error on object instance of "
                                          : "Unknown error in CLoadObject while deserializing object of ";
    trace(TCSI::TL_ERROR, text + entryName_ + ".");
}

}  // namespace ADX
