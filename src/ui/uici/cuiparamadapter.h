#pragma once
// The value model of one parameter: what widgets show of it (value, default,
// range, text and the selected, enabled, active and visible looks) always as
// last published, and their changes sent as change requests through the cache
// that owns it. Without an owner it is a read-only view.
#include <cstdint>
#include <optional>

#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "uici/cuiparametercb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuiftextprovider.h"

namespace PARI {
class CVariant;
}

namespace UICI {

class CUIParamAdapter : public CUIParameterCB, public UIF::CUIFValueModel {
public:
    // The adapter's display text, formatted again only after a change; the
    // buffer grows for texts that do not fit.
    class CValueTextProvider : public UIF::IUIFTextProvider {
    public:
        // Fatal without an adapter.
        explicit CValueTextProvider(CUIParamAdapter* adapter);
        ~CValueTextProvider() override;

        const char* text() override;
        void setDirty() { dirty_ = true; }
        int32_t capacity() const { return capacity_; }

    private:
        CUIParamAdapter* adapter_;
        bool dirty_ = true;
        char* buffer_;
        int32_t capacity_ = kInitialCapacity;
        static constexpr int32_t kInitialCapacity = 20;
    };

    explicit CUIParamAdapter(int32_t number);
    explicit CUIParamAdapter(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
    // Leaves the owner's cache.
    ~CUIParamAdapter() override;

    int32_t parameterNumber() override { return number_; }
    // Takes the parameter, marks the text for formatting and notifies the observers.
    void onParameterChanged(const MMU::CRcPtrConst<PARI::CParameter>& parameter) override;
    MMU::CRcPtrConst<PARI::CParameter> parameter() const { return parameter_; }

    // Made on first use; no reference for the caller.
    UIF::IUIFTextProvider* textProvider() override;
    bool isSelected() override;
    bool isEnabled() override;
    bool isActive() override;
    bool isVisible() override;
    float defaultValue() override;
    float maximum() override;
    float minimum() override;
    float value() override;
    // Sends the change request (rounded, wrapped and clamped by number); the
    // value shown changes only when the parameter comes back published.
    void setValue(float value) override;

    // Writes the display text (cut to the capacity); answers the size the
    // text needs: the capacity, more for a longer text, 0 for no value.
    int32_t formatText(char* buffer, int32_t capacity);

    // Differ by less than 1/10000.
    static bool nearlyEqual(float a, float b);
    // The maximum every adapter of the X scale reports, when set.
    static void setScaleXMaximum(std::optional<float> maximum);
    static std::optional<float> scaleXMaximum();

private:
    const PARI::CVariant* valueVariant() const;
    const PARI::CVariant* defaultVariant() const;
    bool hasValue() const;
    int32_t formatLong(int32_t number, char* buffer, int32_t capacity);
    int32_t formatFloat(float f, char* buffer, int32_t capacity);

    MMU::CRcPtrConst<PARI::CParameter> parameter_;
    int32_t number_;
    CValueTextProvider* textProvider_ = nullptr;
};

}  // namespace UICI
