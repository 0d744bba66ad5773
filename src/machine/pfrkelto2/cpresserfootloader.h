/*
 * Declares the object that holds the recognized family, the loaded-foot flag and the settings
 * deciding what a new optic id loads. The private helpers share this state without locking, so
 * calls belong on one thread. Configuration must be read before optic ids arrive, since families
 * are searched in the loaded rows.
 */
#pragma once
// Turns the published optic id into a foot family, publishes the family's or
// the chosen foot's parameters and the names of the feet that fit, and denies
// the main drive's start while the foot in use does not belong to the family.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"
#include "umsi/cmsgumsimmediatelybeforestart.h"

namespace PARI {
class CPublicParamSetPacker;
}

namespace PLAI {
class IPersistenceMGR;
}

namespace PFRKelto2 {

class CId2PresserFootFamily;

class CPresserFootLoader : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                           public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                           public SERI::IComplexType,
                           public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                           public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver,
                           public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                           public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    CPresserFootLoader();
    // Defined in the source file, where the types behind group_ and the rows are complete and can
    // be deleted.
    ~CPresserFootLoader() override;

    const char* getClassName() override { return "PFRKelto2_CPresserFootLoader"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    bool resolveRelations();
    // Loads the stored object (and the loader its group); false without a persistence manager.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    void initialize(SYMI::CConfirmationTokenPtr token);
    // Until this is called, the main drive's start is confirmed whatever foot is fitted.
    void start() { started_ = true; }

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;
    void onMsgUMSImmediatelyBeforeStart(const UMSI::CMsgUMSImmediatelyBeforeStart& message) override;

    const CId2PresserFootFamily* getCurrentFamily() const { return currentFamily_; }
    bool isFootLoaded() const { return footLoaded_; }
    int32_t getConditionItem() const { return conditionItem_; }

private:
    bool findFamilyById(int32_t opticId);
    // False if no current name is known as text.
    bool getCurrentFootName(std::string& name) const;
    bool isFittedFootInFamily() const;
    bool isConditionObserved() const;
    bool selectFoot(const std::string& name);
    void publishPossibleNames();
    void reportCondition(bool fulfilled);
    void onOpticId(int32_t opticId);
    void onCurrentFootName(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    // 0 means no condition is configured.
    int32_t conditionItem_ = 0;
    std::string wrongFamilyCondition_;
    bool lmsRequired_ = false;
    // Lets a new optic id replace the parameters of a foot already loaded.
    bool loadOnOpticRecognized_ = false;
    // Set only by a successful selectFoot(); loading family defaults leaves it false.
    bool footLoaded_ = false;
    // Matters only together with loadOnOpticRecognized_: the family's active set is loaded instead
    // of its defaults.
    bool rememberLastSelectedFoot_ = false;
    // Allows the stored foot name to be selected when an optic id arrives and no foot is loaded.
    bool saveFoot_ = true;
    bool started_ = false;
    // Not owned; points into id2Family_, or is null for an unknown optic id.
    CId2PresserFootFamily* currentFamily_ = nullptr;
    // Owned rows, deleted in the destructor.
    std::vector<CId2PresserFootFamily*> id2Family_;
    std::unique_ptr<PARI::CPublicParamSetPacker> group_;
};

}  // namespace PFRKelto2
