/*
 * Interprets one channel's MIDI messages and passes the results to a receiver. init supplies that
 * receiver; without one, notes and aftertouch are dropped, while program, bend and pedal messages
 * still update the state. A note-off first goes through filter_note_off, which may put it aside
 * until a pedal change calls send_delayed_notes_off. The RPN and NRPN id setters choose the target
 * that later data entry changes through set_xrpn. check_record and read_from_memory share
 * read_record, so they judge a record alike.
 */
#include "mppi/midi/MidiChannelState.h"

#include "basic/Err.h"
#include "brn/util/BinaryStreamInput.h"
#include "brn/util/BinaryStreamOutputMem.h"
#include "mppi/midi/MidiReceiverInterface.h"

#include <algorithm>
#include <cmath>

namespace mppi
{

namespace
{

constexpr int max_14bit = 16383;
constexpr int default_bend_range_val = 256;  // 2 semitones
// 64 * 128 + 0: with the MSB offset of 64, update_tuning turns it into 64 - 64 + 0 = 0 semitones.
constexpr int default_tuning_val = 8192;     // no offset
constexpr int cc_sustain = 64;
constexpr int cc_sostenuto = 66;
constexpr int cmd_cc = 11;
constexpr unsigned int record_version = 1;

// The record's fields, as read.
struct Record
{
	unsigned int _version = 0;
	int _chn = 0;
	int _program = 0;
	unsigned short _bank = 0;
	unsigned char _sustain = 0;
	unsigned char _sostenuto = 0;
	unsigned short _rpn_id = 0;
	unsigned short _nrpn_id = 0;
	unsigned short _tuning_val = 0;
	unsigned short _bend_range_val = 0;
	float _bend = 0.0f;
};

int read_record(const unsigned char* src, long nbr_bytes, Record& rec)
{
	if (src == nullptr || nbr_bytes < MidiChannelState::RECORD_SIZE)
	{
		return basic::Err_DATA_TRUNCATED;
	}
	// The stream is cut to one record, so a longer buffer is accepted and its extra bytes are
	// ignored.
	brn::util::BinaryStreamInput in(src, size_t(MidiChannelState::RECORD_SIZE));
	// The order and widths must mirror write_to_memory: three 4-byte fields, 12 bytes of 16-bit
	// and 8-bit fields, then a 4-byte float make 28.
	in.read(rec._version, nullptr);
	in.read(rec._chn, nullptr);
	in.read(rec._program, nullptr);
	in.read(rec._bank, nullptr);
	in.read(rec._sustain, nullptr);
	in.read(rec._sostenuto, nullptr);
	in.read(rec._rpn_id, nullptr);
	in.read(rec._nrpn_id, nullptr);
	in.read(rec._tuning_val, nullptr);
	in.read(rec._bend_range_val, nullptr);
	in.read(rec._bend, nullptr);
	// A bend that is no number would reach the voices' pitch.
	if (rec._version != 0 && ! std::isfinite(rec._bend))
	{
		return MidiChannelState::Err_BEND_NOT_FINITE;
	}
	// A version 0 record also ends here with its bend untested, since read_from_memory takes
	// nothing from it.
	return 0;
}

int clamp_14bit(int val)
{
	return std::clamp(val, 0, max_14bit);
}

}  // namespace

// Keeps the receiver's address, so the receiver must live until restore or the next init. Nothing
// is sent to it here.
int MidiChannelState::init(MidiReceiverInterface& receiver, int chn)
{
	_receiver_ptr = &receiver;
	_chn = chn;
	_held.reset();
	_filter.reset();
	_delayed.reset();
	_nrpn_val_arr.fill(0);
	_program = 0;
	_bank = 0;
	_nrpn_id = 0;
	_data_entry_type = DataEntry_RPN;
	_bend = 0.0;
	_rpn_id = 0;
	_bend_range_val.store(default_bend_range_val, std::memory_order_relaxed);
	_tuning_val = default_tuning_val;
	update_tuning();
	update_note_off_filter();
	return 0;
}

// Only detaches the receiver and the channel number; the other values stay readable until the next
// init.
void MidiChannelState::restore()
{
	_receiver_ptr = nullptr;
	_chn = -1;
}

void MidiChannelState::midi_note_on(int note, int velo, float detune)
{
	if (! is_note(note) || _receiver_ptr == nullptr)
	{
		return;
	}
	_held.set(size_t(note));
	// A new key press cancels a pending pedal note-off.
	_delayed.reset(size_t(note));
	const float note_detuned = float(note) + detune;
	// Note 60 with detune 0.25 and a tuning offset of -1 sounds at 59.25. The plain note number is
	// sent as well, and the note-off uses that number alone.
	const float pitch = float(double(note_detuned) + _tuning_offset);
	// Velocity 64 becomes 1.0 and 127 about 1.98.
	_receiver_ptr->send_midi_note_on(_chn, note, pitch, 0.0f, float(velo) / 64.0f, true);
}

void MidiChannelState::midi_note_off(int note, int velo)
{
	// filter_note_off has to be tested last: it records the note as delayed, and its bitset test
	// throws on a note out of range.
	if (! is_note(note) || _receiver_ptr == nullptr || ! filter_note_off(note))
	{
		return;
	}
	// Reached only when the note-off goes out now. A delayed note stays in _held, which
	// send_delayed_notes_off checks later.
	_held.reset(size_t(note));
	_receiver_ptr->send_midi_note_off(_chn, note, float(velo) / 64.0f);
}

void MidiChannelState::set_aftertouch(int note, int pressure)
{
	if (is_note(note) && _receiver_ptr != nullptr)
	{
		_receiver_ptr->send_midi_velo(_chn, note, float(pressure) / 64.0f);
	}
}

void MidiChannelState::set_program(int program)
{
	// Bank 2 with program 5 gives 2 * 128 + 5 = 261.
	_program = long(_bank) * 128 + program;
	if (_receiver_ptr != nullptr)
	{
		_receiver_ptr->send_midi_program_change(_chn, _program);
	}
}

void MidiChannelState::set_pitch_bend(int lsb, int msb)
{
	// The centre is msb 64, lsb 0, which gives 0. With a range of 2 semitones, 0/0 gives -2 and
	// 127/127 gives 8191 * 2 / 8192, just under 2.
	_bend = double(msb * 128 + lsb - 8192) * get_bend_factor();
	if (_receiver_ptr != nullptr)
	{
		_receiver_ptr->send_midi_pitch_bend(_chn, float(_bend));
	}
}

void MidiChannelState::set_pitch_bend_range(int lsb, int msb)
{
	// The current bend keeps its value until the next bend message.
	_bend_range_val.store(msb * 128 + lsb, std::memory_order_relaxed);
}

double MidiChannelState::get_pitch_bend_range() const
{
	const int val = _bend_range_val.load(std::memory_order_relaxed);
	// 256 is 2 semitones; msb 2 with lsb 50 is 306, or 2.5 semitones.
	return double(val >> 7) + double(val & 127) * 0.01;
}

void MidiChannelState::transmit_channel_command(int cmd, int data1, int data2)
{
	if (cmd == cmd_cc && (data1 == cc_sustain || data1 == cc_sostenuto))
	{
		const bool down = (data2 >= 64);
		bool& flag = (data1 == cc_sustain) ? _sustain_flag : _sostenuto_flag;
		// Pedals may send many values on the same side of 64; only a crossing flushes notes and
		// rebuilds the filter.
		if (down != flag)
		{
			flag = down;
			// Must run before the filter is rebuilt: the notes it ends leave _held, which
			// update_note_off_filter may copy.
			send_delayed_notes_off();
			update_note_off_filter();
		}
	}
	if (_receiver_ptr != nullptr)
	{
		_receiver_ptr->send_midi_chn_cmd(_chn, cmd, data1, data2);
	}
}

// The note must be 0 to 127. A false answer has a side effect: the note joins _delayed.
bool MidiChannelState::filter_note_off(int note)
{
	if (! _filter.test(size_t(note)))
	{
		return true;
	}
	_delayed.set(size_t(note));
	return false;
}

void MidiChannelState::send_delayed_notes_off()
{
	for (size_t note = 0; note < NBR_NOTES; ++note)
	{
		if (! _delayed.test(note))
		{
			continue;
		}
		_delayed.reset(note);
		// A delayed note that is not in _held gets no note-off; its mark is just dropped.
		if (_held.test(note))
		{
			if (_receiver_ptr != nullptr)
			{
				_receiver_ptr->send_midi_note_off(_chn, int(note), 1.0f);
			}
			_held.reset(note);
		}
	}
}

void MidiChannelState::update_note_off_filter()
{
	// Sustain takes precedence and covers all notes, including those pressed later. Sostenuto
	// alone covers just the notes in _held at this moment.
	if (_sustain_flag)
	{
		_filter.set();
	}
	else if (_sostenuto_flag)
	{
		_filter = _held;
	}
	else
	{
		_filter.reset();
	}
}

// Either half of an id redirects data entry at once. Each setter replaces its own 7 bits and keeps
// the others, so the halves may come in any order.
void MidiChannelState::set_rpn_id_msb(int val)
{
	_rpn_id = replace_msb(_rpn_id, val);
	_data_entry_type = DataEntry_RPN;
}

void MidiChannelState::set_rpn_id_lsb(int val)
{
	_rpn_id = replace_lsb(_rpn_id, val);
	_data_entry_type = DataEntry_RPN;
}

void MidiChannelState::set_nrpn_id_msb(int val)
{
	_nrpn_id = replace_msb(_nrpn_id, val);
	_data_entry_type = DataEntry_NRPN;
}

void MidiChannelState::set_nrpn_id_lsb(int val)
{
	_nrpn_id = replace_lsb(_nrpn_id, val);
	_data_entry_type = DataEntry_NRPN;
}

void MidiChannelState::set_xrpn_msb(int val)
{
	set_xrpn(val, true);
}

void MidiChannelState::set_xrpn_lsb(int val)
{
	set_xrpn(val, false);
}

void MidiChannelState::set_xrpn(int val, bool msb_flag)
{
	// Keeps the half that is not being written: a bend range value of 256 with lsb 50 becomes 306.
	auto replace = [val, msb_flag] (int old) { return msb_flag ? replace_msb(old, val) : replace_lsb(old, val); };
	if (_data_entry_type == DataEntry_NRPN)
	{
		// Numbers from 2048 up have no slot: their data is ignored and get_nrpn_val answers 0 for
		// them.
		if (_nrpn_id < NBR_NRPN_VALUES)
		{
			auto& slot = _nrpn_val_arr[size_t(_nrpn_id)];
			slot = uint16_t(replace(slot));
		}
		return;
	}
	switch (_rpn_id)
	{
	case RPN_BEND_RANGE:
		_bend_range_val.store(replace(_bend_range_val.load(std::memory_order_relaxed)), std::memory_order_relaxed);
		break;
	case RPN_FINE_TUNING:
		_tuning_val = replace(_tuning_val);
		update_tuning();
		break;
	case RPN_COARSE_TUNING:
		if (msb_flag)
		{
			// The MSB sets whole semitones and clears the hundredths: 65 gives 8320, one semitone
			// up. An LSB changes nothing for this number.
			_tuning_val = (val & 127) << 7;
			update_tuning();
		}
		break;
	case RPN_NULL:
		_rpn_id = 0;
		_bend_range_val.store(default_bend_range_val, std::memory_order_relaxed);
		_tuning_val = default_tuning_val;
		update_tuning();
		break;
	default:
		break;
	}
}

int MidiChannelState::get_rpn_val() const
{
	switch (_rpn_id)
	{
	case RPN_BEND_RANGE:
		return get_bend_range_val();
	case RPN_FINE_TUNING:
		return _tuning_val;
	case RPN_COARSE_TUNING:
		return _tuning_val >> 7;
	default:
		return 0;
	}
}

int MidiChannelState::get_nrpn_val() const
{
	return (_nrpn_id < NBR_NRPN_VALUES) ? _nrpn_val_arr[size_t(_nrpn_id)] : 0;
}

void MidiChannelState::update_tuning()
{
	// 8192 gives 0; 8242, with 50 in the low 7 bits, gives 0.5 semitone.
	_tuning_offset = double(_tuning_val >> 7) - 64.0 + double(_tuning_val & 127) * 0.01;
}

int MidiChannelState::check_record(const unsigned char* src, long nbr_bytes)
{
	Record rec;
	return read_record(src, nbr_bytes, rec);
}

int MidiChannelState::read_from_memory(const unsigned char* src, long nbr_bytes)
{
	Record rec;
	const int ret = read_record(src, nbr_bytes, rec);
	if (ret != 0 || rec._version == 0)
	{
		// Nothing has been changed yet, so a refused record leaves the state as it was. So does
		// version 0, but that counts as success.
		return ret;
	}
	// The channel number of the record is not used: this state keeps its own.
	_program = rec._program;
	// The stored field is 16 bits wide and could hold up to 65535, beyond the 14-bit range.
	_bank = clamp_14bit(rec._bank);
	_sustain_flag = (rec._sustain != 0);
	_sostenuto_flag = (rec._sostenuto != 0);
	_rpn_id = clamp_14bit(rec._rpn_id);
	_nrpn_id = clamp_14bit(rec._nrpn_id);
	_bend_range_val.store(clamp_14bit(rec._bend_range_val), std::memory_order_relaxed);
	_tuning_val = rec._tuning_val;
	_bend = rec._bend;
	update_tuning();
	update_note_off_filter();
	if (_receiver_ptr != nullptr)
	{
		// Of the restored values only the bend is sent on; the program is not announced.
		_receiver_ptr->send_midi_pitch_bend(_chn, float(_bend));
	}
	return 0;
}

int MidiChannelState::write_to_memory(unsigned char* dst) const
{
	// dst must have room for RECORD_SIZE bytes.
	brn::util::BinaryStreamOutputMem out(dst, size_t(RECORD_SIZE));
	out.write(record_version);
	out.write(_chn);
	out.write(int(_program));
	out.write(static_cast<unsigned short>(_bank));
	out.write(static_cast<unsigned char>(_sustain_flag ? 1 : 0));
	out.write(static_cast<unsigned char>(_sostenuto_flag ? 1 : 0));
	out.write(static_cast<unsigned short>(_rpn_id));
	out.write(static_cast<unsigned short>(_nrpn_id));
	out.write(static_cast<unsigned short>(_tuning_val));
	out.write(static_cast<unsigned short>(get_bend_range_val()));
	out.write(float(_bend));
	return 0;
}

}  // namespace mppi
