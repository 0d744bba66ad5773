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
    CUICSewWinMuseGuide window(museGuide);
    window.show();
}

CUICSewWinMuseGuide::CUICSewWinMuseGuide(UICSew::CUICSewMuseGuide* museGuide) : IUICSewWinMuseGuide(museGuide) {}

UIF::CUIFStreamedBitmapProvider* CUICSewWinMuseGuide::bitmap(int32_t index) {
    return tableBitmap(kMuseGuideTables, index);
}

UIF::CUIFWidget* CUICSewWinMuseGuide::widgetNamed(const char* name) const {
    for (size_t i = 0; name != nullptr && i < built_.size(); ++i)
        if (std::strcmp(kMuseGuideTables.nodes[i].name, name) == 0) return built_[i];
    return nullptr;
}

UIF::CUIFWidget* CUICSewWinMuseGuide::createWidgets() {
    built_.assign(kMuseGuideTables.nodeCount, nullptr);
    const SewNode& root = kMuseGuideTables.nodes[0];
    built_[0] = makeTableWidget(kMuseGuideTables, 0, modelOf(root.model, root.modelArg));
    applyTableSettings(root, built_[0], modelOf(root.enableModel, root.enableArg));
    addActions(0, false);
    buildChildren(0);
    // The card selections, once their decks exist.
    for (int32_t i = 0; i < kMuseGuideTables.nodeCount; ++i) addActions(i, true);
    openTablePages(kMuseGuideTables, built_);
    return built_[0];
}

UIF::CUIFPresentationModel* CUICSewWinMuseGuide::modelOf(SewModel model, int32_t arg) {
    UICSew::CUICSewMuseGuide* guide = museGuide();
    switch (model) {
        case SewModel::kNone:
            return nullptr;
        case SewModel::kBackgroundImage: {
            UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
            return factory != nullptr ? factory->backgroundImageModel() : nullptr;
        }
        case SewModel::kGuideFabric:
            return guide->valueModel();
        case SewModel::kGuideStep:
            TQX_CHECK(guide->stepModel() != nullptr);
            return guide->stepModel();
        case SewModel::kGuideTechnique:
            TQX_CHECK(guide->techniqueModel() != nullptr);
            return guide->techniqueModel();
        case SewModel::kGuideParameter:
            return guide->parameterModel(static_cast<uint16_t>(arg));
        case SewModel::kPatternSelectionType:
            return guide->sewControl()->patternSelectionTypeModel();
        case SewModel::kDeckModel: {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(arg)]);
            TQX_CHECK(deck != nullptr);
            return deck->model();
        }
        default:
            TQX_CHECK(false);  // the sewing screen's models
            break;
    }
    return nullptr;
}

// Makes the node's children depth first, each complete before it goes into its parent: a deck's
// cards, a list's item buttons, a container's children.
int32_t CUICSewWinMuseGuide::buildChildren(int32_t index) {
    const SewTableSet& t = kMuseGuideTables;
    int32_t next = index + 1;
    UIF::CUIFWidget* parent = built_[static_cast<size_t>(index)];
    while (next < t.nodeCount && t.nodes[next].parent == index) {
        const int32_t child = next;
        const SewNode& n = t.nodes[child];
        UIF::CUIFWidget* widget = makeTableWidget(t, child, modelOf(n.model, n.modelArg));
        applyTableSettings(n, widget, modelOf(n.enableModel, n.enableArg));
        built_[static_cast<size_t>(child)] = widget;
        addActions(child, false);
        next = buildChildren(child);
        attachTableChild(parent, widget);
    }
    return next;
}

void CUICSewWinMuseGuide::addActions(int32_t index, bool crossReferences) {
    const SewNode& n = kMuseGuideTables.nodes[index];
    UIF::CUIFWidget* widget = built_[static_cast<size_t>(index)];
    for (uint16_t i = n.firstAction; i < n.firstAction + n.actionCount; ++i) {
        const SewAction& a = kMuseGuideTables.actions[i];
        if ((a.verb == SewVerb::kSelectCard) != crossReferences) continue;
        UIF::IUIFActionCB* action = nullptr;
        switch (a.verb) {
            case SewVerb::kSelectCard: {
                auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(built_[static_cast<size_t>(a.deck)]);
                TQX_CHECK(deck != nullptr);
                action = new UIF::CUIFActionSelectValue(deck->model(), deck->model()->minimum() + a.args[0]);
                break;
            }
            case SewVerb::kFader:
            case SewVerb::kPushScroll:
            case SewVerb::kPop:
            case SewVerb::kClose:
            case SewVerb::kFreeResources:
            case SewVerb::kSaveSettings:
                action = makeWidgetAction(widget, a, encoderActionMap(), closeAction());
                break;
            case SewVerb::kApply:
                action = museGuide()->createApplyAction();
                break;
            default:
                TQX_CHECK(false);  // the sewing screen's verbs
                break;
        }
        addTableAction(widget, a.trigger, action);
    }
}

}  // namespace UICKelto2
