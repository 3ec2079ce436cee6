/*
 * Routes MIDI and ticks to the current algorithm. Notes must pass filter_note, are renumbered from
 * the base key and are consumed; the wheel is consumed or passed on as the algorithm decides.
 * take_key remembers the note it counts, so that do_send_midi_chn_cmd can recognize the command
 * that follows and count it too.
 */
#include "mppi/varnix/VarnAlgoMgrMixin.h"

#include "mppi/varnix/VarnAlgoInterface.h"

namespace mppi
{

namespace
{
constexpr int CC_MOD_WHEEL = 1;
constexpr int CMD_NOTE_OFF = 8;
constexpr int CMD_NOTE_ON = 9;
constexpr int CMD_CONTROL_CHANGE = 11;
constexpr int CC_ALL_SOUND_OFF = 120;
constexpr int CC_ALL_NOTES_OFF = 123;
constexpr int RES_PASS = 1;
constexpr int RES_CONSUMED = 2;
}  // namespace

void VarnAlgoMgrMixin::do_tick(long nbr_spl)
{
	_cur_algo_ptr->do_tick(nbr_spl);
}

void VarnAlgoMgrMixin::do_set_activity(bool flag)
{
	// Only the change from on to off resets: once inactive, notes are refused, so held keys would
	// not get their key up.
	if (_activity && !flag)
	{
		_cur_algo_ptr->do_reset();
	}
	_activity = flag;
}

bool VarnAlgoMgrMixin::filter_note(int chn, int note) const
{
	if (!_activity)
	{
		return false;
	}
	// A channel of -1 on either side matches everything.
	if (chn >= 0 && _chn >= 0 && chn != _chn)
	{
		return false;
	}
	if (_kbd_loop)
	{
		return true;
	}
	const int offset = note - _base_key;
	// Base key 36 with a range of 12 takes notes 36 to 47.
	return offset >= 0 && offset < _cur_algo_ptr->do_get_key_range();
}

int VarnAlgoMgrMixin::get_note_offset(int note) const
{
	int offset = note - _base_key;
	// A loop length below 1 has no meaning: keys are then counted unwrapped.
	if (_kbd_loop && _loop_len > 0)
	{
		offset %= _loop_len;
		// The remainder keeps the sign of the offset: note 35 with base 36 and length 12 gives -1,
		// wrapped to 11.
		if (offset < 0)
		{
			offset += _loop_len;
		}
	}
	return offset;
}

int VarnAlgoMgrMixin::do_send_midi_note_on(int chn, int note, float /*pitch*/, float /*value2*/, float velo, bool flag)
{
	if (!flag || !filter_note(chn, note))
	{
		// Forgets the previous key, so the command of this refused note is not counted.
		_key_note = -1;
		return 0;
	}
	take_key(chn, note);
	_cur_algo_ptr->do_send_key_down(get_note_offset(note), velo);
	return RES_CONSUMED;
}

int VarnAlgoMgrMixin::do_send_midi_note_off(int chn, int note, float velo)
{
	if (!filter_note(chn, note))
	{
		_key_note = -1;
		return 0;
	}
	take_key(chn, note);
	_cur_algo_ptr->do_send_key_up(get_note_offset(note), velo);
	return RES_CONSUMED;
}

int VarnAlgoMgrMixin::do_send_midi_cc(int chn, int cc, int value)
{
	if (_chn != -1 && chn != _chn && chn != -1)
	{
		return 0;
	}
	if (cc != CC_MOD_WHEEL)
	{
		return 0;
	}
	// Asked before the value is sent, so handling the value cannot change the answer for this
	// event.
	const bool capture = _cur_algo_ptr->do_is_capturing_modifier();
	_cur_algo_ptr->do_send_modifier(float(value) * 0.0078125f);
	return capture ? RES_CONSUMED : RES_PASS;
}

int VarnAlgoMgrMixin::do_send_midi_chn_cmd(int chn, int cmd, int data1, int /*data2*/)
{
	if (cmd == CMD_CONTROL_CHANGE && (data1 == CC_ALL_NOTES_OFF || data1 == CC_ALL_SOUND_OFF))
	{
		_cur_algo_ptr->do_reset();
	}
	if ((cmd == CMD_NOTE_ON || cmd == CMD_NOTE_OFF) && _key_note >= 0 && data1 == _key_note && chn == _key_chn)
	{
		++_key_cnt;
	}
	// Cleared whatever the command was, so a taken key is counted here once at most.
	_key_note = -1;
	return RES_PASS;
}

void VarnAlgoMgrMixin::take_key(int chn, int note)
{
	_key_flag = true;
	++_key_cnt;
	_key_note = note;
	_key_chn = chn;
}

int VarnAlgoMgrMixin::do_send_midi_reset()
{
	_cur_algo_ptr->do_reset();
	return RES_PASS;
}

}  // namespace mppi
