#pragma once
// Includes the script file "FileName": reads it once into a composite when
// the command is first attached and runs it as its own part. The directory is
// "FileName" up to its first backslash, "V:" without one.
#include <string>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace CMDI {

class CCmdComposite;

class CCmdFromFile : public ICmd, public ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdFromFile";
    // Files included inside one another, at most.
    static constexpr size_t kMaxIncludeDepth = 16;
    static void registerCreator();

    CCmdFromFile() = default;
    ~CCmdFromFile() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Fails when no script is loaded.
    void execute() override;
    void prepare() override;
    void onCancel() override;
    // Loads the file while no script is loaded, then attaches the script. A
    // file already being included, one more than the depth allows, or one
    // beyond the executer's size or command limits is refused with "Failed to
    // load: " and the name (and the limit).
    void attachChildren() override;

    OMThread* getThread() const override;
    void onFailed() override;
    void onSuccessful() override;

    CCmdComposite* getLoadedScript() const { return loaded_; }

private:
    // False with why set when the file is above the executer's limits.
    bool load(std::string& why);

    std::string fileName_;
    CCmdComposite* loaded_ = nullptr;
};

}  // namespace CMDI
