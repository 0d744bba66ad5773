#include "pfgwin32/coperatingitemcontrol.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "pfgwin32/coperatingitemlist.h"
#include "pfgwin32/pfgwin32trace.h"
#include "platform/controlwindows.h"
#include "platform/registrystore.h"

namespace PFGWin32 {

namespace {

// UI thread only.
std::map<std::string, std::unique_ptr<COperatingItemControl>>& controls() {
    static auto* table = new std::map<std::string, std::unique_ptr<COperatingItemControl>>();
    return *table;
}

// A stored value of another type counts as absent (traced).
bool readDword(const std::string& key, const char* name, uint32_t& value, size_t size = 4) {
    uint32_t type = 0;
    std::vector<uint8_t> data;
    if (!platform::RegistryStore::instance().queryValue(key, name, type, data)) return false;
    if (type != platform::RegistryStore::kDword || data.size() < size) {
        trace(TCSI::TL_ERROR, std::string("registry value ") + name + " of " + key + " is no REG_DWORD; ignored");
        return false;
    }
    value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(data[i]) << (8 * i);
    return true;
}

void writeDword(const std::string& key, const char* name, const void* data, size_t size) {
    platform::RegistryStore& store = platform::RegistryStore::instance();
    if (!store.createKey(key) || !store.setValue(key, name, platform::RegistryStore::kDword, data, size))
        trace(TCSI::TL_ERROR, std::string("registry value ") + name + " of " + key + " could not be written");
}

}  // namespace

COperatingItemControl::COperatingItemControl(const std::string& itemId, const std::string& description, double value,
                                             double factor, double rangeMin, double rangeMax, const std::string& unit)
    : description_(description),
      factor_(factor),
      name_(itemId),
      rangeMax_(rangeMax),
      rangeMin_(rangeMin),
      unit_(unit),
      value_(value) {}

COperatingItemControl::~COperatingItemControl() = default;

COperatingItemControl* COperatingItemControl::create(const std::string& itemId, uint32_t itemType,
                                                     const std::string& description, double value, double factor,
                                                     double rangeMin, double rangeMax, const std::string& unit) {
    if (itemId.empty() || itemId.size() > kMaxItemId) {
        trace(TCSI::TL_ERROR, "operating item id '" + itemId + "' is empty or longer than 34 characters; dropped");
        return nullptr;
    }
    if (controls().count(itemId) != 0) {
        trace(TCSI::TL_ERROR, "operating item '" + itemId + "' already has a control; dropped");
        return nullptr;
    }
    std::unique_ptr<COperatingItemControl> control;
    switch (itemType) {
        case 0:
            control.reset(
                new CBinaryOperatingItemControl(itemId, description, value, factor, rangeMin, rangeMax, unit));
            break;
        case 1:
            control.reset(
                new CFloatingOperatingItemControl(itemId, description, value, factor, rangeMin, rangeMax, unit));
            break;
        case 2:
            control.reset(new CRoundOperatingItemControl(itemId, description, value, factor, rangeMin, rangeMax, unit));
            break;
        default:
            trace(TCSI::TL_ERROR, "operating item '" + itemId + "' has the unknown item type " +
                                      std::to_string(itemType) + "; dropped");
            return nullptr;
    }
    COperatingItemControl* made = control.get();
    controls()[itemId] = std::move(control);
    return made;
}

COperatingItemControl* COperatingItemControl::find(const std::string& itemId) {
    auto it = controls().find(itemId);
    return it == controls().end() ? nullptr : it->second.get();
}

void COperatingItemControl::clearAll() { controls().clear(); }

std::string COperatingItemControl::registryKey() const {
    return "Software\\Corvane\\Tqx\\PFGWin32\\OperatingItems\\" + name_;
}

std::string COperatingItemControl::formatValue() const {
    char text[64];
    std::snprintf(text, sizeof text, "%8.3lf", value_ * factor_);
    return text;
}

void COperatingItemControl::createWindow() {
    COperatingItemList& list = COperatingItemList::instance();
    platform::ControlWindows* windows = list.windows();
    if (windows == nullptr) return;
    uint32_t flag = 0;
    visible_ = readDword(registryKey(), "Visible", flag, 1) && (flag & 0xFF) != 0;
    int x = 0, y = 0;
    list.nextPosition(x, y);
    uint32_t stored = 0;
    if (readDword(registryKey(), "xPosition", stored)) x = static_cast<int32_t>(stored);
    if (readDword(registryKey(), "yPosition", stored)) y = static_cast<int32_t>(stored);
    valueText_ = formatValue();
    window_ = windows->createItemWindow(name_, x, y, kWidth, kHeight, visible_, description_);
    windows->setValueText(window_, valueText_);
    list.add(this, visible_);
}

void COperatingItemControl::makeSettable() {
    COperatingItemList& list = COperatingItemList::instance();
    if (list.windows() == nullptr || window_ < 0 || settable_) return;
    settable_ = true;
    list.windows()->enableInput(window_, kSettableHeight);
    list.noteSettable();
}

void COperatingItemControl::updateValue(double value) {
    value_ = value;
    // A hidden window only keeps the value; it is formatted when shown.
    if (!visible_ || window_ < 0) return;
    valueText_ = formatValue();
    if (platform::ControlWindows* windows = COperatingItemList::instance().windows())
        windows->setValueText(window_, valueText_);
}

void COperatingItemControl::sendTypedValue() {
    platform::ControlWindows* windows = COperatingItemList::instance().windows();
    if (!settable_ || windows == nullptr || sender_ == nullptr) return;
    const std::string text = windows->inputText(window_);
    char* end = nullptr;
    double typed = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(typed)) typed = 0.0;  // unreadable text is 0
    const double unscaled = factor_ != 0.0 ? typed / factor_ : typed;
    sender_->send(name_, normalize(unscaled));
}

void COperatingItemControl::setVisible(bool visible) {
    const uint8_t flag = visible ? 1 : 0;
    writeDword(registryKey(), "Visible", &flag, 1);
    visible_ = visible;
    platform::ControlWindows* windows = COperatingItemList::instance().windows();
    if (windows == nullptr || window_ < 0) return;
    if (visible) {
        valueText_ = formatValue();
        windows->setValueText(window_, valueText_);
    }
    windows->show(window_, visible);
}

void COperatingItemControl::storePosition(int x, int y) {
    const uint32_t ux = static_cast<uint32_t>(x);
    const uint32_t uy = static_cast<uint32_t>(y);
    writeDword(registryKey(), "xPosition", &ux, 4);
    writeDword(registryKey(), "yPosition", &uy, 4);
}

double CBinaryOperatingItemControl::normalize(double x) const { return x == 0.0 ? 0.0 : 1.0; }

double CFloatingOperatingItemControl::normalize(double x) const {
    if (x < getLowerLimit()) return getLowerLimit();
    if (x > getUpperLimit()) return getUpperLimit();
    return x;
}

double CRoundOperatingItemControl::normalize(double x) const {
    const double r = std::fmod(x, 1.0);
    return r < 0.0 ? r + 1.0 : r;
}

}  // namespace PFGWin32
