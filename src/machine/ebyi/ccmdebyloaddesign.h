#pragma once
// "CCmdEBYLoadDesign": opens the design file "Path" (device name, "/", optional
// folders separated by "/", "/", file name) of a storage device and hands its
// reader to the embroidery screen through the message bus. File names match
// without regard to case; folders are looked up as the catalogue compares names.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/icatalogvisitor.h"
#include "pcc/iconstcatalogvisitor.h"
#include "sddi/idevicenotificationcb.h"
#include "sddi/ilogicdeviceclientcb.h"

namespace SDDI {
class IDeviceMGR;
class ILogicDevice;
}  // namespace SDDI

namespace EBYI {

class CCmdEBYLoadDesign : public CMDI::ICmd,
                          public PCC::ICatalogVisitor,
                          public PCC::IConstCatalogVisitor,
                          public SDDI::IDeviceNotificationCB,
                          public SDDI::ILogicDeviceClientCB {
public:
    static constexpr const char* kClassName = "CCmdEBYLoadDesign";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    void deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;

    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::NodePtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string&) override {}
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::ReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const SDDI::WriterPtr&) override {}
    void logicDeviceSuccess() override;

    void visitEntry(const PCC::NodePtr& entry) override;
    void visitFolder(const PCC::FolderPtr& folder) override;
    void visitEntry(const PCC::NodeConstPtr& entry) override;
    void visitFolder(const PCC::FolderConstPtr& folder) override;

private:
    void failWith(const std::string& text);

    std::string path_;
    std::string deviceName_;
    std::string folderPath_;
    std::string fileName_;
    bool root_ = false;
    bool found_ = false;
    PCC::NodePtr foundEntry_;
    SDDI::IDeviceMGR* devices_ = nullptr;
    SDDI::ILogicDevice* device_ = nullptr;
};

}  // namespace EBYI
