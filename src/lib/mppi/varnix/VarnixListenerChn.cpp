/*
 * Links the channel menu and the hidden parameter in both directions. A chosen item is normalized
 * and sent as a user change; a value coming from the parameter is turned back into a channel,
 * which checks its item.
 */
#include "mppi/varnix/VarnixListenerChn.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/varnix/ParamMKbdMidiCh.h"

namespace mppi
{

VarnixListenerChn::VarnixListenerChn()
:	_menu("Varnix Channel")
{
}

void VarnixListenerChn::init()
{
	static_assert(NBR_ITEMS == ParamMKbdMidiCh::NBR_CHN + 1);
	double val_arr [NBR_ITEMS];
	for (int i = 0; i < NBR_ITEMS; ++i)
	{
		// Item 0 stands for -1, item 1 for channel 0 and item 16 for channel 15; refresh_menu adds
		// the 1 back.
		val_arr [i] = double(i - 1);
	}
	_menu.build(*this, ParamMKbdMidiCh::CH_NAME_0, val_arr);
}

void VarnixListenerChn::menu_set_val(double val)
{
	change_num_val_user(double(ParamMKbdMidiCh::conv_d_to_n(val)), 0);
}

double VarnixListenerChn::change_num_val(double norm, int /*priority*/)
{
	refresh_menu(ParamMKbdMidiCh::conv_n_to_d(float(norm)));
	return norm;
}

void VarnixListenerChn::update_display()
{
	if (get_param_index() >= 0)
	{
		refresh_menu(use_param().get_val());
	}
}

void VarnixListenerChn::refresh_menu(double val)
{
	_menu.check_only(_menu.round_index(val + 1));
}

}  // namespace mppi
