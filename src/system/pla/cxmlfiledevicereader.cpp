#include "pla/cxmlfiledevicereader.h"

#include "sddwin32/cwin32devicereader.h"
#include "seri/attributes.h"

namespace PLA {

CXMLFileDeviceReader::CXMLFileDeviceReader(const std::string& folderPath, const PCC::NodePtr& entry)
    : fileName_(folderPath + (entry.isNull() ? std::string() : entry->getName())) {}

void CXMLFileDeviceReader::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "FileName", fileName_);
}

bool CXMLFileDeviceReader::readObject(SERI::ISerializable& object) {
    return SDDWin32::CWin32DeviceReader::readFile(fileName_, 2, object);
}

// The binary format reads the bytes as they are stored; a file that cannot be
// read hands nothing.
bool CXMLFileDeviceReader::readRaw(SERI::ISerializable& object) {
    SDDWin32::CWin32DeviceReader::readFile(fileName_, 3, object);
    return true;
}

}  // namespace PLA
