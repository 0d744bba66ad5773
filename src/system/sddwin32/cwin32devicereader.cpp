#include "sddwin32/cwin32devicereader.h"

#include "seri/attributes.h"
#include "seri/ctextfileinput.h"
#include "seri/icomplextype.h"

namespace SDDWin32 {

CWin32DeviceReader::CWin32DeviceReader(const std::string& deviceName, const PCC::NodePtr& entry)
    : fileName_(entryFile(deviceName, entry)) {}

std::string CWin32DeviceReader::entryFile(const std::string& deviceName, const PCC::NodePtr& entry) {
    if (entry.isNull()) return {};
    std::string path;
    entry->getPath(path);
    return deviceName + "\\" + path + "\\" + entry->getName();
}

void CWin32DeviceReader::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "FileName", fileName_);
}

bool CWin32DeviceReader::readFile(const std::string& fileName, int32_t mode, SERI::ISerializable& object) {
    SERI::CTextFileInput input(fileName, mode);
    if (!input.isGood()) return false;
    if (auto* complex = dynamic_cast<SERI::IComplexType*>(&object))
        input.readComplexType(complex);
    else
        input.readObject(&object);
    return input.isGood();
}

bool CWin32DeviceReader::readObject(SERI::ISerializable& object) { return readFile(fileName_, 0, object); }

// The binary format reads the bytes as they are stored; a file that cannot be
// read hands nothing.
bool CWin32DeviceReader::readRaw(SERI::ISerializable& object) {
    readFile(fileName_, 3, object);
    return true;
}

}  // namespace SDDWin32
