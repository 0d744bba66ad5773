#pragma once
// Measured pairs of target value and setting, in ascending order of target;
// the class name of a table is its own name.
#include <cstdint>
#include <string>
#include <vector>

#include "seri/icomplextype.h"

namespace PDU {

class CCorrectionTable : public SERI::IComplexType {
public:
    // One pair: the target value "SOLL_WERT" and the setting "EINSTELL_WERT".
    class CKeyValuePair : public SERI::IComplexType {
    public:
        const char* getClassName() override { return "KeyValuePair"; }
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return id_; }
        void setObjectId(uint16_t id) override { id_ = id; }

        double getTarget() const { return target_; }
        double getSetting() const { return setting_; }
        void set(double target, double setting) {
            target_ = target;
            setting_ = setting;
        }

    private:
        double target_ = 0.0;
        uint16_t id_ = 0;
        double setting_ = 0.0;
    };

    CCorrectionTable();
    explicit CCorrectionTable(const std::string& name);
    // An id of 0 is a broken precondition.
    CCorrectionTable(const std::string& name, uint16_t id);
    ~CCorrectionTable() override;
    CCorrectionTable(const CCorrectionTable&) = delete;
    CCorrectionTable& operator=(const CCorrectionTable&) = delete;

    const char* getClassName() override { return name_.c_str(); }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Index of the last pair whose target is at or below x; -1 when none is.
    int32_t findSegment(double x) const;
    // An index outside the table is a broken precondition.
    const CKeyValuePair& getPair(int32_t index) const;
    int32_t getCount() const { return static_cast<int32_t>(pairs_.size()); }
    bool isValid() const { return valid_; }
    void sortByTarget();

    std::vector<CKeyValuePair*>& getPairs() { return pairs_; }

private:
    bool valid_ = false;
    std::string name_;
    uint16_t id_ = 1;
    std::vector<CKeyValuePair*> pairs_;
};

}  // namespace PDU
