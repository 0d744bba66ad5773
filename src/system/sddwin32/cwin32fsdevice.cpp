#include "sddwin32/cwin32fsdevice.h"

#include <array>

#include "fatal/assertionfailed.h"
#include "fsawin32/cwin32fileenumerator.h"
#include "pcc/ccatalogfolder.h"
#include "platform/filesystem.h"
#include "sddi/idevicemgr.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "sddwin32/cwin32devicereader.h"
#include "sddwin32/cwin32devicewriter.h"
#include "sddwin32/cwin32fsnodefactory.h"

namespace SDDWin32 {

namespace {

std::array<CWin32FsDevice*, 3> gCards{};

}  // namespace

CWin32FsDevice::CWin32FsDevice(const std::string& name, bool designCard)
    : CFileBackedDevice(name),
      rootListing_(new FSAWin32::CWin32FileEnumerator(platform::fs::normalise(name))),
      designCard_(designCard) {
    TQX_CHECK(!rootListing_.isNull());
}

PCC::FolderPtr CWin32FsDevice::makeRoot(SDDI::CNodeProperties* filter) {
    if (!rootListing_->isValid()) return {};
    return PCC::FolderPtr(
        new PCC::CCatalogFolder("\\", nullptr, new CWin32FsNodeFactory(getName(), filter, designCard_)));
}

// The free space, as the card devices have always reported it.
double CWin32FsDevice::getTotalSpace() { return getFreeSpace(); }

void CWin32FsDevice::makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(!folder.isNull() && client != nullptr);
    std::string name = platform::fs::uniqueName("tqx");
    if (designCard_) name += name.back() == '.' ? "exp" : ".exp";
    if (name.front() == '\\') name.front() = 'a';
    client->logicDeviceReceiveEntryName(name);
}

SDDI::ReaderPtr CWin32FsDevice::makeReader(const PCC::NodePtr& entry) {
    return SDDI::ReaderPtr(new CWin32DeviceReader(getName(), entry));
}

SDDI::WriterPtr CWin32FsDevice::makeWriter(const PCC::NodePtr& entry) {
    return SDDI::WriterPtr(new CWin32DeviceWriter(getName(), entry));
}

void createWin32Devices() {
    static const struct {
        const char* name;
        bool designCard;
    } kCards[] = {{"PC_CARD", false}, {"PC_CARD/Backup", false}, {"EBY_PC_CARD", true}};
    SDDI::IDeviceMGR* manager = SDDI::IDeviceMGR::getInstance();
    TQX_CHECK(manager != nullptr);
    for (std::size_t i = 0; i < gCards.size(); ++i) {
        gCards[i] = new CWin32FsDevice(kCards[i].name, kCards[i].designCard);
        gCards[i]->addRef();
        manager->registerDevice(gCards[i]);
    }
}

void deleteWin32Devices() {
    SDDI::IDeviceMGR* manager = SDDI::IDeviceMGR::getInstance();
    for (CWin32FsDevice*& card : gCards) {
        if (card == nullptr) continue;
        if (manager != nullptr) manager->unregisterDevice(card);
        card->release();
        card = nullptr;
    }
}

}  // namespace SDDWin32
