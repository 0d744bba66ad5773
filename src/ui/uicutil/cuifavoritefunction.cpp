/*
 * Keeps a list of function numbers with their widgets and clicks the one that matches the number
 * in the parameter set. The action objects and the static operations reach the same list, the
 * actions through the pointer they were built with and the statics through gFavorites. The list
 * holds bare widget pointers without a reference, so a widget must be unregistered before it is
 * destroyed. Constructor and destructor set and clear gFavorites; create and terminate make and
 * release the shared invoke action.
 */
#include "uicutil/cuifavoritefunction.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "uif/cuifwidget.h"

namespace UICUtil {

namespace {
CUIFavoriteFunction* gFavorites = nullptr;
}

CUIFavoriteFunction::CActionInvokeFavoriteFunction::CActionInvokeFavoriteFunction(CUIFavoriteFunction* favorites)
    : favorites_(favorites) {
    TQX_CHECK(favorites_ != nullptr);
}

void CUIFavoriteFunction::CActionInvokeFavoriteFunction::performWithValue(float) {
    // The number is read when the action is performed, so one action object follows later changes
    // of the parameter.
    invokeFunction(favorites_->favoriteNumber());
}

CUIFavoriteFunction::CActionRegisterWidget::CActionRegisterWidget(CUIFavoriteFunction* favorites, int32_t function,
                                                                  UIF::CUIFWidget* widget)
    : favorites_(favorites), function_(function), widget_(widget) {
    TQX_CHECK(favorites_ != nullptr);
    TQX_CHECK(widget_ != nullptr);
}

void CUIFavoriteFunction::CActionRegisterWidget::performWithValue(float) {
    // Nothing filters duplicates: performing the action twice leaves two entries for the widget.
    favorites_->registrations_.push_back({function_, widget_});
}

CUIFavoriteFunction::CActionUnregisterWidget::CActionUnregisterWidget(CUIFavoriteFunction* favorites,
                                                                      UIF::CUIFWidget* widget)
    : favorites_(favorites), widget_(widget) {
    TQX_CHECK(favorites_ != nullptr);
    TQX_CHECK(widget_ != nullptr);
}

void CUIFavoriteFunction::CActionUnregisterWidget::performWithValue(float) {
    // Matches by widget alone, so its entries under other function numbers go too.
    std::erase_if(favorites_->registrations_, [this](const CRegistration& r) { return r.widget == widget_; });
}

CUIFavoriteFunction::CUIFavoriteFunction() {
    TQX_CHECK(gFavorites == nullptr);
    gFavorites = this;
    parameters_ = new PARI::CPublicParamSetPacker("UIIFavoriteFunctions");
}

CUIFavoriteFunction::~CUIFavoriteFunction() {
    TQX_CHECK(gFavorites == this);
    gFavorites = nullptr;
    registrations_.clear();
    delete parameters_;
    // Covers an object destroyed without terminate; after terminate the pointer is null and no
    // second release happens.
    if (invokeAction_ != nullptr) invokeAction_->release();
}

bool CUIFavoriteFunction::create() {
    // A second create keeps the first action, so pointers already handed out by
    // getInvokeFavoriteAction stay current.
    if (invokeAction_ == nullptr) {
        invokeAction_ = new CActionInvokeFavoriteFunction(this);
        // The object's own reference, given back in terminate or the destructor.
        invokeAction_->retain();
    }
    return true;
}

// Not a mere query: every call loads the parameter set, from which favoriteNumber takes its value.
bool CUIFavoriteFunction::isInitialized() { return parameters_->load(); }

void CUIFavoriteFunction::terminate() {
    if (invokeAction_ != nullptr) invokeAction_->release();
    // Cleared so that the destructor does not release again and getInvokeFavoriteAction answers
    // null from now on.
    invokeAction_ = nullptr;
    IUIThing::terminate();
}

int32_t CUIFavoriteFunction::favoriteNumber() const {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = parameters_->getParameter(kFavoriteFunctionId);
    // A missing parameter or one without a numeric value falls back to function 5.
    if (parameter.isNull() || !parameter->hasNumericValue(PARI::CParameter::TEMP, true)) return kDefaultFunction;
    return parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
}

CUIFavoriteFunction* CUIFavoriteFunction::instance() { return gFavorites; }

UICI::IUIAction* CUIFavoriteFunction::getInvokeFavoriteAction() {
    return gFavorites != nullptr ? gFavorites->invokeAction_ : nullptr;
}

UICI::IUIAction* CUIFavoriteFunction::createRegisterWidgetAction(int32_t function, UIF::CUIFWidget* widget) {
    TQX_CHECK(widget != nullptr);
    // The new action stores gFavorites as a bare pointer, so it must not be performed after that
    // object is gone.
    return gFavorites != nullptr ? new CActionRegisterWidget(gFavorites, function, widget) : nullptr;
}

UICI::IUIAction* CUIFavoriteFunction::createUnregisterWidgetAction(UIF::CUIFWidget* widget) {
    TQX_CHECK(widget != nullptr);
    return gFavorites != nullptr ? new CActionUnregisterWidget(gFavorites, widget) : nullptr;
}

int32_t CUIFavoriteFunction::getFavoriteFunctionNumber() {
    return gFavorites != nullptr ? gFavorites->favoriteNumber() : kDefaultFunction;
}

void CUIFavoriteFunction::invokeFavoriteFunction() {
    if (gFavorites != nullptr) invokeFunction(gFavorites->favoriteNumber());
}

void CUIFavoriteFunction::invokeFunction(int32_t function) {
    if (gFavorites == nullptr) return;
    const auto& list = gFavorites->registrations_;
    // Searches from the front, so the oldest registration of a number wins and a later one takes
    // over once that is removed. An unknown number does nothing.
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const CRegistration& r) { return r.function == function; });
    // The null test matters because registerWidget stores its pointer unchecked, unlike the
    // register action.
    if (found != list.end() && found->widget != nullptr) found->widget->simulateClick();
}

void CUIFavoriteFunction::registerWidget(int32_t function, UIF::CUIFWidget* widget) {
    if (gFavorites != nullptr) gFavorites->registrations_.push_back({function, widget});
}

void CUIFavoriteFunction::unregisterWidget(UIF::CUIFWidget* widget) {
    if (gFavorites != nullptr)
        std::erase_if(gFavorites->registrations_, [widget](const CRegistration& r) { return r.widget == widget; });
}

}  // namespace UICUtil
