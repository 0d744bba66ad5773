#pragma once
// The service screens' look interpreter and bitmap getters over the generated tables: an aspect
// helper applied to a widget state by state, and the shared provider of each getter.
#include <cstdint>

#include "uickelto2/uikelto2srctables.h"

namespace UIF {
class CUIFStreamedBitmapProvider;
class CUIFWidget;
}  // namespace UIF

namespace UICKelto2 {

// The getter at that index of the table: the framework's shared provider of its name with the
// getter's transparent colour set on every call; null for the empty getter or an index outside
// the table. Not retained for the caller.
UIF::CUIFStreamedBitmapProvider* serviceBitmap(int32_t index);
// The index of the first getter of the name with that transparency; -1 when there is none.
int32_t serviceBitmapIndex(const char* name, SrcTransparency transparency = SrcTransparency::kWhite);

// Aspect helper 1 to kSrcAspectCount through the screens' shared look interpreter (applyLook):
// its states in increasing order, each setting frame kind, fill, frame colour, text, caption,
// bitmap and icon as the table gives them, one text provider for its literal. Nothing for a
// number outside the table.
void applyServiceAspect(UIF::CUIFWidget* widget, int32_t helper);

}  // namespace UICKelto2
