#pragma once

#include "basic/SerializableInterface.h"

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>

namespace mppi
{

class MidiReceiverInterface;

// The state of one MIDI channel of an input: held notes under the sustain and
// sostenuto pedals, pitch bend and its range, tuning, bank and program, and
// the RPN and NRPN data-entry protocol. Interpreted messages go to the
// receiver (the DSP root's queue) with values normalised: velocities / 64,
// pitch and bend in semitones, (N)RPN values 14-bit.
//
// Every call comes from the thread that delivers MIDI, except
// set_pitch_bend_range and the bend range readers, which the editor may use
// on the main thread: the range is one atomic value, so a reader sees the
// old or the new one. Nothing allocates.
//
// Record, 28 bytes big-endian: version (1; 0 means no data), channel,
// program (low 32 bits), bank (16), sustain (8), sostenuto (8), RPN number
// (16), NRPN number (16), tuning value (16), bend range value (16), bend in
// semitones (32-bit float). Held notes, data entry type and NRPN values are
// not stored.
class MidiChannelState : public basic::SerializableInterface
{
public:
	enum Err
	{
		// The record's bend is NaN or infinite.
		Err_BEND_NOT_FINITE = -1042
	};

	enum DataEntry
	{
		DataEntry_RPN = 0,
		DataEntry_NRPN = 1
	};

	static constexpr int NBR_NOTES = 128;
	static constexpr int NBR_NRPN_VALUES = 2048;
	static constexpr long RECORD_SIZE = 28;
	static constexpr int RPN_BEND_RANGE = 0;
	static constexpr int RPN_FINE_TUNING = 1;
	static constexpr int RPN_COARSE_TUNING = 2;
	static constexpr int RPN_NULL = 16383;

	MidiChannelState() = default;
	~MidiChannelState() override = default;
	MidiChannelState(MidiChannelState const&) = delete;
	MidiChannelState& operator=(MidiChannelState const&) = delete;

	int init(MidiReceiverInterface& receiver, int chn);
	void restore();

	// note: 0 to 127; other notes are ignored, the note sets have no room
	// for them.
	void midi_note_on(int note, int velo, float detune);
	void midi_note_off(int note, int velo);
	void set_aftertouch(int note, int pressure);
	void set_chn_pressure(int /*pressure*/) {}
	void set_program(int program);
	void set_pitch_bend(int lsb, int msb);
	void set_pitch_bend_range(int lsb, int msb);
	void transmit_channel_command(int cmd, int data1, int data2);

	// true: send the note-off now; false: a pedal delays it.
	bool filter_note_off(int note);
	void send_delayed_notes_off();
	void update_note_off_filter();

	void set_rpn_id_msb(int val);
	void set_rpn_id_lsb(int val);
	void set_nrpn_id_msb(int val);
	void set_nrpn_id_lsb(int val);
	// Data entry, controllers 6 and 38.
	void set_xrpn_msb(int val);
	void set_xrpn_lsb(int val);
	int get_rpn_val() const;
	int get_nrpn_val() const;

	int get_channel() const { return _chn; }
	int get_rpn_id() const { return _rpn_id; }
	int get_nrpn_id() const { return _nrpn_id; }
	int get_data_entry_type() const { return _data_entry_type; }
	int get_bank() const { return _bank; }
	long get_program() const { return _program; }
	double get_pitch_bend() const { return _bend; }
	double get_pitch_bend_range() const;
	double get_pitch_modifier() const { return _tuning_offset; }
	bool is_sustain() const { return _sustain_flag; }
	bool is_sostenuto() const { return _sostenuto_flag; }
	int get_tuning_val() const { return _tuning_val; }
	int get_bend_range_val() const { return _bend_range_val.load(std::memory_order_relaxed); }

	int read_from_memory(const unsigned char* src, long nbr_bytes) override;
	int write_to_memory(unsigned char* dst) const override;
	long get_object_size() const override { return RECORD_SIZE; }
	static long get_max_size() { return RECORD_SIZE; }
	// The read_from_memory test alone: 0 when the record would be taken.
	static int check_record(const unsigned char* src, long nbr_bytes);

private:
	typedef std::bitset<NBR_NOTES> NoteSet;

	static bool is_note(int note) { return note >= 0 && note < NBR_NOTES; }
	static int replace_msb(int val14, int msb) { return ((msb & 127) << 7) | (val14 & 127); }
	static int replace_lsb(int val14, int lsb) { return (val14 & ~127) | (lsb & 127); }
	void update_tuning();
	double get_bend_factor() const { return get_pitch_bend_range() / 8192.0; }
	void set_xrpn(int val, bool msb_flag);

	MidiReceiverInterface* _receiver_ptr = nullptr;
	int _chn = -1;
	NoteSet _held;
	NoteSet _filter;
	NoteSet _delayed;
	bool _sustain_flag = false;
	bool _sostenuto_flag = false;
	int _data_entry_type = DataEntry_RPN;
	int _bank = 0;
	long _program = -1;
	int _rpn_id = 0;
	// MSB semitones, LSB hundredths.
	std::atomic<int> _bend_range_val { 256 };
	// MSB semitones offset by 64, LSB hundredths.
	int _tuning_val = 8192;
	int _nrpn_id = 0;
	std::array<uint16_t, NBR_NRPN_VALUES> _nrpn_val_arr {};
	double _bend = 0.0;
	double _tuning_offset = 0.0;
};

}  // namespace mppi
