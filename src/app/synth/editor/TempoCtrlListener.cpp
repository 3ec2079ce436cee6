/*
 * Prints each new tempo position in the text box and notifies the editor, returning the position
 * unchanged.
 */
#include "synth/editor/TempoCtrlListener.h"

#include "synth/editor/JxvGuiHostInterface.h"

#include "mppi/host/DspInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/PluginInternal.h"
#include "pengui/TextBox.h"

void TempoCtrlListener::init(JxvGuiHostInterface& gui, pengui::TextBox& text_box)
{
	set_gui(gui);
	_text_box_ptr = &text_box;
}

double TempoCtrlListener::change_num_val(double val, int /*priority*/)
{
	// A negative index means no parameter is bound, so there is nothing to print with.
	if (_text_box_ptr == nullptr || get_param_index() < 0)
	{
		return val;
	}
	mppi::NormalizedParamInterface const& param = use_param();
	constexpr long txt_len = 128;
	// One byte longer than the length given to print_val and zeroed, so 128 characters still end
	// with a null.
	char txt [txt_len + 1] = {};
	param.print_val(txt, txt_len, param.denormalize_val(float(val)));
	_text_box_ptr->set_text(txt);
	_gui_ptr->change_time_unit(_gui_ptr->get_time_unit());
	return val;
}
