/*
 * Finds the text box behind a listener and fills boxes with text printed by the parameter itself,
 * for a given normalized value or the current one.
 */
#include "mppi/editor/val_box_txt.h"

#include "pengui/EventListenerInterface.h"

namespace mppi
{

pengui::TextBox* find_val_box(pengui::EventListenerInterface const* listener_ptr)
{
	return (listener_ptr != nullptr) ? dynamic_cast<pengui::TextBox*>(listener_ptr->use_ci()) : nullptr;
}

void show_norm_val(pengui::TextBox& tb, NormalizedParamInterface const& param, double norm_val)
{
	// Zero-filled, so the box is emptied if nothing is printed.
	char txt[VAL_BOX_TXT_LEN] = {};
	param.print_val(txt, VAL_BOX_TXT_LEN, param.denormalize_val(float(norm_val)));
	tb.set_text(txt);
}

void show_cur_val(pengui::TextBox& tb, NormalizedParamInterface const& param)
{
	char txt[VAL_BOX_TXT_LEN] = {};
	param.print_val(txt, VAL_BOX_TXT_LEN);
	tb.set_text(txt);
}

}  // namespace mppi
