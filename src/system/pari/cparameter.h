#pragma once
// One machine setting: a catalogue id, the value layers DEFAULT, USER and TEMP,
// and min and max limits. Reference counted and pooled.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "mmu/crcptrconst.h"
#include "pari/cvariant.h"
#include "seri/icomplextype.h"

namespace PARI {

class CVariant;
class CVariantPtr;
class CParameterAdditionalData;

class CParameter {
public:
    enum ELayer : int32_t { DEFAULT = 0, USER = 1, TEMP = 2 };
    static constexpr int32_t LAYER_COUNT = 3;

    class CParameterCB {
    public:
        virtual ~CParameterCB() = default;
        virtual void onParameterChanged(CParameter* parameter);
    };

    // Streams the parameter of a caller's parameter-pointer variable. The form
    // depends on the context's format mode (0 plain, 1 XML read, 2 XML write).
    class CStreamer : public SERI::IComplexType {
    public:
        explicit CStreamer(CParameter** variable);
        ~CStreamer() override;

        SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
        const char* getClassName() override { return "Parameter"; }
        SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return objectId_; }
        void setObjectId(uint16_t id) override { objectId_ = id; }

    private:
        void describeXmlRead(SERI::ISerContext& context);
        void describeXmlWrite(SERI::ISerContext& context);
        void describePlain(SERI::ISerContext& context);

        uint16_t objectId_ = 0;
        CParameter** variable_;
        uint16_t id_ = 0;
        bool idValid_ = true;
        CVariantPtr* values_;  // DEFAULT, max, min, TEMP, USER
    };

    // Counts the id up; id 0xFFFF is fatal; a missing DEFAULT becomes a null variant.
    explicit CParameter(uint16_t id, CVariant* defaultValue = nullptr, CVariant* minValue = nullptr,
                        CVariant* maxValue = nullptr);
    CParameter(const CParameter&) = delete;
    CParameter& operator=(const CParameter&) = delete;

    static CParameter* clone(const CParameter* source);
    CParameter* clone() const { return clone(this); }

    void addRef() const;
    void release() const;
    uint32_t getRefCount() const { return count_.load(); }

    static uint32_t getInstanceCount(uint16_t id);
    static uint32_t getPeakInstanceCount(uint16_t id);

    uint16_t getId() const { return id_; }
    uint32_t getType() const;
    const char* getName() const;

    // The layer's value, or with effective the first set one from the layer down; TEMP's effective
    // value is clamped into the overrides where they are set.
    CVariant* getValue(int32_t layer, bool effective) const;
    // getValue(TEMP, true) for the readers of a value per stitch.
    CVariant* getEffectiveTemp() const {
        CVariant* found = layers_[TEMP];
        for (int32_t l = USER; found == nullptr && l >= DEFAULT; --l) found = layers_[l];
        if (found == nullptr || additional_ == nullptr) return found;
        return overriddenTemp(found);
    }
    bool isValueNull(int32_t layer, bool effective) const {
        const CVariant* v = getValue(layer, effective);
        return v == nullptr || v->isNull();
    }
    bool hasNumericValue(int32_t layer, bool effective) const;
    bool isLayerSet(int32_t layer) const;
    CVariant* getMinValue() const;
    CVariant* getMaxValue() const;
    bool hasNoMinValue() const;
    bool hasNoMaxValue() const;

    void setDefaultValue(CVariant* value);
    void setUserValue(CVariant* value);
    void setTempValue(CVariant* value);
    void setTempFloat(float value);
    void setTempLong(int32_t value);
    void setTempBool(bool value);
    void setUserFloat(float value);
    void setUserLong(int32_t value);
    void setUserBool(bool value);
    void setMinValue(CVariant* value);
    void setMaxValue(CVariant* value);
    void setMinOverride(CVariant* value);
    void setMaxOverride(CVariant* value);
    void clearMinOverride();
    void clearMaxOverride();
    void clearTempValue();
    bool clearLayer(int32_t layer);

    void addObserver(CParameterCB* callback);
    void removeObserver(CParameterCB* callback);

    bool equals(const CParameter& other) const;
    bool notEquals(const CParameter& other) const { return !equals(other); }
    bool lessThan(const CParameter& other) const;

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // Clamps a long or float variant in place into [min, max]; nothing when
    // either limit is missing or null, or for other types.
    static void clampInto(CVariant& value, const CVariant* minValue, const CVariant* maxValue);
    static bool isOutOfRange(const CVariant& value, const CVariant* minValue, const CVariant* maxValue);

private:
    struct StreamTag {};
    explicit CParameter(StreamTag);
    ~CParameter();

    static void replace(CVariant*& slot, CVariant* value);
    static void countId(uint16_t id);
    static void uncountId(uint16_t id);
    CParameterAdditionalData& additionalData();
    void notify();
    bool hasOverride() const;
    // The effective TEMP value found, or its copy clamped into the overrides where they are set.
    CVariant* overriddenTemp(CVariant* found) const;

    uint16_t id_ = 0;
    mutable std::atomic<uint32_t> count_{0};
    bool counted_ = false;
    mutable CParameterAdditionalData* additional_ = nullptr;
    CVariant* layers_[LAYER_COUNT] = {nullptr, nullptr, nullptr};
    CVariant* max_ = nullptr;
    CVariant* min_ = nullptr;
};

// True when the pointer holds a parameter whose value at the layer is not null.
bool parameterHasValue(const MMU::CRcPtr<CParameter>& parameter, int32_t layer, bool effective);
bool parameterHasValue(const MMU::CRcPtrConst<CParameter>& parameter, int32_t layer, bool effective);

// A parameter path: a catalogue name, optionally "::" and DEFAULT, USER or TEMP.
bool parseParameterPath(const std::string& text, int16_t& id, int32_t& layer);

}  // namespace PARI
