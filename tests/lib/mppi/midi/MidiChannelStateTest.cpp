/*
 * Checks how MIDI channel data is interpreted, first on a single channel state and then through an
 * input that owns one state per channel. Calls go into the state or the input, and a trace records
 * what comes out as lines of text, which take() returns and clears. The second concern is the
 * binary record of a channel and of the whole input, which must round-trip exactly, and a refused
 * record must leave the object as it was.
 */
#include "basic/Err.h"
#include "mppi/midi/MidiChannelFilter.h"
#include "mppi/midi/MidiChannelState.h"
#include "mppi/midi/MidiDevSelDispatcher.h"
#include "mppi/midi/MidiInCcMixin.h"
#include "mppi/midi/MidiMgr.h"

#include "lib/mppi/support/ByteImage.h"
#include "lib/mppi/support/DspStub.h"
#include "lib/mppi/support/MidiTrace.h"
#include "lib/mppi/support/PluginCmdRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

typedef std::vector<std::string> Lines;

class ChannelStateFixture : public ::testing::Test
{
protected:
	// The state reports to the trace as channel 0, the first number in the recorded lines.
	ChannelStateFixture() { _state.init(_rec, 0); }

	// cc on the channel, as the input passes it after its own interpretation.
	void pedal(int cc, int val) { _state.transmit_channel_command(11, cc, val); }

	// Only the interpreted calls, without the raw commands.
	Lines take_notes()
	{
		Lines notes;
		for (auto const& l : _rec.take())
		{
			if (l.compare(0, 4, "cmd ") != 0)
			{
				notes.push_back(l);
			}
		}
		return notes;
	}

	plx_test::MidiTrace _rec;
	MidiChannelState _state;
};

}  // namespace

TEST_F(ChannelStateFixture, notes_bend_program_and_pressure)
{
	// Velocities are divided by 64: 64 is recorded as 1 and 127 as 1.98438. The last argument
	// shifts the pitch, so note 61 with -0.5 sounds at 60.5 but keeps its number.
	_state.midi_note_on(60, 64, 0.0f);
	_state.midi_note_on(61, 127, -0.5f);
	_state.midi_note_off(60, 0);
	_state.set_aftertouch(61, 32);
	// The low byte comes first. 0 and 64 make the centre 8192, thus no bend; 127 and 127 make
	// 16383, and 8191 / 8192 of the default range of 2 semitones is 1.99976.
	_state.set_pitch_bend(0, 64);
	_state.set_pitch_bend(127, 127);
	_state.set_pitch_bend(0, 0);
	_state.set_program(5);
	// Channel pressure adds no line to the trace.
	_state.set_chn_pressure(100);
	_state.midi_note_on(200, 64, 0.0f);   // no room for it: ignored
	EXPECT_EQ((Lines {
		"on 0 60 60 0 1 1",
		"on 0 61 60.5 0 1.98438 1",
		"off 0 60 0",
		"velo 0 61 0.5",
		"bend 0 0",
		"bend 0 1.99976",
		"bend 0 -2",
		"prog 0 5",
	}), _rec.take());
}

TEST_F(ChannelStateFixture, sustain_delays_note_offs_until_released)
{
	pedal(64, 127);
	_state.midi_note_on(60, 64, 0.0f);
	// The note-off is held back together with its velocity: 64 comes out as 1 once the pedal is
	// up.
	_state.midi_note_off(60, 64);
	EXPECT_EQ((Lines { "on 0 60 60 0 1 1" }), take_notes());
	pedal(64, 0);
	EXPECT_EQ((Lines { "off 0 60 1" }), take_notes());

	// Played again while held by the pedal: the key is down at release.
	pedal(64, 127);
	_state.midi_note_on(60, 64, 0.0f);
	_state.midi_note_off(60, 64);
	_state.midi_note_on(60, 64, 0.0f);
	pedal(64, 0);
	EXPECT_EQ((Lines { "on 0 60 60 0 1 1", "on 0 60 60 0 1 1" }), take_notes());
	// The pedal's release sent nothing as the key was down again, so this note-off must end the
	// note at once.
	_state.midi_note_off(60, 64);
	EXPECT_EQ((Lines { "off 0 60 1" }), take_notes());
}

// Note 60 is down when the pedal is pressed and is held until it comes up. Note 62 starts later,
// so its note-off passes straight through.
TEST_F(ChannelStateFixture, sostenuto_holds_only_the_keys_down_when_pressed)
{
	_state.midi_note_on(60, 64, 0.0f);
	pedal(66, 100);
	_state.midi_note_on(62, 64, 0.0f);
	_state.midi_note_off(62, 64);
	_state.midi_note_off(60, 64);
	EXPECT_EQ((Lines { "on 0 60 60 0 1 1", "on 0 62 62 0 1 1", "off 0 62 1" }), take_notes());
	pedal(66, 0);
	EXPECT_EQ((Lines { "off 0 60 1" }), take_notes());
}

TEST_F(ChannelStateFixture, rpn_data_entry_sets_bend_range_and_tuning)
{
	// A msb or lsb of -1 means that this half of the data entry is not sent in the step.
	struct Step { int rpn_msb; int rpn_lsb; int msb; int lsb; double range; double tuning; int rpn_val; };
	// State carries over from row to row. Range 12 is stored as 12 * 128 = 1536, and an lsb of 50
	// adds 50 cents: 1586 and 12.5. Coarse tuning counts from 64, so 65 is +1. The fine step keeps
	// that 65 as its high half: 65 * 128 + 25 = 8345, or 1.25 semitones.
	const Step steps[] = {
		{ 0, 0, 12, -1, 12.0, 0.0, 1536 },        // bend range 12 semitones
		{ 0, 0, -1, 50, 12.5, 0.0, 1586 },
		{ 0, 2, 65, -1, 12.5, 1.0, 65 },          // coarse tuning +1
		{ 0, 2, -1, 99, 12.5, 1.0, 65 },          // coarse lsb does nothing
		{ 0, 1, -1, 25, 12.5, 1.25, 8345 },       // fine tuning
		{ 127, 127, 3, -1, 2.0, 0.0, 256 },       // the null number resets to RPN 0
	};
	for (auto const& s : steps)
	{
		// The number must be chosen before the data entry, which goes to the number selected at
		// that moment.
		_state.set_rpn_id_msb(s.rpn_msb);
		_state.set_rpn_id_lsb(s.rpn_lsb);
		if (s.msb >= 0) { _state.set_xrpn_msb(s.msb); }
		if (s.lsb >= 0) { _state.set_xrpn_lsb(s.lsb); }
		EXPECT_DOUBLE_EQ(s.range, _state.get_pitch_bend_range());
		EXPECT_NEAR(s.tuning, _state.get_pitch_modifier(), 1e-12);
		EXPECT_EQ(s.rpn_val, _state.get_rpn_val());
	}
	EXPECT_EQ(0, _state.get_rpn_id());

	// The high half is still 0 after the reset, so the low half alone selects RPN 2.
	_state.set_rpn_id_lsb(2);
	_state.set_xrpn_msb(66);   // +2 semitones
	_state.midi_note_on(60, 64, 0.0f);
	// Tuning moves the pitch to 62 while the note keeps its number 60, which its note-off will
	// need.
	EXPECT_EQ("on 0 60 62 0 1 1", _rec.take().back());
}

TEST_F(ChannelStateFixture, nrpn_values_are_kept_below_2048)
{
	_state.set_nrpn_id_msb(10);
	_state.set_nrpn_id_lsb(20);
	EXPECT_EQ(MidiChannelState::DataEntry_NRPN, _state.get_data_entry_type());
	// 10 * 128 + 20. The value below is built the same way: 64 * 128 + 1 = 8193.
	EXPECT_EQ(1300, _state.get_nrpn_id());
	_state.set_xrpn_msb(64);
	_state.set_xrpn_lsb(1);
	EXPECT_EQ(8193, _state.get_nrpn_val());
	// The low half 20 stays from before, so the number is 16 * 128 + 20. That is past the 2048
	// numbers with storage: the data entry is dropped and the value reads as 0.
	_state.set_nrpn_id_msb(16);   // 2068
	_state.set_xrpn_msb(5);
	EXPECT_EQ(0, _state.get_nrpn_val());
}

TEST_F(ChannelStateFixture, record_round_trip_is_byte_exact)
{
	_state.set_rpn_id_lsb(0);
	_state.set_xrpn_msb(12);
	_state.set_nrpn_id_msb(1);
	pedal(64, 127);
	_state.set_program(9);
	// 96 * 128 = 12288 lies halfway from the centre to the top, so with the range of 12 semitones
	// set above the bend is 6.
	_state.set_pitch_bend(0, 96);
	// The 28 bytes of a channel record, with the high byte first in each number. The NRPN number
	// is 128 because just its high half was set to 1.
	const std::vector<uint8_t> expected = {
		0, 0, 0, 1,           // version
		0, 0, 0, 0,           // channel
		0, 0, 0, 9,           // program
		0, 0,                 // bank
		1, 0,                 // sustain, sostenuto
		0, 0,                 // RPN number
		0, 128,               // NRPN number
		32, 0,                // tuning value 8192
		6, 0,                 // bend range value 1536
		0x40, 0xC0, 0, 0,     // bend +6.0
	};
	EXPECT_EQ(expected, plx_test::write_image(_state));

	plx_test::MidiTrace rec2;
	MidiChannelState copy;
	copy.init(rec2, 0);
	ASSERT_EQ(0, copy.read_from_memory(expected.data(), long(expected.size())));
	EXPECT_EQ(expected, plx_test::write_image(copy));
	// Reading the record passes the restored bend on to the receiver, and nothing else.
	EXPECT_EQ((Lines { "bend 0 6" }), rec2.take());
	EXPECT_DOUBLE_EQ(12.0, copy.get_pitch_bend_range());
	EXPECT_TRUE(copy.is_sustain());
}

TEST_F(ChannelStateFixture, bad_records_change_nothing)
{
	std::vector<uint8_t> rec = plx_test::write_image(_state);
	// Offset 12 follows the version, channel and program, four bytes each; offset 22 below is the
	// bend range, which is clamped to 16383 as well.
	plx_test::put_u16(rec, 12, 0xFFFF);   // bank above 14 bits: clamped
	plx_test::put_u16(rec, 22, 0x7FFF);
	ASSERT_EQ(0, _state.read_from_memory(rec.data(), long(rec.size())));
	EXPECT_EQ(16383, _state.get_bank());
	EXPECT_EQ(16383, _state.get_bend_range_val());
	const std::vector<uint8_t> before = plx_test::write_image(_state);

	// One byte short of a full record.
	EXPECT_EQ(basic::Err_DATA_TRUNCATED, _state.read_from_memory(rec.data(), 27));
	const float bad_bends[] = {
		std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()
	};
	for (float bend : bad_bends)
	{
		uint32_t bits = 0;
		std::memcpy(&bits, &bend, 4);
		// Offset 24 is the bend, stored as the bits of a float.
		plx_test::put_u32(rec, 24, bits);
		EXPECT_EQ(MidiChannelState::Err_BEND_NOT_FINITE, _state.read_from_memory(rec.data(), long(rec.size())));
	}
	// The infinite bend of the last round is still in the record. Version 0 makes the read succeed
	// without looking at it, so nothing changes.
	plx_test::put_u32(rec, 0, 0);   // version 0: no data
	EXPECT_EQ(0, _state.read_from_memory(rec.data(), long(rec.size())));
	EXPECT_EQ(before, plx_test::write_image(_state));
	_rec.take();
}

TEST(MidiChannelFilter, passes_its_channel_and_resets)
{
	// Before a channel is set the filter lets the note on channel 4 through, which it answers with
	// 1. Once set to channel 3 it answers 2 for the other channels, and a reset gives 0.
	MidiChannelFilter filter;
	EXPECT_EQ(1, filter.send_midi_note_on(4, 60, 60.0f, 0.0f, 1.0f, true));
	filter.set_channel(3);
	EXPECT_EQ(2, filter.send_midi_note_on(4, 60, 60.0f, 0.0f, 1.0f, true));
	EXPECT_EQ(1, filter.send_midi_note_off(3, 60, 1.0f));
	EXPECT_EQ(2, filter.send_midi_chn_cmd(0, 11, 1, 1));
	EXPECT_EQ(2, filter.send_midi_nrpn(5, 1, 1));
	EXPECT_EQ(0, filter.send_midi_reset());
}

namespace
{

// A MIDI input wired to a manager; controllers that may drive parameters are
// recorded.
class CcInput : public MidiInCcMixin
{
public:
	int connect() override { return 0; }
	int disconnect() override { return 0; }
	void process_pre() override {}
	void process_post() override {}
	void control_change_2_param(long ctrl_id, int value) override
	{
		// Recorded as label and value, so that a test can tell plain controllers from RPN and NRPN
		// numbers.
		_params.push_back(MidiMgr::label_ctrl_id(int(ctrl_id)) + " " + std::to_string(value));
	}
	Lines _params;

private:
	void do_reset_time_stamp(long) override {}
};

class InputFixture : public ::testing::Test
{
protected:
	InputFixture()
	{
		// The manager is connected to its receivers before the input gets it, and the input is
		// initialised last.
		_mgr.connect_obj(_client, _dsp, _sel, _cmd);
		_in.set_midi_mgr(_mgr);
		_in.init();
	}

	plx_test::DspStub _dsp;
	plx_test::MidiTrace _client;
	MidiDevSelDispatcher _sel;
	plx_test::PluginCmdRecorder _cmd;
	MidiMgr _mgr;
	CcInput _in;
};

}  // namespace

TEST_F(InputFixture, control_changes_drive_rpn_nrpn_and_parameters)
{
	_in.process_control_change(2, 101, 0);
	_in.process_control_change(2, 100, 0);
	_in.process_control_change(2, 6, 12);
	_in.process_control_change(2, 99, 10);
	_in.process_control_change(2, 98, 20);
	_in.process_control_change(2, 38, 5);
	_in.process_control_change(2, 64, 127);
	// The data entry controllers 6 and 38 do not show up as plain controllers: they come out as
	// the finished RPN or NRPN value, 12 * 128 = 1536 and 5.
	EXPECT_EQ((Lines {
		"cc 2 101 0", "cc 2 100 0", "rpn 2 0 1536",
		"cc 2 99 10", "cc 2 98 20", "nrpn 2 1300 5",
		"cc 2 64 127",
	}), _client.take());
	// A plain controller is widened to 14 bits for the parameters: 127 * 128 = 16256.
	EXPECT_EQ((Lines { "RPN 0 1536", "NRPN 1300 5", "CC 64 16256" }), _in._params);
	EXPECT_DOUBLE_EQ(12.0, _in.get_pitch_bend_range(2));
	// The bend range belongs to one channel, so channel 3 keeps the default of 2.
	EXPECT_DOUBLE_EQ(2.0, _in.get_pitch_bend_range(3));
}

TEST_F(InputFixture, the_older_nrpn_use_swaps_the_number_controllers)
{
	_mgr.set_persistent_midi_settings("Plexivo");
	ASSERT_EQ(0, _mgr.use_persistent_midi_settings().set_nrpn_compatibility(PersistentMidiSettings::NrpnCompatibility_SWAPPED));
	_in.process_control_change(0, 99, 10);
	_in.process_control_change(0, 98, 20);
	// With the swapped use, controller 99 fills the low half and 98 the high half, which gives
	// 2570 in place of 1300.
	EXPECT_EQ(20 * 128 + 10, _in.use_channel(0).get_nrpn_id());
	// The standard use is put back, as persistent settings may outlast this test.
	ASSERT_EQ(0, _mgr.use_persistent_midi_settings().set_nrpn_compatibility(PersistentMidiSettings::NrpnCompatibility_STANDARD));
}

TEST_F(InputFixture, the_editor_sets_every_channel_bend_range)
{
	_in.set_pitch_bend_range(12.5f);
	for (int chn = 0; chn < MidiInChn::NBR_CHN; ++chn)
	{
		EXPECT_DOUBLE_EQ(12.5, _in.get_pitch_bend_range(chn));
	}
	// A value that is not a number is ignored and the range stays.
	_in.set_pitch_bend_range(std::numeric_limits<float>::quiet_NaN());
	EXPECT_DOUBLE_EQ(12.5, _in.get_pitch_bend_range(0));
}

TEST_F(InputFixture, input_record_is_452_bytes_and_read_whole_or_not_at_all)
{
	// A 4-byte version and 16 channel records of 28 bytes: 4 + 448.
	ASSERT_EQ(452, _in.get_object_size());
	_in.use_channel(15).set_program(3);
	const std::vector<uint8_t> image = plx_test::write_image(_in, 0xAA);
	EXPECT_EQ(0u, plx_test::get_u32(image, 0));
	EXPECT_EQ(1u, plx_test::get_u32(image, 4));    // channel 0 version
	// The record of channel 15 starts at 4 + 15 * 28 = 424. Its channel number is 4 bytes in and
	// its program 8 bytes in.
	EXPECT_EQ(15u, plx_test::get_u32(image, 4 + 15 * 28 + 4));
	EXPECT_EQ(3u, plx_test::get_u32(image, 4 + 15 * 28 + 8));

	CcInput other;
	other.set_midi_mgr(_mgr);
	other.init();
	ASSERT_EQ(0, other.read_from_memory(image.data(), long(image.size())));
	EXPECT_EQ(image, plx_test::write_image(other));

	// A short image, or one bad channel, leaves every channel as it was.
	CcInput fresh;
	fresh.set_midi_mgr(_mgr);
	fresh.init();
	const std::vector<uint8_t> before = plx_test::write_image(fresh);
	EXPECT_EQ(basic::Err_DATA_TRUNCATED, fresh.read_from_memory(image.data(), 451));
	std::vector<uint8_t> bad = image;
	// Channels 0 to 8 are valid and come first, so the image has to be checked to its end before a
	// channel is changed.
	plx_test::put_u32(bad, 4 + 9 * 28 + 24, 0x7FC00000);   // NaN bend on channel 9
	EXPECT_EQ(MidiChannelState::Err_BEND_NOT_FINITE, fresh.read_from_memory(bad.data(), long(bad.size())));
	EXPECT_EQ(before, plx_test::write_image(fresh));
}

// Seeded mutations of a valid image: reading never fails unsafely, and a
// refused image changes nothing.
TEST_F(InputFixture, mutated_records_are_read_safely)
{
	_in.use_channel(1).set_program(7);
	_in.use_channel(4).set_pitch_bend(10, 90);
	const std::vector<uint8_t> valid = plx_test::write_image(_in);
	// The fixed seed gives the same images on each run, so a failing round can be repeated.
	std::mt19937 rnd(22);
	for (int round = 0; round < 1000; ++round)
	{
		std::vector<uint8_t> img = valid;
		const int nbr_flips = 1 + int(rnd() % 8);
		for (int f = 0; f < nbr_flips; ++f)
		{
			img[rnd() % img.size()] = uint8_t(rnd());
		}
		// About one image in four is also cut short, to a length from 0 to one byte below the full
		// size.
		const long len = (rnd() % 4 == 0) ? long(rnd() % img.size()) : long(img.size());
		// A new input for each round, so that an accepted image does not affect the next
		// comparison.
		CcInput target;
		target.set_midi_mgr(_mgr);
		target.init();
		const std::vector<uint8_t> before = plx_test::write_image(target);
		const int ret = target.read_from_memory(img.data(), len);
		if (ret != 0)
		{
			EXPECT_EQ(before, plx_test::write_image(target));
		}
		else
		{
			// Damage may go unnoticed when the bytes still form a valid record, but the bend must
			// be finite and the bank within 14 bits.
			for (int chn = 0; chn < MidiInChn::NBR_CHN; ++chn)
			{
				EXPECT_TRUE(std::isfinite(target.use_channel(chn).get_pitch_bend()));
				EXPECT_LE(target.use_channel(chn).get_bank(), 16383);
			}
		}
	}
	_client.take();
}
