#include "adx/ccmdfileexist.h"

#include "adx/adxtrace.h"
#include "adx/cmessage.h"

namespace ADX {

CCmdFileExist::CCmdFileExist(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("CCmdFileExist::deviceNotificationReceiveDevice: device is null!", "CCmdFileExist: found device <") {
    readFields(*request, fieldsLength, [this](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        if (tag == "FileName") {
            readBytes(in, length, fileName_);
            valid_ = true;
        } else if (tag == "Path") {
            readBytes(in, length, path_);
            valid_ = true;
        } else {
            trace(TCSI::TL_WARNING, "CCmdFileExisst: invalid ID-tag in message <" + tag + ">");
            skip(in, length);
        }
        return true;
    });
    trace(TCSI::TL_INFO, "CCmdFileExist - FileName <" + fileName_ + ">");
}

bool CCmdFileExist::execute() {
    if (!valid_) return false;
    splitPath(path_, true);
    trace(TCSI::TL_INFO, "CCmdFileExist::execute: <" + deviceName_ + "> <" + folderPath_ + "> <" + entryName_ + ">");
    lookUpDevice();
    return true;
}

void CCmdFileExist::visitFolder(const PCC::FolderPtr& folder) {
    if (!valid_) return;
    found_ = entryExists(deviceName_, folder.get(), entryName_);
    trace(TCSI::TL_INFO, "CCmdFileExist::visitFolder: <" + (folder.isNull() ? std::string() : folder->getName()) +
                             "> <" + entryName_ + "> - found: " + (found_ ? "1" : "0"));
    finish(0);
}

std::string& CCmdFileExist::getResult(std::string& out) {
    const std::size_t fields = CMessage::beginRecord(out, "FileExistResult");
    CMessage::appendField(out, "FileName",
                          deviceName_ + "/" + (folderPath_.empty() ? std::string() : folderPath_ + "/") + entryName_);
    CMessage::appendField(out, "FileFound", found_ ? "true" : "false");
    CMessage::patchLength(out, fields);
    return out;
}

}  // namespace ADX
