#pragma once
// A presentation model of four flags; a changed flag notifies once.
#include "uif/cuifpresentationmodel.h"

namespace UIF {

class CUIFDefaultPresentationModel : public CUIFPresentationModel {
public:
    bool isSelected() override { return selected_; }
    bool isEnabled() override { return enabled_; }
    bool isActive() override { return active_; }
    bool isVisible() override { return visible_; }
    void setSelected(bool on) override { change(selected_, on); }
    void setEnabled(bool on) override { change(enabled_, on); }
    void setActive(bool on) override { change(active_, on); }
    void setVisible(bool on) override { change(visible_, on); }

private:
    void change(bool& flag, bool on);

    bool selected_ = false;
    bool enabled_ = true;
    bool active_ = false;
    bool visible_ = true;
};

}  // namespace UIF
