#pragma once
// The stored white list of mode changes, "ModeChangeWhiteList": per run mode
// changed from, the run modes it may change to. The entries are read and kept;
// every change is allowed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace MAC {

class CModeChangeRestrictor : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    class CWhiteListEntry : public SERI::IComplexType {
    public:
        static constexpr const char* kClassName = "CWhiteListEntry";

        const char* getClassName() override { return kClassName; }
        // "ToModes": the run modes changed to.
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return objectId_; }
        void setObjectId(uint16_t id) override { objectId_ = id; }
        int32_t getVersion() override { return 0; }

        const std::vector<uint16_t>& getToModes() const { return toModes_; }
        std::vector<uint16_t>& toModes() { return toModes_; }

    private:
        std::vector<uint16_t> toModes_;
        uint16_t objectId_ = 0;
    };

    static constexpr const char* kClassName = "ModeChangeWhiteList";

    CModeChangeRestrictor() = default;
    ~CModeChangeRestrictor() override;
    CModeChangeRestrictor(const CModeChangeRestrictor&) = delete;
    CModeChangeRestrictor& operator=(const CModeChangeRestrictor&) = delete;

    // True for every pair: the list does not restrict changes.
    bool isChangeAllowed(int32_t fromRunMode, int32_t toRunMode) const;

    // IComplexType: "WhiteMap". Reading first drops every entry held; an item of
    // another class than CWhiteListEntry is skipped with an error trace, and of
    // two items with the same key the first is kept.
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }
    int32_t getVersion() override { return 1; }

    // IComplexTypeFactory: a CWhiteListEntry for its class name, else null.
    SERI::IComplexType* create(const std::string& className) override;

    const std::map<uint16_t, CWhiteListEntry*>& getWhiteMap() const { return whiteMap_; }
    // Drops every entry.
    void clear();

private:
    std::map<uint16_t, CWhiteListEntry*> whiteMap_;  // owned entries
    uint16_t objectId_ = 1;
};

}  // namespace MAC
