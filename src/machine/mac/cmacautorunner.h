#pragma once
// The start-up file "PC_CARD\AppData\autorun.xml": run mode, sub-mode and script,
// one serialisable object in the XML environment format.
#include <cstdint>
#include <string>

#include "seri/icomplextype.h"

class OMThread;

namespace MAC {

class CMACAutorunner : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "autorunner";
    static constexpr const char* kFileName = "PC_CARD\\AppData\\autorun.xml";

    // Reads the object from the file (below the working folder); false when the
    // file cannot be opened or read.
    bool load();
    // The same over the text of a file.
    bool loadText(const std::string& text);
    // Both names found (run modes 0-8, sub-modes 0-162; an empty SubMode is "Idle").
    bool getModes(int32_t& runMode, int32_t& subMode) const;
    // A new script executer on the thread (null: the calling thread) loads the
    // script and runs it to its end, or is terminated when the script does not
    // load. False when there is no script or it did not load.
    bool runScript(OMThread* thread = nullptr) const;

    const std::string& getMainMode() const { return mainMode_; }
    const std::string& getSubMode() const { return subMode_; }
    const std::string& getScript() const { return script_; }

    // IComplexType: "MainMode", "SubMode" and "Script", each empty when absent.
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    int32_t getVersion() override { return 1; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

private:
    // Every read starts from empty names.
    void reset();

    std::string mainMode_;
    std::string subMode_;
    std::string script_;
    uint16_t objectId_ = 0;
};

}  // namespace MAC
