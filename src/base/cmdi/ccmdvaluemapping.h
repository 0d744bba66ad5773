#pragma once
// A named table from keys to values, entered into the session's mapping
// context at execution and removed at cancel. Its stored form adds "Size" and
// then "Key" and "Value" per entry in ascending key order; reading takes the
// entries present (a negative "Size" or a missing "Key" or "Value" is a bad
// format) and sizes nothing from "Size".
#include <cstdint>
#include <map>
#include <string>

#include "cmdi/icmd.h"
#include "cmdi/icmdcontext.h"

namespace SERI {
class IOutputStreamer;
}

namespace CMDI {

class CCmdValueMapping : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdValueMapping";
    static void registerCreator();

    // The session's mappings by name (not owned).
    class CValueMappingContext : public ICmdContext {
    public:
        CCmdValueMapping* findMapping(const std::string& name) const;
        // add: enter under its name (replacing); otherwise remove that name.
        void setMapping(CCmdValueMapping* mapping, bool add);

    private:
        std::map<std::string, CCmdValueMapping*> mappings_;
    };

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void execute() override;
    void onCancel() override;

    const std::string& getMappingName() const { return name_; }
    // False when the key is not in the table (exact equality).
    bool map(double key, double& value) const;

private:
    void readTable(SERI::ISerContext& context);
    void writeTable(SERI::ISerContext& context);

    std::string name_;
    int32_t type_ = 0;
    std::map<double, double> table_;
    SERI::IInputStreamer* reader_ = nullptr;
};

}  // namespace CMDI
