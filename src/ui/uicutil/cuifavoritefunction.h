#pragma once
// One user-chosen screen function started from anywhere: widgets register
// under function numbers while they are shown, and invoking clicks the first
// widget registered under the number that TQX_FAVORITE_FUNCTION holds (5 when
// it holds none). At most one exists; the static operations work on it and do
// nothing without it.
#include <cstdint>
#include <vector>

#include "pari/paramids.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace PARI {
class CPublicParamSetPacker;
}

namespace UIF {
class CUIFWidget;
}

namespace UICUtil {

class CUIFavoriteFunction : public UICI::IUIThing {
public:
    static constexpr int32_t kFavoriteFunctionId = PARI::TQX_FAVORITE_FUNCTION;
    static constexpr int32_t kDefaultFunction = 5;

    class CActionInvokeFavoriteFunction : public UICI::IUIAction {
    public:
        // Fatal for null.
        explicit CActionInvokeFavoriteFunction(CUIFavoriteFunction* favorites);
        void performWithValue(float value) override;

    private:
        CUIFavoriteFunction* favorites_;
    };

    class CActionRegisterWidget : public UICI::IUIAction {
    public:
        // Fatal for a null object or widget.
        CActionRegisterWidget(CUIFavoriteFunction* favorites, int32_t function, UIF::CUIFWidget* widget);
        void performWithValue(float value) override;

    private:
        CUIFavoriteFunction* favorites_;
        int32_t function_;
        UIF::CUIFWidget* widget_;
    };

    class CActionUnregisterWidget : public UICI::IUIAction {
    public:
        // Fatal for a null object or widget.
        CActionUnregisterWidget(CUIFavoriteFunction* favorites, UIF::CUIFWidget* widget);
        void performWithValue(float value) override;

    private:
        CUIFavoriteFunction* favorites_;
        UIF::CUIFWidget* widget_;
    };

    // Fatal while another one exists. Builds the parameter set's receivers on
    // the calling thread.
    CUIFavoriteFunction();
    ~CUIFavoriteFunction() override;

    // Makes the invoke action.
    bool create() override;
    // Loads the parameter set; answers whether it loaded.
    bool isInitialized();
    void terminate() override;

    static CUIFavoriteFunction* instance();
    // No reference for the caller; none without the object.
    static UICI::IUIAction* getInvokeFavoriteAction();
    // New actions with no reference taken; none without the object.
    static UICI::IUIAction* createRegisterWidgetAction(int32_t function, UIF::CUIFWidget* widget);
    static UICI::IUIAction* createUnregisterWidgetAction(UIF::CUIFWidget* widget);
    static int32_t getFavoriteFunctionNumber();
    static void invokeFavoriteFunction();
    // Clicks the first widget registered under the number.
    static void invokeFunction(int32_t function);
    static void registerWidget(int32_t function, UIF::CUIFWidget* widget);
    // Removes every registration of the widget.
    static void unregisterWidget(UIF::CUIFWidget* widget);

    size_t registrationCount() const { return registrations_.size(); }

private:
    struct CRegistration {
        int32_t function;
        UIF::CUIFWidget* widget;
    };

    int32_t favoriteNumber() const;

    CActionInvokeFavoriteFunction* invokeAction_ = nullptr;
    std::vector<CRegistration> registrations_;
    PARI::CPublicParamSetPacker* parameters_;
};

}  // namespace UICUtil
