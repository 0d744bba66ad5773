#pragma once
// Converts between step counts and positions in mm by nearest table entry.
// Loaded as a list of rows, then prepared once into two sorted lookup maps.
#include <cstdint>
#include <memory>
#include <vector>

#include "pdu/csmartmap.h"
#include "seri/icomplextype.h"

namespace PDU {

class CStepTableRow;

class CStepTable : public SERI::IComplexType {
public:
    CStepTable();
    ~CStepTable() override;
    CStepTable(const CStepTable&) = delete;
    CStepTable& operator=(const CStepTable&) = delete;

    const char* getClassName() override { return "CStepTable"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Builds the lookup maps and drops the rows; always true.
    bool prepare();
    // False before prepare or for an empty table; else the nearest entry.
    bool getPositionForStep(int32_t& step, double& position);
    bool getStepForPosition(double& position, int32_t& step);

    std::vector<CStepTableRow*>& getRows() { return rows_; }

    static void registerCreator();

private:
    std::unique_ptr<CSmartMap<double, int32_t>> positionToStep_;
    std::unique_ptr<CSmartMap<int32_t, double>> stepToPosition_;
    uint16_t id_ = 1;
    bool prepared_ = false;
    std::vector<CStepTableRow*> rows_;
};

}  // namespace PDU
