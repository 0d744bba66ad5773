#pragma once
// "GetDeviceList": the storage devices with availability, free and total space.
#include <vector>

#include "adx/cstoragecmd.h"

namespace ADX {

class CCmdGetDeviceList : public CStorageCmd {
public:
    CCmdGetDeviceList(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "GetDeviceList"; }
    std::string& getResult(std::string& out) override;

    void deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) override;
    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr&) override {}
    void visitFolder(const PCC::FolderPtr&) override {}

    // "%.0f" of the figure.
    static std::string spaceText(double bytes);

private:
    struct CDevice {
        std::string name;
        bool available;
        std::string freeSpace;
        std::string totalSpace;
    };
    std::vector<CDevice> devices_;
};

}  // namespace ADX
