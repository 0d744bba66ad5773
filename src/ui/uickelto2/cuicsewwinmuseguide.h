#pragma once
// The sewing advice window: the fabric page, the technique page with its recommendations and
// help cards, built from the generated tables of data/ui over the advice model. Its factory
// makes one window per request, shows it modally and deletes it when the dialog has ended.
#include <cstdint>
#include <vector>

#include "uickelto2/cuitablebuilder.h"
#include "uickelto2/uikelto2sewtables.h"
#include "uicsew/iuicsewwinmuseguide.h"

namespace UIF {
class CUIFPresentationModel;
class CUIFStreamedBitmapProvider;
class CUIFWidget;
}  // namespace UIF

namespace UICKelto2 {

class CUICSewWinMuseGuide : public UICSew::IUICSewWinMuseGuide, private CUITableBuilder {
public:
    class CFactory : public UICSew::IUICSewWinMuseGuide::IFactory {
    public:
        void showWindow(UICSew::CUICSewMuseGuide* museGuide) override;
    };

    static constexpr int32_t kBitmapCount = 47;

    // Fatal for a null model.
    explicit CUICSewWinMuseGuide(UICSew::CUICSewMuseGuide* museGuide);

    // The whole tree; the model must have been created.
    UIF::CUIFWidget* createWidgets();
    // The widget of a named row of the last tree built; null before one.
    UIF::CUIFWidget* widgetNamed(const char* name) const;

    // The window's bitmap accessors, in the order of its table.
    static UIF::CUIFStreamedBitmapProvider* bitmap(int32_t index);

protected:
    UIF::CUIFWidget* createRootWidget() override { return createWidgets(); }

private:
    UIF::CUIFPresentationModel* modelOf(TableModel model, int32_t arg) override;
    UIF::IUIFActionCB* actionOf(int32_t index, const TableAction& action) override;
};

}  // namespace UICKelto2
