#pragma once
// A correction by linear interpolation between measured pairs: the table is
// created under the user's name and id and loaded from the object store.
#include <cstdint>
#include <memory>
#include <string>

namespace PDU {

class CCorrectionTable;

class CValueCorrection {
public:
    // An id of 0 is a broken precondition. Loads synchronously when the
    // persistence manager exists; the result is not examined.
    CValueCorrection(const std::string& tableName, uint16_t objectId);
    ~CValueCorrection();
    CValueCorrection(const CValueCorrection&) = delete;
    CValueCorrection& operator=(const CValueCorrection&) = delete;

    // The setting that achieves the target; 0.0 while no table was loaded.
    double correct(double target) const;

    CCorrectionTable& getTable() { return *table_; }

private:
    std::unique_ptr<CCorrectionTable> table_;
};

}  // namespace PDU
