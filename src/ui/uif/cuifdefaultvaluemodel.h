#pragma once
// A value model that stores its value, default, minimum, maximum and the enabled and visible
// flags; active while the value differs from the default. Every changed setting notifies once.
#include "uif/cuifvaluemodel.h"

namespace UIF {

class CUIFDefaultValueModel : public CUIFValueModel {
public:
    CUIFDefaultValueModel() = default;
    explicit CUIFDefaultValueModel(float value) : value_(value) {}

    float defaultValue() override { return default_; }
    float maximum() override { return maximum_; }
    float minimum() override { return minimum_; }
    float value() override { return value_; }
    bool isEnabled() override { return enabled_; }
    bool isVisible() override { return visible_; }
    bool isActive() override { return value_ != default_; }
    void setValue(float value) override { change(value_, value); }
    void setDefaultValue(float value) override { change(default_, value); }
    void setMaximum(float value) override { change(maximum_, value); }
    void setMinimum(float value) override { change(minimum_, value); }
    void setEnabled(bool on) override;
    void setVisible(bool on) override;

private:
    void change(float& field, float value);

    float default_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    float maximum_ = 1.0f;
    float minimum_ = 0;
    float value_ = 0;
};

}  // namespace UIF
