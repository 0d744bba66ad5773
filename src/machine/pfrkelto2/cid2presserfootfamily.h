#pragma once
// One row of the loader's family table: the optic id that selects a foot
// family and the name of the family's parameter set. The row loads and
// publishes the family's set and the sets of its feet, completed by the
// defaults of every foot parameter ("TQX_PFT_0_DEFAULT").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"

namespace PARI {
class CParamSetPacker;
}

namespace PFRKelto2 {

class CId2PresserFootFamily : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                              public SERI::IComplexType {
public:
    CId2PresserFootFamily();
    CId2PresserFootFamily(int32_t opticId, const std::string& family);
    ~CId2PresserFootFamily() override;

    const char* getClassName() override { return "CId2PresserFootFamily"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    int32_t getOpticId() const { return opticId_; }
    const std::string& getFamily() const { return family_; }
    const std::string& getActiveSetName() const { return activeSetName_; }

    // Loads the family's set once; a set whose first load failed is kept and
    // later calls answer true.
    bool ensureFamilySetLoaded();
    // The foot's own set is the family's, or the family lists the foot.
    bool belongsToFamily(const std::string& footName);
    void appendPossibleNames(std::vector<std::string>& names);
    bool selectFootByName(const std::string& footName);
    bool loadActiveSet();
    void loadFamilyDefaults();

    // Tests only: the default set is loaded again on next use.
    static void forgetDefaultSet();

private:
    bool loadAndPublishSet(const std::string& setName);
    void publishSet(const PARI::CParamSetPacker& set);
    void publishRecognized(bool recognized, bool withLimits);
    // The foot names of the family set; null without them (a value that is not
    // a list of texts is traced as an Error and counts as none).
    const std::vector<std::string>* familyNames();
    static PARI::CParamSetPacker* getDefaultSet();

    std::string family_;
    int32_t opticId_ = 0;
    std::string activeSetName_;
    std::unique_ptr<PARI::CParamSetPacker> familySet_;
};

}  // namespace PFRKelto2
