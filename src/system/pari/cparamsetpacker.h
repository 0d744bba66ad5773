#pragma once
// One named group of parameters as a serialisable object: the class name is
// the group name, the object carries the group's read/write set.
#include <atomic>
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "seri/icomplextype.h"
#include "seri/ireference.h"

namespace SERI {
class IStreamer;
}

namespace PARI {

class CReadParamSet;
class CRwParamSet;
class IParameterSet;

class CParamSetPacker : public SERI::IComplexType, public CParameter::CParameterCB {
public:
    // Streams the packer's own set in place: class "ParameterRef", alias "ParameterSet".
    class CParameterRef : public SERI::IReference {
    public:
        explicit CParameterRef(CParamSetPacker* packer);
        SERI::IComplexType* getReferencedObject() override;
        SERI::IComplexType* resolve() override;
        void setReferencedObject(SERI::IComplexType* object) override;

    private:
        CParamSetPacker* packer_;
    };

    explicit CParamSetPacker(const std::string& name);
    explicit CParamSetPacker(const IParameterSet& set);
    CParamSetPacker();
    ~CParamSetPacker() override;
    CParamSetPacker(const CParamSetPacker&) = delete;
    CParamSetPacker& operator=(const CParamSetPacker&) = delete;

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    const char* getClassName() override { return name_.c_str(); }
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    void onParameterChanged(CParameter* parameter) override;

    CRwParamSet& getParameterSet() const;
    MMU::CRcPtr<CParameter> getParameter(int32_t id) const;
    MMU::CRcPtrConst<CParameter> getParameterConst(int32_t id) const;
    bool isDirty() const { return dirty_.load(); }

    MMU::CRcPtrConst<CParameter> changeParameter(const MMU::CRcPtrConst<CParameter>& request);
    void changeParameters(const CReadParamSet& requests, CReadParamSet& changed);
    void addToParameter(const MMU::CRcPtrConst<CParameter>& request, CReadParamSet& changed);
    void addToParameters(const CReadParamSet& requests, CReadParamSet& changed);
    void clearLayer(int32_t layer, CReadParamSet& changed);
    MMU::CRcPtrConst<CParameter> clearParameterLayer(int32_t id, int32_t layer);
    void resetToFactory(CReadParamSet& changed, uint32_t scopeMask);
    void commitTempValues(CReadParamSet& changed);

    void addParameterCallback(CParameter::CParameterCB* callback);
    void removeParameterCallback(CParameter::CParameterCB* callback);

private:
    void streamPacked(SERI::IStreamer& streamer, SERI::ISerContext& context);

    std::atomic<bool> dirty_{false};
    std::string name_;
    uint16_t id_ = 1;
    CRwParamSet* parameterSet_ = nullptr;
    CParameterRef* parameterRef_ = nullptr;
};

}  // namespace PARI
