/*
 * Checks how receiver calls are turned into four-byte MIDI packets, and what the calls answer when
 * a packet is refused. A small output class records the packets, and a fixture connects it to a
 * manager whose settings decide the order of the NRPN controllers.
 */
#include "mppi/midi/MidiDevSelDispatcher.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/midi/MidiOut4BPacketMixin.h"

#include "lib/mppi/support/DspStub.h"
#include "lib/mppi/support/MidiTrace.h"
#include "lib/mppi/support/PluginCmdRecorder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mppi;

namespace
{

typedef std::vector<std::vector<int>> Packets;

// Stands in for a device: the connection and processing hooks do nothing, and packets land in a
// list.
class Out : public MidiOut4BPacketMixin
{
public:
	int connect() override { return 0; }
	int disconnect() override { return 0; }
	void process_pre() override {}
	void process_post() override {}
	int enqueue_event(int b0, int b1, int b2, int b3) override
	{
		_packets.push_back({ b0, b1, b2, b3 });
		// The packet is stored even when refused. _refuse_nbr counts from 1 since the last take(),
		// and -1 matches no packet.
		return (long(_packets.size()) == _refuse_nbr) ? 0 : 1;
	}
	Packets take() { Packets p; p.swap(_packets); return p; }
	Packets _packets;
	long _refuse_nbr = -1;
};

// Members are built in order and destroyed in reverse, so the manager goes before the objects
// connected to it, and the output before the manager.
class OutFixture : public ::testing::Test
{
protected:
	OutFixture()
	{
		_mgr.connect_obj(_client, _dsp, _sel, _cmd);
		_mgr.set_persistent_midi_settings("Plexivo");
		_out.set_midi_mgr(_mgr);
	}
	void set_compat(PersistentMidiSettings::NrpnCompatibility compat)
	{
		ASSERT_EQ(0, _mgr.use_persistent_midi_settings().set_nrpn_compatibility(compat));
	}

	plx_test::DspStub _dsp;
	plx_test::MidiTrace _client;
	MidiDevSelDispatcher _sel;
	plx_test::PluginCmdRecorder _cmd;
	MidiMgr _mgr;
	Out _out;
};

}  // namespace

TEST_F(OutFixture, packets_of_each_receiver_call)
{
	set_compat(PersistentMidiSettings::NrpnCompatibility_STANDARD);
	// 1300 is 10 * 128 + 20 and 8192 is 64 * 128. Status 176 is 0xB0 plus channel 0.
	EXPECT_EQ(1, _out.send_midi_nrpn(0, 1300, 8192));
	EXPECT_EQ((Packets { { 176, 99, 10, 0 }, { 176, 98, 20, 0 }, { 176, 6, 64, 0 }, { 176, 38, 0, 0 } }), _out.take());
	EXPECT_EQ(1, _out.send_midi_rpn(1, 0, 1536));
	EXPECT_EQ((Packets { { 177, 101, 0, 0 }, { 177, 100, 0, 0 }, { 177, 6, 12, 0 }, { 177, 38, 0, 0 } }), _out.take());
	// Bank select order and bit layout as stored data and peers expect them.
	EXPECT_EQ(1, _out.send_midi_program_change(2, 130));
	EXPECT_EQ((Packets { { 178, 0, 1, 0 }, { 178, 32, 0, 0 }, { 194, 2, 0, 0 } }), _out.take());
	// Command and channel combine as 11 * 16 + 3 = 179.
	EXPECT_EQ(1, _out.send_midi_chn_cmd(3, 11, 7, 100));
	EXPECT_EQ((Packets { { 179, 7, 100, 0 } }), _out.take());
	EXPECT_EQ(1, _out.send_midi_rt_cmd(0xF8));
	EXPECT_EQ(1, _out.send_midi_common_cmd(0xF2, 1, 2));
	EXPECT_EQ((Packets { { 0xF8, 0, 0, 0 }, { 0xF2, 1, 2, 0 } }), _out.take());

	const unsigned char sysex[] = { 0xF0, 0xF7 };
	// These calls answer 0 and must queue nothing.
	EXPECT_EQ(0, _out.send_midi_note_on(0, 60, 60.0f, 0.0f, 1.0f, true));
	EXPECT_EQ(0, _out.send_midi_note_off(0, 60, 1.0f));
	EXPECT_EQ(0, _out.send_midi_velo(0, 60, 1.0f));
	EXPECT_EQ(0, _out.send_midi_pitch_bend(0, 1.0f));
	EXPECT_EQ(0, _out.send_midi_cc(0, 7, 1));
	EXPECT_EQ(0, _out.send_midi_sys_ex(2, sysex));
	EXPECT_EQ(0, _out.send_midi_reset());
	EXPECT_TRUE(_out.take().empty());
}

TEST_F(OutFixture, the_older_nrpn_use_swaps_the_number_controllers)
{
	set_compat(PersistentMidiSettings::NrpnCompatibility_SWAPPED);
	_out.send_midi_nrpn(0, 1300, 8192);
	EXPECT_EQ((Packets { { 176, 98, 10, 0 }, { 176, 99, 20, 0 }, { 176, 6, 64, 0 }, { 176, 38, 0, 0 } }), _out.take());
	// The setting is persistent, so the standard order is put back.
	set_compat(PersistentMidiSettings::NrpnCompatibility_STANDARD);
}

TEST_F(OutFixture, a_refused_packet_fails_the_call_but_the_rest_are_offered)
{
	_out._refuse_nbr = 2;
	EXPECT_EQ(0, _out.send_midi_rpn(0, 5, 5));
	EXPECT_EQ(4u, _out.take().size());
	// Counting restarted with take(), so this hits the last of three packets: two accepted ones
	// must not hide the failure.
	_out._refuse_nbr = 3;
	EXPECT_EQ(0, _out.send_midi_program_change(0, 1));
	EXPECT_EQ(3u, _out.take().size());
}
