/*
 * Puts a full-screen panel with the product name on a given parent and takes it down again. show()
 * builds the panel over the skin's background model if there is one, or else over a text model
 * holding the name; close() destroys it, and so does the destructor. root_ tells whether the
 * screen is up.
 */
#include "uickelto2/cuiwinproductscreen.h"

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uickelto2/uikelto2looks.h"
#include "uif/cuifalignment.h"
#include "uif/cuifcolor.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uif/iuiffontprovider.h"

namespace UICKelto2 {

CUIWinProductScreen::CUIWinProductScreen(UICI::IUISubApp* subApp, const char* caption)
    : subApp_(subApp), caption_(caption) {
    TQX_CHECK(subApp != nullptr);
}

CUIWinProductScreen::~CUIWinProductScreen() { close(); }

void CUIWinProductScreen::show(peg::PegThing* parent) {
    // A second show() while the panel is up does nothing, which keeps root_ from being overwritten
    // and the first panel from being lost.
    if (root_ != nullptr || parent == nullptr) return;
    UIF::IUIFBitmapStreamFactory* factory = UIF::getBitmapStreamFactory();
    UIF::CUIFPresentationModel* background = factory != nullptr ? factory->backgroundImageModel() : nullptr;
    // The name as the caption of a model of its own while there is no skin model to show.
    if (background != nullptr)
        root_ = new UIF::CUIFPanel(0, 0, kScreenWidth, kScreenHeight, background, 0, 0);
    else
        root_ = new UIF::CUIFPanel(0, 0, kScreenWidth, kScreenHeight,
                                   new UIF::CUIFSimpleTextPresentationModel(caption_, false), 0, 0);
    root_->addStatus(kContainer);
    UIF::CUIFVisualAspect* look = root_->visualAspect(0);
    look->frameKind() = UIF::CUIFVisualAspect::kFrameNone;
    // Under the skin's background image, or alone while there is none.
    fill(look, {228, 236, 244});
    if (background != nullptr)
        text(look, caption_, 3, kBlack, {1, 0, 1, 0, 1});
    else
        UICKelto2::caption(look, 3, kBlack, {1, 0, 1, 0, 1});
    parent->add(root_);
}

void CUIWinProductScreen::close() {
    if (root_ == nullptr) return;
    UIF::CUIFPanel* root = root_;
    // Cleared before the panel is destroyed, so a nested close() returns at once and a later
    // show() can build a new panel.
    root_ = nullptr;
    peg::PegThing::destroy(root);
}

}  // namespace UICKelto2
