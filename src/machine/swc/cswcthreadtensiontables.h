#pragma once
// The correction tables of the table-driven thread-tension strategies: a
// two-key lookup on a one-key correction table (rows of ten key units), the
// stored key/value table that answers nothing, and the eight angle sectors of
// the sewing direction.
#include <cstdint>
#include <memory>
#include <string>

#include "mmu/crcptr.h"
#include "pdu/csmartmap.h"
#include "seri/icomplextype.h"

namespace PARI {
class CParameter;
}

namespace PDU {
class CValueCorrection;
}

namespace SWC {

class ISwcThreadTensionContext;

class ISwcThreadTensionTable {
public:
    virtual ~ISwcThreadTensionTable() = default;
    virtual bool getCorrespondingThreadTensionValue(double&, double&, double&) { return false; }
};

// Creates the correction table of the class name (object id 1), which loads it;
// a loaded table with fewer than two pairs gets an Error record (it answers
// its one value, or 0.0).
std::unique_ptr<PDU::CValueCorrection> loadCorrection(const std::string& name);

// key1 interpolated between its whole neighbours i and i + 1, each looked up at 10 i + key2.
bool twoKeyLookup(const PDU::CValueCorrection& correction, double key1, double key2, double& value);

class CSwcFakedTwoDimensionTable : public ISwcThreadTensionTable {
public:
    CSwcFakedTwoDimensionTable();
    ~CSwcFakedTwoDimensionTable() override;
    // Creates the correction table of that class name (object id 1), which loads it.
    bool loadTable(const std::string& name);
    // False, value unchanged, before a table was loaded.
    bool getCorrespondingThreadTensionValue(double& key1, double& key2, double& value) override;
    PDU::CValueCorrection* getCorrection() const { return myCorrection.get(); }

private:
    std::unique_ptr<PDU::CValueCorrection> myCorrection;
};

// A stored key/value table ("Table": "Key"/"Value" pairs); it answers no
// lookup.
class CSwcThreadTensionTable : public SERI::IComplexType, public ISwcThreadTensionTable {
public:
    const char* getClassName() override { return "SWC_TTARegPractical"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }
    bool getCorrespondingThreadTensionValue(double& key1, double& key2, double& value) override;
    PDU::CSmartMap<float, float>& getTable() { return myTable; }

private:
    PDU::CSmartMap<float, float> myTable;
    uint16_t objectId_ = 1;
};

class ISwcTTAAngleSector {
public:
    virtual ~ISwcTTAAngleSector() = default;
    virtual void getCorrespondingThreadTensionValue(double& key, double& value);
    virtual PDU::CValueCorrection* getCorrectionTable() { return nullptr; }
};

// Sector n of the sewing direction (n x 45 degrees), with its correction table
// "SWC_TTA_<n>_AngleSector".
class CSwcTTAAngleSectorBase : public SERI::IComplexType, public ISwcTTAAngleSector {
public:
    explicit CSwcTTAAngleSectorBase(int32_t number);
    ~CSwcTTAAngleSectorBase() override;
    const char* getClassName() override { return name_.c_str(); }
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    virtual bool loadTables();
    // The thread-tension axis's emphasis from the correction at the parameter's
    // value, when it has one; needs the context the strategy hands over.
    virtual void notifyParameterChanged(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
    virtual bool queryThreadTension(double&, double&, double&) { return false; }
    void setContext(ISwcThreadTensionContext* context) { context_ = context; }
    void getCorrespondingThreadTensionValue(double& key, double& value) override;
    PDU::CValueCorrection* getCorrectionTable() override { return myCorrection.get(); }

private:
    std::string name_;
    uint16_t objectId_ = 1;
    std::unique_ptr<PDU::CValueCorrection> myCorrection;
    ISwcThreadTensionContext* context_ = nullptr;
};

template <int32_t N>
class CSwcTTAAngleSector : public CSwcTTAAngleSectorBase {
public:
    CSwcTTAAngleSector() : CSwcTTAAngleSectorBase(N) {}
};
using CSwcTTA_0_AngleSector = CSwcTTAAngleSector<0>;
using CSwcTTA_1_AngleSector = CSwcTTAAngleSector<1>;
using CSwcTTA_2_AngleSector = CSwcTTAAngleSector<2>;
using CSwcTTA_3_AngleSector = CSwcTTAAngleSector<3>;
using CSwcTTA_4_AngleSector = CSwcTTAAngleSector<4>;
using CSwcTTA_5_AngleSector = CSwcTTAAngleSector<5>;
using CSwcTTA_6_AngleSector = CSwcTTAAngleSector<6>;
using CSwcTTA_7_AngleSector = CSwcTTAAngleSector<7>;

// The two sectors around a direction (degrees) and the weight of the second;
// false for an angle that is not a number.
bool selectAngleSectors(double angle, int32_t& current, int32_t& second, double& blend);

}  // namespace SWC
