#include "sddwin32/cwin32devicewriter.h"

#include "seri/attributes.h"
#include "seri/ctextfileoutput.h"
#include "seri/icomplextype.h"
#include "sddwin32/cwin32devicereader.h"

namespace SDDWin32 {

CWin32DeviceWriter::CWin32DeviceWriter(const std::string& deviceName, const PCC::NodePtr& entry)
    : fileName_(CWin32DeviceReader::entryFile(deviceName, entry)) {}

void CWin32DeviceWriter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "FileName", fileName_);
}

bool CWin32DeviceWriter::writeFile(const std::string& fileName, const SERI::ISerializable& object, int32_t mode) {
    SERI::CTextFileOutput output(fileName, mode);
    if (!output.isGood()) return false;
    auto& writable = const_cast<SERI::ISerializable&>(object);
    if (auto* complex = dynamic_cast<SERI::IComplexType*>(&writable))
        output.writeComplexType(complex);
    else
        output.writeObject(&writable);
    // Stored only when the file took every byte and its close held (a full card fails here).
    return output.close();
}

bool CWin32DeviceWriter::writeObject(const SERI::ISerializable& object) { return writeFile(fileName_, object); }

// The binary format writes the bytes as they are.
bool CWin32DeviceWriter::writeRaw(const SERI::ISerializable& object) { return writeFile(fileName_, object, 3); }

}  // namespace SDDWin32
