/*
 * Builds the sewing advice window from kMuseGuideTables. The table builder walks the rows and
 * calls back into modelOf and actionOf, which tie a row's model or verb to the advice model, so
 * the tables and these two switches must agree. A row naming something that belongs to the sewing
 * screen trips a check.
 */
#include "uickelto2/cuicsewwinmuseguide.h"

#include <cstring>

#include "fatal/assertionfailed.h"
#include "museguidelookhelpers.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uickelto2/uikelto2sewlook.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmuseguide.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifactionselectvalue.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICKelto2 {

void CUICSewWinMuseGuide::CFactory::showWindow(UICSew::CUICSewMuseGuide* museGuide) {
    // The window lives on the stack, so show may return only when the dialog has ended.
    CUICSewWinMuseGuide window(museGuide);
    window.show();
}

CUICSewWinMuseGuide::CUICSewWinMuseGuide(UICSew::CUICSewMuseGuide* museGuide)
    : IUICSewWinMuseGuide(museGuide), CUITableBuilder(kMuseGuideTables, this) {}

UIF::CUIFStreamedBitmapProvider* CUICSewWinMuseGuide::bitmap(int32_t index) {
    return tableBitmap(kMuseGuideTables, index);
}

UIF::CUIFWidget* CUICSewWinMuseGuide::widgetNamed(const char* name) const { return tableWidgetNamed(name); }

UIF::CUIFWidget* CUICSewWinMuseGuide::createWidgets() {
    // The root comes first: buildTree fills the tree that buildRoot began.
    buildRoot();
    return buildTree();
}

UIF::CUIFPresentationModel* CUICSewWinMuseGuide::modelOf(TableModel model, int32_t arg) {
    UICSew::CUICSewMuseGuide* guide = museGuide();
    switch (model) {
        case TableModel::kGuideFabric:
            return guide->valueModel();
        case TableModel::kGuideStep:
            TQX_CHECK(guide->stepModel() != nullptr);
            return guide->stepModel();
        case TableModel::kGuideTechnique:
            TQX_CHECK(guide->techniqueModel() != nullptr);
            return guide->techniqueModel();
        case TableModel::kGuideParameter:
            // The one case that uses arg; it is cut to 16 bits, so a table's parameter number must
            // lie within 0 to 65535.
            return guide->parameterModel(static_cast<uint16_t>(arg));
        case TableModel::kPatternSelectionType:
            return guide->sewControl()->patternSelectionTypeModel();
        default:
            TQX_CHECK(false);  // the sewing screen's models
            break;
    }
    return nullptr;
}

// The row index is ignored: the verb alone decides, and each accepted row asks the model for its
// apply action.
UIF::IUIFActionCB* CUICSewWinMuseGuide::actionOf(int32_t, const TableAction& a) {
    TQX_CHECK(a.verb == TableVerb::kApply);  // the others are the sewing screen's
    return museGuide()->createApplyAction();
}

}  // namespace UICKelto2
