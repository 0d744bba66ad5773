#include "pla/cfilebaseddevicereader.h"

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "pla/iclassclass.h"
#include "pla/cstoragehandler.h"
#include "sddwin32/cwin32devicereader.h"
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

bool CFileBasedDeviceReader::readRaw(SERI::ISerializable& object) {
    if (!IClassClass::isSingleComponent(fileName_) || FSAI::IAbstractFactory::isOwnFile(fileName_)) return false;
    // The binary format hands the bytes as they are; a missing file hands nothing.
    SDDWin32::CWin32DeviceReader::readFile(fileName_, 3, object);
    return true;
}

}  // namespace PLA
