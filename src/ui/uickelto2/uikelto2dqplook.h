#pragma once
// The stitch-regulator screen's bitmap getters and look interpreter over its generated tables.
#include <cstdint>

#include "uickelto2/uikelto2dqptables.h"

namespace UIF {
class CUIFStreamedBitmapProvider;
class CUIFWidget;
}  // namespace UIF

namespace UICKelto2 {

// The getter of the bitmap at that index of the table (-1: the getter without a bitmap, null):
// the framework's shared provider of the name, white made its transparent colour on every call
// unless the name is opaque. Not retained for the caller.
UIF::CUIFStreamedBitmapProvider* dqpBitmap(int32_t index);
// By resource name; null for a name that is not one of the screen's bitmaps.
UIF::CUIFStreamedBitmapProvider* dqpBitmap(const char* name);
int32_t dqpBitmapIndex(const char* name);  // -1 when unknown

// Fills the widget's aspects from the row, in the row's order.
void applyDqpLook(UIF::CUIFWidget* widget, const TableLookRow& row);
// The row of the look of that name; null when there is none.
const TableLookRow* dqpLookRow(const char* name);

}  // namespace UICKelto2
