#pragma once
// The control of one output item: its window with the value and, once an
// input item of the same id is announced, an edit box and "Set". Controls are
// made and found on the UI thread (the control table); from the moment a
// control is posted to the window thread, its value, text and window are used
// only there.
#include <cstdint>
#include <memory>
#include <string>

#include "pfei/cmsgpfechangeitemvalue.h"

namespace PFGWin32 {

class COperatingItemControl {
public:
    // An item id longer than this does not fit the registry key of its window.
    static constexpr size_t kMaxItemId = 34;
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 45;
    static constexpr int kSettableHeight = 65;

    virtual ~COperatingItemControl();
    // A typed number (already divided by the factor) as a value the item takes.
    virtual double normalize(double x) const = 0;

    // UI thread. Null (after an Error trace) for an id that already has a
    // control, an empty or too long id, or an item type other than 0, 1, 2.
    static COperatingItemControl* create(const std::string& itemId, uint32_t itemType, const std::string& description,
                                         double value, double factor, double rangeMin, double rangeMax,
                                         const std::string& unit);
    static COperatingItemControl* find(const std::string& itemId);
    // Forgets every control (the end of the program, and tests).
    static void clearAll();

    void setSender(PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender* sender) { sender_ = sender; }

    // Window thread.
    void createWindow();
    void makeSettable();
    void updateValue(double value);
    // The edit box's text, divided by the factor and normalised, as a change
    // request; nothing unless the item is settable.
    void sendTypedValue();
    // Stores "Visible" and shows (raised) or hides the window.
    void setVisible(bool visible);
    void storePosition(int x, int y);
    // "%8.3lf" of value x factor.
    std::string formatValue() const;

    const std::string& getName() const { return name_; }
    int getWindow() const { return window_; }
    bool isSettable() const { return settable_; }
    std::string registryKey() const;

protected:
    COperatingItemControl(const std::string& itemId, const std::string& description, double value, double factor,
                          double rangeMin, double rangeMax, const std::string& unit);

    double getLowerLimit() const { return rangeMin_; }
    double getUpperLimit() const { return rangeMax_; }

private:
    std::string description_;
    double factor_;
    std::string name_;
    double rangeMax_;
    double rangeMin_;
    std::string unit_;
    std::string valueText_;
    double value_;
    int window_ = -1;
    bool visible_ = false;
    bool settable_ = false;
    PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender* sender_ = nullptr;
};

// 0 when x is 0, else 1.
class CBinaryOperatingItemControl : public COperatingItemControl {
public:
    using COperatingItemControl::COperatingItemControl;
    double normalize(double x) const override;
};

// x held within the item's range.
class CFloatingOperatingItemControl : public COperatingItemControl {
public:
    using COperatingItemControl::COperatingItemControl;
    double normalize(double x) const override;
};

// The fraction of a turn, in [0, 1).
class CRoundOperatingItemControl : public COperatingItemControl {
public:
    using COperatingItemControl::COperatingItemControl;
    double normalize(double x) const override;
};

}  // namespace PFGWin32
