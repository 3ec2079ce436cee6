/*
 * Sets the tab order by asking two widgets for their focus frames and binding the first to the
 * second.
 */
#include "brn/zgeo/widget/WidgetKeyboardFocusBase.h"

#include "brn/zwin/Frame.h"

namespace brn::zgeo
{

void WidgetKeyboardFocusBase::bind_next_keyboard_focus(WidgetKeyboardFocusBase& next)
{
	zwin::Frame& from = do_get_keyboard_focus_sensitive_frame();
	zwin::Frame& to = next.do_get_keyboard_focus_sensitive_frame();
	from.bind_next_keyboard_focus(to);
}

}  // namespace brn::zgeo
