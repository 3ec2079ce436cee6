/*
 * Offers the MIDI sources in a fixed menu order and keeps check mark and box in step with the
 * parameter. A chosen item's listener calls select_src, which sends the source as a command and
 * shows it; change_num_val shows changes from elsewhere without sending. Source numbers, not menu
 * positions, travel between these methods.
 */
#include "synth/panels/MPCSrcCtrlListener.h"

#include "synth/panels/mpc_listener_fnc.h"

#include "mppi/hidden/HPGuiCmdInterface.h"
#include "mppi/midi/MPCMidiSrcType.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/TextBox.h"

namespace
{

using ST = mppi::MPCMidiSrcType;

}  // namespace

// The order fixes where the separator falls: SEP_POS is 6, the pitch wheel's position, so the line
// comes between aftertouch and pitch wheel. Inserting an entry above it means moving SEP_POS and
// raising the list size.
int const MPCSrcCtrlListener::_order_list [_order_list_size] = {
	ST::SrcType_NONE,
	ST::SrcType_KEY_PITCH, ST::SrcType_LOW_KEY_PITCH, ST::SrcType_HI_KEY_PITCH, ST::SrcType_KEY_VELO,
	ST::SrcType_AFTERTOUCH,
	ST::SrcType_PITCH_WHEEL,
	ST::SrcType_CHN_PRESSURE, ST::SrcType_MOD_WHEEL, ST::SrcType_BREATH, ST::SrcType_FOOT_PEDAL,
	ST::SrcType_PORTAMENTO, ST::SrcType_VOLUME, ST::SrcType_BALANCE, ST::SrcType_FX_CTRL_1, ST::SrcType_FX_CTRL_2,
	ST::SrcType_SND_VAR, ST::SrcType_TIMBRE, ST::SrcType_ATTACK, ST::SrcType_RELEASE, ST::SrcType_BRIGHTNESS,
	ST::SrcType_TREMOLO
};

MPCSrcCtrlListener::MPCSrcCtrlListener()
:	_menu("MIDI Source")
,	_title("MIDI Source")
{
	// The labels come from the source type's name table, not from the parameter, so the menu can
	// be built before any association.
	build_menu();
}

void MPCSrcCtrlListener::build_menu()
{
	_menu.clear();
	_menu.push_back(_title);
	for (int pos = 0; pos < _order_list_size; ++pos)
	{
		if (pos == SEP_POS)
		{
			_menu.push_back(_sep);
		}
		Item& item = _item_arr [size_t(pos)];
		int const src = _order_list [pos];
		// The name table has no entry for -1, so it must not be indexed for the first item.
		item._item.set_label((src < 0) ? "< None >" : ST::_long_name_0_arr [src]);
		item._item.set_check(false);
		item._listener.init(*this, src);
		item._item.set_listener(item._listener);
		_menu.push_back(item._item);
	}
}

char const* MPCSrcCtrlListener::get_src_name(int src)
{
	return (src >= 0 && src < ST::SrcType_NBR_ELT) ? ST::_long_name_0_arr [src] : "Not connected";
}

void MPCSrcCtrlListener::show_src(int src)
{
	for (Item& item : _item_arr)
	{
		// A source absent from the order list leaves all items unchecked.
		item._item.set_check(item._listener.get_src() == src);
	}
	if (pengui::TextBox* const tb_ptr = mpc_use_disp_tb(*this))
	{
		tb_ptr->set_text(get_src_name(src));
	}
}

double MPCSrcCtrlListener::change_num_val(double val, int /*priority*/)
{
	show_src(mpc_round_plain(*this, val, ST::SrcType_NONE));
	return val;
}

void MPCSrcCtrlListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == 0)
	{
		mpc_popup(use_ci(), _menu);
	}
}

void MPCSrcCtrlListener::select_src(int src)
{
	if (get_param_index() < 0)
	{
		return;
	}
	get_cmd().set_param(get_param_index(), use_param().normalize_val(double(src)));
	show_src(src);
}
