#pragma once
// An operating item that shows the value of its sub-expression "Value" and,
// once initialised, announces every change of it.
#include <atomic>
#include <cstdint>
#include <string>

#include "pfe/citem.h"
#include "pfe/coutputexpression.h"
#include "pfei/cmsgpfeitemvaluechanged.h"

namespace PFE {

class COutputItem : public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender,
                    public CItem,
                    public COutputExpression {
public:
    // 0 binary, 1 floating, 2 round.
    virtual uint32_t getItemType() const = 0;

    // Announces itself with its texts, range and current value, then announces changes.
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    std::string getDescription() const override { return getItemId(); }
    void bindInputs() override;
    void onValueChanged(double value) override;

    const std::string& getDescriptionText() const { return description_; }
    double getFactor() const { return factor_; }
    double getRangeMin() const { return rangeMin_; }
    double getRangeMax() const { return rangeMax_; }
    const std::string& getUnit() const { return unit_; }
    bool isInitialized() const { return initialized_.load(); }

private:
    std::string description_;
    double factor_ = 1.0;
    std::atomic<bool> initialized_{false};
    double rangeMax_ = 0;
    double rangeMin_ = 0;
    std::string unit_;
};

}  // namespace PFE
