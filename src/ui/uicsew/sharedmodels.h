#pragma once
// The sewing models that several screens share: one instance each for the program, made on
// the first call of its getter over the parameter cache of the first sewing sub-application,
// on the UI thread, and kept while screens run.
namespace UICI {
class CUIParameters;
class IUISubApp;
}  // namespace UICI

namespace UICSew {

class CUICSewModelAttributesChanged;
class CUICSewModelHasPatternNumber;
class CUICSewModelIsDarningStitch;
class CUICSewModelStitchPlateAlerted;

// A sewing sub-application offers its cache to the shared models while it lives; the first
// one offered serves until it withdraws.
void offerSharedModelParameters(UICI::IUISubApp* app);
void withdrawSharedModelParameters(UICI::IUISubApp* app);
// The cache the shared models are made over; fatal while no sewing sub-application offers one.
UICI::CUIParameters& sharedModelParameters();

CUICSewModelStitchPlateAlerted* getStitchPlateAlertedModel();
CUICSewModelIsDarningStitch* getIsDarningStitchModel();
CUICSewModelHasPatternNumber* getHasPatternNumberModel();
CUICSewModelAttributesChanged* getAttributesChangedModel();

}  // namespace UICSew
