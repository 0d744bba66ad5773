#include "uicsew/cuicsewmodelrecommendedpresserfootalert.h"

#include <cstring>

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uicsew/uicsewparameters.h"
#include "uif/cuifsimpletextprovider.h"

namespace UICSew {

namespace {

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

CUICSewModelRecommendedPresserFootAlert* CUICSewModelRecommendedPresserFootAlert::instance(
    UICI::CUIParameters* parameters) {
    if (instance_ == nullptr) instance_ = new CUICSewModelRecommendedPresserFootAlert(parameters);
    return instance_;
}

CUICSewModelRecommendedPresserFootAlert::CUICSewModelRecommendedPresserFootAlert(UICI::CUIParameters* parameters)
    : text_(new UIF::CUIFSimpleTextProvider(footName_, false)) {
    TQX_CHECK(parameters != nullptr);
    text_->retain();
    for (size_t i = 0; i < std::size(kIds); ++i)
        UIF::exchangeObserved(adapters_[i], parameters->adapter(kIds[i]), this);
    compute();
}

CUICSewModelRecommendedPresserFootAlert::~CUICSewModelRecommendedPresserFootAlert() {
    for (UICI::CUIParamAdapter*& adapter : adapters_)
        UIF::exchangeObserved(adapter, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    text_->release();
    if (instance_ == this) instance_ = nullptr;
}

UIF::IUIFTextProvider* CUICSewModelRecommendedPresserFootAlert::textProvider() { return text_; }

void CUICSewModelRecommendedPresserFootAlert::modelChanged() {
    compute();
    notifyObservers();
}

std::string CUICSewModelRecommendedPresserFootAlert::cVariant(const std::string& name) {
    if (name.empty()) return name;
    if (name.back() == 'C') return name.substr(0, name.size() - 1);
    return name + "C";
}

void CUICSewModelRecommendedPresserFootAlert::compute() {
    fit_ = 2;
    footName_[0] = '\0';
    bool installed = false;
    if (currentBool(kRegulatorFootInstalled, installed) && installed) {
        fit_ = 0;
        return;
    }
    std::string name;
    if (!currentString(kFootName, name)) return;
    if (name.rfind("FAMILY", 0) == 0)
        name = "1C";
    else if (!name.empty() && name.back() == 'N')
        name.pop_back();
    const size_t shown = std::min(name.size(), kFootNameLength);
    std::memcpy(footName_, name.data(), shown);
    footName_[shown] = '\0';

    const std::string variant = cVariant(name);
    std::string recommendation;
    if (!currentString(kRecommendation, recommendation)) {
        fit_ = 0;
        return;
    }
    const std::string recommendationVariant = cVariant(recommendation);
    if (name == recommendation || name == recommendationVariant || variant == recommendation ||
        variant == recommendationVariant) {
        fit_ = 0;
        return;
    }
    std::string alternatives;
    if (!currentString(kAlternatives, alternatives)) return;
    size_t from = 0;
    while (true) {
        const size_t comma = alternatives.find(',', from);
        const std::string part = trimmed(alternatives.substr(from, comma == std::string::npos ? comma : comma - from));
        if (part == name || part == variant) {
            fit_ = 1;
            return;
        }
        if (comma == std::string::npos) return;
        from = comma + 1;
    }
}

}  // namespace UICSew
