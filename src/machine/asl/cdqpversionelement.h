#pragma once
// One row of the foot's firmware update table: the application revision on
// offer and the hardware and boot-loader revisions it fits, each a text of the
// form "01.07" (major, separator, minor).
#include <cstdint>
#include <string>

#include "seri/icomplextype.h"

namespace ASL {

class CDqpVersionElement : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "ASL::CDqpVersionElement";

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    const std::string& getHardwareRevision() const { return hardwareRevision_; }
    const std::string& getBootloaderRevision() const { return bootloaderRevision_; }
    const std::string& getApplicationRevision() const { return applicationRevision_; }
    void set(const std::string& hardware, const std::string& bootloader, const std::string& application) {
        hardwareRevision_ = hardware;
        bootloaderRevision_ = bootloader;
        applicationRevision_ = application;
    }

    // Registers the class with the global factory.
    static void registerCreator();

private:
    uint16_t id_ = 0;
    std::string hardwareRevision_;
    std::string bootloaderRevision_;
    std::string applicationRevision_;
};

}  // namespace ASL
