#include "pla/cfilebaseddevicereader.h"

#include "fatal/assertionfailed.h"
#include "pla/cstoragehandler.h"
#include "seri/attributes.h"

namespace PLA {

CFileBasedDeviceReader::CFileBasedDeviceReader(CStorageHandler* handler, const PCC::NodePtr& entry,
                                               const std::string& folderPath)
    : handler_(handler) {
    TQX_CHECK(handler_ != nullptr && !entry.isNull());
    fileName_ = entry->getName();
    std::string path;
    entry->getPath(path);
    pathName_ = folderPath + "\\" + path;
}

void CFileBasedDeviceReader::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "FileName", fileName_);
    SERI::addAttribute(context, "PathName", pathName_);
}

bool CFileBasedDeviceReader::readObject(SERI::ISerializable& object) {
    return handler_->loadSerializable(&object, pathName_, fileName_);
}

}  // namespace PLA
