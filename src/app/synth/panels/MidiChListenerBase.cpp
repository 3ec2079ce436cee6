/*
 * Converts between channel numbers and their texts, and carries a chosen channel to both the
 * keyboard manager and the DSP part. Reads come from the DSP part alone, and give Omni until init
 * has supplied it.
 */
#include "synth/panels/MidiChListenerBase.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"

#include "basic/str_fnc.h"
#include "mppi/midi/MidiGuiKbdMgrInterface.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

char const* const MidiChListenerBase::CH_NAME_0 [NBR_CHN + 1] = {
	"Omni", "CH 1", "CH 2", "CH 3", "CH 4", "CH 5", "CH 6", "CH 7", "CH 8",
	"CH 9", "CH 10", "CH 11", "CH 12", "CH 13", "CH 14", "CH 15", "CH 16"
};

void MidiChListenerBase::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	_dsp_ptr = &gui.use_gui_dsp();
}

int MidiChListenerBase::scan_ch_val(char const* text_0, bool& ok)
{
	// Tested before the channel names, so a text holding both "Omni" and "CH 3" gives Omni.
	if (basic::search_str_ci(CH_NAME_0 [0], text_0) >= 0)
	{
		ok = true;
		return CHN_OMNI;
	}
	// "CH 1" is in "CH 12": the longest name found is the one meant.
	int found = -2;
	size_t found_len = 0;
	for (int chn = 0; chn < NBR_CHN; ++chn)
	{
		char const* const name_0 = CH_NAME_0 [chn + 1];
		size_t const len = std::strlen(name_0);
		// In "ch 12", "CH 1" matches first with length 4, then "CH 12" replaces it with length 5.
		// Names of equal length keep the lowest channel.
		if (len > found_len && basic::search_str_ci(name_0, text_0) >= 0)
		{
			found = chn;
			found_len = len;
		}
	}
	if (found >= 0)
	{
		ok = true;
		return found;
	}
	// strtol reads what "%ld" reads, but saturates instead of overflowing.
	char* end_0 = nullptr;
	long const nbr = std::strtol(text_0, &end_0, 10);
	if (end_0 != text_0)
	{
		ok = true;
		// 5 gives channel 4, 0 gives Omni and 99 gives 15. Limiting before the subtraction keeps
		// the lowest long from overflowing.
		return int(std::clamp(nbr, 0L, long(NBR_CHN)) - 1);
	}
	return CHN_OMNI;
}

void MidiChListenerBase::print_val(char* buf, long len, int chn)
{
	// The limits keep the index within 0 to 16 for a channel out of range.
	basic::strncpy_0(buf, CH_NAME_0 [std::clamp(chn, CHN_OMNI, NBR_CHN - 1) + 1], len);
}

int MidiChListenerBase::get_synth_channel() const
{
	return (_dsp_ptr != nullptr) ? _dsp_ptr->get_synth_channel() : CHN_OMNI;
}

void MidiChListenerBase::set_synth_channel(int chn)
{
	if (_gui_ptr != nullptr)
	{
		if (mppi::MidiGuiKbdMgrInterface* const kbd_ptr = _gui_ptr->use_kbd_mgr())
		{
			kbd_ptr->set_channel(std::max(chn, 0));
		}
	}
	if (_dsp_ptr != nullptr)
	{
		_dsp_ptr->set_synth_channel(chn);
	}
}
