#pragma once
// The configured condition sets ("CCV_ConditionSets"): set names to the names
// of their condition items. The list is the factory of its own descriptors.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace CCV {

class CConditionSetDescriptorList : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    // One set ("ConditionSet"): its item names, and their numbers made on first use.
    class CConditionSetDescriptor : public SERI::IComplexType {
    public:
        const char* getClassName() override { return "ConditionSet"; }
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return 1; }
        void setObjectId(uint16_t) override {}

        const std::vector<std::string>& getConditions() const { return conditions_; }
        void setConditions(const std::vector<std::string>& conditions);
        // The numbers of the known names, in order; unknown names are skipped.
        const std::vector<int32_t>& getConditionItems();

    private:
        std::vector<std::string> conditions_;
        std::vector<int32_t> items_;
        bool itemsMade_ = false;
    };

    CConditionSetDescriptorList() = default;
    ~CConditionSetDescriptorList() override;
    CConditionSetDescriptorList(const CConditionSetDescriptorList&) = delete;
    CConditionSetDescriptorList& operator=(const CConditionSetDescriptorList&) = delete;

    const char* getClassName() override { return "CCV_ConditionSets"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}
    // A new, empty descriptor for every value read.
    SERI::IComplexType* create(const std::string& className) override;

    // The set's descriptor, or null.
    CConditionSetDescriptor* findConditionSet(const std::string& name) const;
    // Traces every unknown item name; true when all are known.
    bool checkConditionNames() const;
    // Adds a set (tests, and the map's reader); a name already present keeps its first set.
    bool addConditionSet(const std::string& name, CConditionSetDescriptor* descriptor);
    const std::map<std::string, CConditionSetDescriptor*>& getConditionSets() const { return sets_; }
    // Deletes every set.
    void clear();

private:
    std::map<std::string, CConditionSetDescriptor*> sets_;
};

using CConditionSetDescriptor = CConditionSetDescriptorList::CConditionSetDescriptor;

}  // namespace CCV
