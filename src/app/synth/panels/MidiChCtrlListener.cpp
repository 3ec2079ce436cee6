/*
 * Turns a user's spin position into a channel, sets it through the base class, then prints its
 * name in the box if one is attached.
 */
#include "synth/panels/MidiChCtrlListener.h"

#include "pengui/TextBox.h"

#include <algorithm>
#include <cmath>

double MidiChCtrlListener::change_num_val_user(double val, int /*priority*/)
{
	int const chn = conv_val_to_chn(val);
	set_synth_channel(chn);
	update_display(chn);
	return val;
}

void MidiChCtrlListener::update_display(int chn)
{
	if (_tb_ptr == nullptr)
	{
		return;
	}
	char txt_0 [TXT_LEN];
	print_val(txt_0, TXT_LEN, chn);
	_tb_ptr->set_text(txt_0);
}

int MidiChCtrlListener::conv_val_to_chn(double val)
{
	// NaN fails the test and reads as Omni.
	double const v = (val > 0) ? std::min(val, 1.0) : 0.0;
	// 0.5 gives floor(8.5) - 1 = 7, named "CH 8"; 0 gives -1, Omni.
	return int(std::floor(v * NBR_CHN + 0.5)) - 1;
}
