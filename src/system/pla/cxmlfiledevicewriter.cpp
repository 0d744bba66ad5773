#include "pla/cxmlfiledevicewriter.h"

#include "fsai/iabstractfactory.h"
#include "sddwin32/cwin32devicereader.h"
#include "sddwin32/cwin32devicewriter.h"
#include "seri/attributes.h"

namespace PLA {

CXMLFileDeviceWriter::CXMLFileDeviceWriter(const std::string& deviceName, const PCC::NodePtr& entry)
    : fileName_(SDDWin32::CWin32DeviceReader::entryFile(deviceName, entry)) {}

void CXMLFileDeviceWriter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "FileName", fileName_);
}

bool CXMLFileDeviceWriter::writeObject(const SERI::ISerializable& object) {
    if (fileName_.find('|') != std::string::npos || FSAI::IAbstractFactory::isOwnFile(fileName_)) return false;
    return SDDWin32::CWin32DeviceWriter::writeFile(fileName_, object);
}

}  // namespace PLA
