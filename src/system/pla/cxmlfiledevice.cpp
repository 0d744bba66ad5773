#include "pla/cxmlfiledevice.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pla/carchivebaseddevice.h"
#include "pla/cinternalstorage.h"
#include "pla/cxmlfiledevicereader.h"
#include "pla/cxmlfiledevicewriter.h"
#include "pla/cxmlfilenodefactory.h"
#include "sddi/ilogicdeviceclientcb.h"

namespace PLA {

CXMLFileDevice::CXMLFileDevice(const std::string& name) : CFileBackedDevice(name) {}

PCC::FolderPtr CXMLFileDevice::makeRoot(SDDI::CNodeProperties* filter) {
    return PCC::FolderPtr(new PCC::CCatalogFolder(getName(), nullptr, new CXMLFileNodeFactory(getName(), filter)));
}

bool CXMLFileDevice::deleteDataFile(const std::string& file) {
    return !FSAI::IAbstractFactory::isOwnFile(file) && CFileBackedDevice::deleteDataFile(file);
}

double CXMLFileDevice::getTotalSpace() { return static_cast<double>(files().getTotalSpace("")); }

double CXMLFileDevice::getTotalUserSpace() {
    const auto total = static_cast<float>(getTotalSpace());
    MMU::CRcPtrConst<PARI::CParameter> initial =
        PARI::CMsgPARParameterChanged::getCurrentParameter(CInternalStorage::TQX_FLASH_INITIAL_FREE_SPACE);
    if (PARI::parameterHasValue(initial, PARI::CParameter::TEMP, true)) {
        const auto value = static_cast<float>(initial->getValue(PARI::CParameter::TEMP, true)->asLong());
        return static_cast<double>(value > 0 ? value : total);
    }
    return static_cast<double>(std::min(total, 2400000.0f));
}

double CXMLFileDevice::getFreeUserSpace() {
    // Nothing on this device counts as used.
    float free = static_cast<float>(getFreeSpace());
    if (free < 0) free = 0;
    return static_cast<double>(std::min(free, static_cast<float>(getTotalUserSpace())));
}

void CXMLFileDevice::makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    PCC::IChildNodeFactory& factory = factoryOf(folder);
    factory.unloadChildren();
    client->logicDeviceReceiveEntryName(CArchiveBasedDevice::uniqueNumber(factory.loadChildren()));
}

SDDI::ReaderPtr CXMLFileDevice::makeReader(const PCC::NodePtr& entry) {
    return SDDI::ReaderPtr(new CXMLFileDeviceReader("", entry));
}

SDDI::WriterPtr CXMLFileDevice::makeWriter(const PCC::NodePtr& entry) {
    return SDDI::WriterPtr(new CXMLFileDeviceWriter(getName(), entry));
}

}  // namespace PLA
