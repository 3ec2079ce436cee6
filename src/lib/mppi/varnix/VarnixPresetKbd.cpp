/*
 * Turns key presses into morphs between bank programs. A key-down opens a gesture if no key is
 * held, then morph_to_prog() levels the program when it can and hands it to the morpher and the
 * lights. A key-up falls back to the highest key still held, or closes the gesture through
 * do_end_gesture(), which subclasses may replace. The count of held keys in _kbd and _gesture_flag
 * steer both paths, and the toolkit's parts are each tested for null before use.
 */
#include "mppi/varnix/VarnixPresetKbd.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/PresetConsistencyInterface.h"
#include "mppi/varnix/PMorpherCmdInterface.h"
#include "mppi/varnix/VarnLedMgrDspInterface.h"
#include "mppi/varnix/varn_morph_time.h"

namespace mppi
{

template <int NK>
void VarnixPresetKbd<NK>::do_set_sample_freq(float) {}

template <int NK>
void VarnixPresetKbd<NK>::do_tick(long) {}

template <int NK>
void VarnixPresetKbd<NK>::do_send_key_down(int key, float velo)
{
	const float time_s = compute_time(velo);
	if (_kbd.get_nbr_notes_on() <= 0)
	{
		// Must come before morph_to_prog(): a subclass may read the present sound here, and the
		// morph would already be changing it.
		do_begin_gesture();
		_gesture_flag = true;
	}
	BankManager const* bank_ptr = use_toolkit().use_bank();
	if (bank_ptr == nullptr || key < 0 || key >= bank_ptr->get_nbr_prog())
	{
		return;
	}
	_last_velo = velo;
	morph_to_prog(key, time_s);
	// A second key-down for a held key morphs again but is not counted again, so one release still
	// balances it.
	if (!_kbd.is_note_on(key))
	{
		_kbd.use_core().set_note(key, true);
		_kbd.set_nbr_notes_on(_kbd.get_nbr_notes_on() + 1);
	}
	_kbd.set_active_mono_note(key);
}

// With keys 3 and 7 held, releasing 7 morphs to program 3, and releasing 3 then brings the count
// to 0 and ends the gesture. Releasing 3 first restarts the morph toward 7 with a full new time.
template <int NK>
void VarnixPresetKbd<NK>::do_send_key_up(int key, float)
{
	BankManager const* bank_ptr = use_toolkit().use_bank();
	if (bank_ptr == nullptr || key < 0 || key >= bank_ptr->get_nbr_prog())
	{
		return;
	}
	if (_kbd.is_note_on(key))
	{
		_kbd.use_core().set_note(key, false);
		_kbd.set_nbr_notes_on(_kbd.get_nbr_notes_on() - 1);
	}
	const int highest = _kbd.find_highest_note_on();
	_kbd.set_active_mono_note(highest);
	// The release velocity is ignored: the way back takes the time set by the last accepted
	// key-down.
	const float time_s = compute_time(_last_velo);
	if (_kbd.get_nbr_notes_on() > 0)
	{
		// Back to the key still held, from wherever the sound is now.
		morph_to_prog(highest, time_s);
	}
	else if (_gesture_flag)
	{
		_gesture_flag = false;
		do_end_gesture(time_s);
	}
}

template <int NK>
void VarnixPresetKbd<NK>::do_send_modifier(float) {}

template <int NK>
void VarnixPresetKbd<NK>::do_reset()
{
	_kbd.all_notes_off();
}

template <int NK>
void VarnixPresetKbd<NK>::do_activate(bool flag)
{
	if (!flag && _gesture_flag)
	{
		_kbd.all_notes_off();
		_gesture_flag = false;
		do_end_gesture(compute_time(_last_velo));
	}
}

template <int NK>
void VarnixPresetKbd<NK>::do_init()
{
	// The program levelled on the audio thread stays within the reservation.
	DspInterface* dsp_ptr = use_toolkit().use_dsp();
	if (dsp_ptr != nullptr)
	{
		_dst_prog.reserve_nbr_param(dsp_ptr->get_nbr_param());
	}
}

template <int NK>
void VarnixPresetKbd<NK>::do_restore()
{
	_checker_ptr = nullptr;
}

// With a maximum of 4 s, sensitivity 0.5 and velocity 1, the fixed part is 2 s and the other 2 s
// are halved, giving 3 s.
template <int NK>
float VarnixPresetKbd<NK>::compute_time(float velo) const
{
	return compute_varn_morph_time(do_get_max_morph_time(), do_get_sensibility(), velo);
}

template <int NK>
void VarnixPresetKbd<NK>::morph_to_prog(int key, float time_s)
{
	VarnToolkit const& toolkit = use_toolkit();
	BankManager* bank_ptr = toolkit.use_bank();
	if (bank_ptr == nullptr || key < 0 || key >= bank_ptr->get_nbr_prog())
	{
		return;
	}
	ProgramSlot const& prog = (*bank_ptr)[key];
	ProgramSlot const* prog_ptr = &prog;
	DspInterface* dsp_ptr = toolkit.use_dsp();
	// Levelling needs a checker and a program with as many parameters as the DSP part; otherwise
	// the bank's program goes to the morpher unchanged.
	if (_checker_ptr != nullptr && dsp_ptr != nullptr && prog.get_nbr_param() == dsp_ptr->get_nbr_param())
	{
		// The values alone: a program's extra bytes would not fit the
		// reservation, and the morph takes no more.
		const int nbr_param = prog.get_nbr_param();
		_dst_prog.set_nbr_param(nbr_param);
		for (int index = 0; index < nbr_param; ++index)
		{
			_dst_prog.set_param(index, prog.get_param(index));
		}
		// The checker works on the copy, with the bank's program as reference, so the bank itself
		// is not altered.
		_checker_ptr->limit_morph_level(_dst_prog, prog);
		prog_ptr = &_dst_prog;
	}
	if (toolkit.use_morpher() != nullptr)
	{
		toolkit.use_morpher()->do_start(*prog_ptr, time_s);
	}
	if (toolkit.use_led_mgr() != nullptr)
	{
		toolkit.use_led_mgr()->morph_to(key, time_s);
	}
}

// The sound stays where the morph has brought it, the lights freeze.
template <int NK>
void VarnixPresetKbd<NK>::do_end_gesture(float)
{
	VarnToolkit const& toolkit = use_toolkit();
	if (toolkit.use_morpher() != nullptr)
	{
		toolkit.use_morpher()->do_stop();
	}
	if (toolkit.use_led_mgr() != nullptr)
	{
		toolkit.use_led_mgr()->stop();
	}
}

// The template bodies are visible only here, so another key count needs its own instantiation.
template class VarnixPresetKbd<12>;

}  // namespace mppi
