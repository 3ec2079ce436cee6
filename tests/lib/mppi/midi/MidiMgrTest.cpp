/*
 * Tests the binding of MIDI controllers to synth parameters: ids and their texts, the map in both
 * directions, learning, values sent out, settings and use from two threads. An id holds the
 * controller in its upper bits and an NRPN or RPN number in its lower 16; the map keeps one
 * controller per parameter and one parameter per controller. Incoming values go from id to
 * parameter and normalised value, outgoing ones from parameter to packets. The manager must be
 * connected to its client, DSP part, device selector and command object first, which the fixture
 * does.
 */
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"
#include "basic/SettingMgrInterface.h"
#include "mppi/midi/MidiDevSelDispatcher.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/midi/MidiOut4BPacketMixin.h"
#include "mppi/midi/PersistentMidiSettings.h"
#include "sys/PersistentKeyList.h"

#include "lib/mppi/support/MidiTrace.h"
#include "lib/mppi/support/NamedParamDsp.h"
#include "lib/mppi/support/PluginCmdRecorder.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace mppi;

namespace
{

// A plain controller has 0 in the lower 16 bits, so CC 7 is 7 * 65536 = 458752. NRPN and RPN
// numbers use the controllers 99 and 101 as their upper part, which are the ones that carry the
// high 7 bits of such a number in MIDI.
constexpr long cc_key(int c) { return long(c) << 16; }
constexpr long nrpn(int n) { return (99L << 16) + n; }
constexpr long rpn(int n) { return (101L << 16) + n; }

// An output that records its packets; answers 0 once full.
class PacketOut : public MidiOut4BPacketMixin
{
public:
	int connect() override { return 0; }
	int disconnect() override { return 0; }
	void process_pre() override {}
	void process_post() override {}
	int enqueue_event(int b0, int b1, int b2, int b3) override
	{
		// A full output keeps its packets and answers 0; an accepted packet answers 1. With a
		// capacity of 0 each send fails.
		if (long(_packets.size()) >= _capacity)
		{
			return 0;
		}
		_packets.push_back({ b0, b1, b2, b3 });
		return 1;
	}
	std::vector<std::vector<int>> _packets;
	long _capacity = 1000;
};

// A manager wired as the adapter wires it, over a DSP part of n parameters.
class MidiMgrFixture : public ::testing::Test
{
protected:
	explicit MidiMgrFixture(int nbr_param = 1216) : _dsp(nbr_param)
	{
		// The manager works on the fixture's own members, so a test can look at the trace and the
		// DSP part directly.
		_mgr.connect_obj(_client, _dsp, _sel, _cmd);
	}

	plx_test::NamedParamDsp _dsp;
	plx_test::MidiTrace _client;
	MidiDevSelDispatcher _sel;
	plx_test::PluginCmdRecorder _cmd;
	MidiMgr _mgr;
};

}  // namespace

TEST(MidiMgrCtrlId, encode_decode_and_label_table)
{
	struct Case { int controller; int number; long id; int dec_ctrl; int dec_nbr; const char* label; };
	const Case cases[] = {
		{ 7, 5, 7L << 16, 7, 0, "CC 7" },          // the number of a plain controller is dropped
		{ 0, 0, 0, 0, 0, "CC 0" },
		{ 127, 0, 127L << 16, 127, 0, "CC 127" },
		{ 99, 5, (99L << 16) + 5, 99, 5, "NRPN 5" },
		{ 99, 16383, (99L << 16) + 16383, 99, 16383, "NRPN 16383" },
		{ 101, 0, 101L << 16, 101, 0, "RPN 0" },
		{ 101, 5, (101L << 16) + 5, 101, 5, "RPN 5" },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.label);
		EXPECT_EQ(c.id, MidiMgr::encode_ctrl_id(c.controller, c.number));
		// Both start at -1, a value that no case expects, so a result that was not written would
		// show.
		int ctrl = -1;
		int nbr = -1;
		MidiMgr::decode_ctrl_id(ctrl, nbr, c.id);
		EXPECT_EQ(c.dec_ctrl, ctrl);
		EXPECT_EQ(c.dec_nbr, nbr);
		EXPECT_EQ(c.label, MidiMgr::label_ctrl_id(int(c.id)));
	}
}

TEST(MidiMgrCtrlId, conf_key_texts_decode_with_case_and_range)
{
	// A failed text sets both outputs to -1, whatever they held. "cc_-1" is no number, as the sign
	// is not accepted, while a number with too many digits counts as out of range.
	struct Case { const char* txt; int ret; int ctrl; int nbr; };
	const Case cases[] = {
		{ "cc_7", 0, 7, 0 },
		{ "CC_127", 0, 127, 0 },
		{ "NRPN_40", 0, 99, 40 },
		{ "rpn_16383", 0, 101, 16383 },
		{ "nrpn_0", 0, 99, 0 },
		{ "foo_3", MidiMgr::Decode_PREFIX, -1, -1 },
		{ "cc_", MidiMgr::Decode_NUMBER, -1, -1 },
		{ "cc_-1", MidiMgr::Decode_NUMBER, -1, -1 },
		{ "cc_128", MidiMgr::Decode_RANGE, -1, -1 },
		{ "nrpn_16384", MidiMgr::Decode_RANGE, -1, -1 },
		{ "rpn_99999999999999", MidiMgr::Decode_RANGE, -1, -1 },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.txt);
		// Starts at 5 so that the -1 of a failed text is seen to be written.
		int ctrl = 5;
		int nbr = 5;
		EXPECT_EQ(c.ret, MidiMgr::decode_param_conf_key_content(c.txt, ctrl, nbr));
		EXPECT_EQ(c.ctrl, ctrl);
		EXPECT_EQ(c.nbr, nbr);
	}

	int param = -1;
	EXPECT_EQ(0, MidiMgr::decode_parma_conf_key_name("ID_12", param));
	EXPECT_EQ(12, param);
	EXPECT_EQ(MidiMgr::Decode_PREFIX, MidiMgr::decode_parma_conf_key_name("x_12", param));
	EXPECT_EQ(MidiMgr::Decode_NUMBER, MidiMgr::decode_parma_conf_key_name("id_x", param));
	// In a parameter name a number that is too large answers Decode_NUMBER, unlike in a controller
	// text, where it answers Decode_RANGE.
	EXPECT_EQ(MidiMgr::Decode_NUMBER, MidiMgr::decode_parma_conf_key_name("id_99999999999", param));
}

TEST_F(MidiMgrFixture, a_parameter_and_a_controller_each_keep_one_binding)
{
	EXPECT_EQ(0, _mgr.associate_param(3, cc_key(7)));
	// CC 7 moves to parameter 4, and parameter 3 loses its binding: the later call wins.
	EXPECT_EQ(0, _mgr.associate_param(4, cc_key(7)));
	EXPECT_EQ((std::map<long, int> { { cc_key(7), 4 } }), _mgr.get_param_mapping());
	EXPECT_FALSE(_mgr.is_autobinded(3));

	// The move works from the other side too. Parameter 4 goes to CC 8 and the entry of CC 7
	// disappears, so the map still holds one pair.
	EXPECT_EQ(0, _mgr.associate_param(4, 8, 0));
	EXPECT_EQ((std::map<long, int> { { cc_key(8), 4 } }), _mgr.get_param_mapping());
	int ctrl = 0;
	int nbr = 0;
	ASSERT_TRUE(_mgr.get_binded_cc(4, ctrl, nbr));
	EXPECT_EQ(8, ctrl);

	// Parameters beyond the fast reverse table behave the same.
	EXPECT_EQ(0, _mgr.associate_param(100000, nrpn(3)));
	EXPECT_EQ(0, _mgr.associate_param(100000, rpn(3)));
	int id = 0;
	ASSERT_TRUE(_mgr.get_binded_cc(100000, id));
	EXPECT_EQ(rpn(3), id);
	EXPECT_EQ(0, _mgr.dissociate_param(100000));
	EXPECT_FALSE(_mgr.is_autobinded(100000));

	// A raw id is checked, not repaired: CC 7 with a number in its lower bits is refused, though
	// encode_ctrl_id() would have dropped that number. Controller 128 is beyond the last one.
	// Neither call leaves a binding behind.
	EXPECT_EQ(MidiMgr::Err_INVALID_CTRL_ID, _mgr.associate_param(5, (7L << 16) + 3));
	EXPECT_EQ(MidiMgr::Err_INVALID_CTRL_ID, _mgr.associate_param(5, 128L << 16));
	EXPECT_FALSE(_mgr.is_autobinded(5));
}

// The ends of the controller ids and of the parameters the map looks up
// directly: each binding reads back, moves and goes whole.
TEST_F(MidiMgrFixture, bindings_at_the_ends_of_the_tables_read_back_and_move)
{
	// Each case moves between a plain controller and a 14-bit number, and 0 and 16383 are the ends
	// of those numbers. Parameters from 1216 on lie beyond the fixture's DSP part and can be bound
	// all the same.
	struct Case { int param; long ctrl_id; long moved_id; };
	const Case cases[] = {
		{ 0, cc_key(0), rpn(16383) },
		{ 1215, cc_key(127), nrpn(0) },
		{ 4095, rpn(16383), cc_key(127) },
		{ 4096, nrpn(16383), cc_key(0) },
		{ 16383, cc_key(100), rpn(0) },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.param);
		ASSERT_EQ(0, _mgr.associate_param(c.param, c.ctrl_id));
		int id = 0;
		ASSERT_TRUE(_mgr.get_binded_cc(c.param, id));
		EXPECT_EQ(c.ctrl_id, id);
		ASSERT_EQ(0, _mgr.associate_param(c.param, c.moved_id));
		ASSERT_TRUE(_mgr.get_binded_cc(c.param, id));
		EXPECT_EQ(c.moved_id, id);
		// Comparing the whole map shows that the old id is gone, which the reverse lookup by
		// parameter would not show.
		EXPECT_EQ((std::map<long, int> { { c.moved_id, c.param } }), _mgr.get_param_mapping());
		// Empties the map again, so each case starts without a binding.
		EXPECT_EQ(0, _mgr.dissociate_param(c.param));
		EXPECT_FALSE(_mgr.get_binded_cc(c.param, id));
		EXPECT_TRUE(_mgr.get_param_mapping().empty());
	}
}

TEST_F(MidiMgrFixture, default_mapping_and_value_scaling)
{
	// Binds NRPN n to parameter n for the 1216 parameters of the DSP part.
	_mgr.set_default_nrpn_mapping();
	int param = -1;
	float norm = 0.0f;
	_mgr.map_cc_2_param(nrpn(300), 16383, param, norm);
	EXPECT_EQ(300, param);
	EXPECT_EQ(1.0f, norm);
	_mgr.map_cc_2_param(nrpn(300), 0, param, norm);
	EXPECT_EQ(0.0f, norm);
	// The value is divided by 16383, so the top is exactly 1. The middle value 8192 gives 0.50003,
	// slightly above a half.
	_mgr.map_cc_2_param(nrpn(300), 8192, param, norm);
	EXPECT_NEAR(0.50003, norm, 1e-5);
	// 1216 is one past the last bound number. Both outputs are set to -1, so a caller can tell an
	// unbound controller from a value of 0.
	_mgr.map_cc_2_param(nrpn(1216), 8192, param, norm);
	EXPECT_EQ(-1, param);
	EXPECT_EQ(-1.0f, norm);
	EXPECT_EQ(1216u, _mgr.get_param_mapping().size());
}

TEST_F(MidiMgrFixture, parameter_values_go_out_on_their_controller)
{
	PacketOut out;
	_mgr.set_output_device(&out);
	typedef std::vector<std::vector<int>> Packets;

	_mgr.associate_param(1, cc_key(1));
	// Controllers 0 to 31 have a partner 32 higher for the low 7 bits, so CC 1 sends two packets.
	// 0.5 * 16383 = 8191.5 is rounded to 8192 = 64 * 128 + 0; cut off, it would give 63 and 127.
	EXPECT_EQ(0, _mgr.param_to_midi_out(0, 1, 0.5f));
	EXPECT_EQ((Packets { { 0xB0, 1, 64, 0 }, { 0xB0, 33, 0, 0 } }), out._packets);

	out._packets.clear();
	// CC 74 has no partner for the low bits, so one packet with 7 bits is all that goes out.
	_mgr.associate_param(2, cc_key(74));
	EXPECT_EQ(0, _mgr.param_to_midi_out(0, 2, 1.0f));
	EXPECT_EQ((Packets { { 0xB0, 74, 127, 0 } }), out._packets);

	// Out-of-range host values stay valid MIDI data.
	out._packets.clear();
	EXPECT_EQ(0, _mgr.param_to_midi_out(0, 2, 7.0f));
	// 7.0 is held at the top and sent as 127; a value that is not a number is sent as 0.
	EXPECT_EQ(0, _mgr.param_to_midi_out(0, 2, std::numeric_limits<float>::quiet_NaN()));
	EXPECT_EQ((Packets { { 0xB0, 74, 127, 0 }, { 0xB0, 74, 0, 0 } }), out._packets);

	out._packets.clear();
	_mgr.associate_param(3, nrpn(1300));
	// The number goes first, 1300 = 10 * 128 + 20 on controllers 99 and 98, then the value 8192 =
	// 64 * 128 + 0 on 6 and 38. The order matters, since the data controllers apply to the number
	// chosen last.
	EXPECT_EQ(0, _mgr.param_to_midi_out(0, 3, 8192.0f / 16383.0f));
	EXPECT_EQ((Packets { { 0xB0, 99, 10, 0 }, { 0xB0, 98, 20, 0 }, { 0xB0, 6, 64, 0 }, { 0xB0, 38, 0, 0 } }), out._packets);

	// An unbound parameter has its own code. A full output and a missing output share the other
	// one, so a caller can't tell these two apart.
	EXPECT_EQ(MidiMgr::Err_UNBOUND, _mgr.param_to_midi_out(0, 9, 0.5f));
	out._capacity = 0;
	EXPECT_EQ(MidiMgr::Err_SEND_FAILED, _mgr.param_to_midi_out(0, 1, 0.5f));
	_mgr.set_output_device(nullptr);
	EXPECT_EQ(MidiMgr::Err_SEND_FAILED, _mgr.param_to_midi_out(0, 2, 0.5f));
}

TEST_F(MidiMgrFixture, receiver_calls_reach_the_output_device_only)
{
	plx_test::MidiTrace out_trace(7);
	// With no output device a receiver call answers 0, unlike param_to_midi_out(), which reports a
	// failed send.
	EXPECT_EQ(0, _mgr.send_midi_chn_cmd(0, 11, 1, 2));
	class TraceOut : public MidiOutInterface, public plx_test::MidiTrace
	{
	public:
		// The device answers 7, so getting 7 from the manager shows that the device's answer is
		// passed back.
		TraceOut() : MidiTrace(7) {}
		int connect() override { return 0; }
		int disconnect() override { return 0; }
		void process_pre() override { _lines.push_back("pre"); }
		void process_post() override { _lines.push_back("post"); }
	} out;
	_mgr.set_output_device(&out);
	_mgr.set_time_stamp(12);
	EXPECT_EQ(7, _mgr.send_midi_chn_cmd(3, 11, 7, 100));
	EXPECT_EQ(7, _mgr.send_midi_note_on(0, 60, 60.0f, 0.0f, 1.0f, true));
	_mgr.process_pre();
	_mgr.process_post();
	EXPECT_EQ((std::vector<std::string> { "ts 12", "cmd 3 11 7 100", "on 0 60 60 0 1 1", "pre", "post" }), out._lines);
	// The client is connected as a receiver of its own, but what is sent to the manager goes to
	// the output device and not to it.
	EXPECT_TRUE(_client._lines.empty());
}

// Learning, as the MIDI input asks for every controller it gets.
class MidiMgrLearn : public MidiMgrFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(MidiMgrLearn, a_moved_controller_binds_to_the_candidate)
{
	// 0 binds once and then forgets the candidate parameter; 1 keeps the candidate, so the next
	// controller takes the binding over.
	const int mode = GetParam();
	_mgr.set_persistent_midi_settings("Plexivo");
	// The mode is read from the persistent settings, so these must be set up under a name before
	// it can be changed.
	ASSERT_EQ(0, _mgr.use_persistent_midi_settings().set_autobind_mode(PersistentMidiSettings::AutobindMode(mode)));

	int param = -1;
	float norm = 0.0f;
	long id = 0;
	// There is no latest binding to report until a controller has been learned.
	EXPECT_FALSE(_mgr.get_latest_autobind_info(param, id));
	_mgr.set_autobind_param(12);
	_mgr.autobind_cc_2_param(cc_key(7), 16383, param, norm);
	EXPECT_EQ(12, param);   // applied at once through the new binding
	EXPECT_EQ(1.0f, norm);
	ASSERT_TRUE(_mgr.get_latest_autobind_info(param, id));
	EXPECT_EQ(12, param);
	EXPECT_EQ(cc_key(7), id);

	_mgr.autobind_cc_2_param(cc_key(8), 0, param, norm);
	if (mode == 0)
	{
		EXPECT_EQ(-1, _mgr.get_autobind_param());
		EXPECT_EQ(-1, param);   // CC 8 drives nothing; CC 7 keeps parameter 12
		EXPECT_EQ(12, _mgr.get_param_mapping().at(cc_key(7)));
	}
	else
	{
		EXPECT_EQ(12, _mgr.get_autobind_param());
		EXPECT_EQ(12, param);   // the binding moved to CC 8
		EXPECT_EQ((std::map<long, int> { { cc_key(8), 12 } }), _mgr.get_param_mapping());
	}
	// Clears just the report of the latest binding; the map was checked before this and is not the
	// subject here.
	_mgr.clear_latest_autobind_info();
	EXPECT_FALSE(_mgr.get_latest_autobind_info(param, id));
}

INSTANTIATE_TEST_SUITE_P(Modes, MidiMgrLearn, ::testing::Values(0, 1));

TEST_F(MidiMgrFixture, settings_round_trip_with_comments)
{
	// Bound in the order 3, 1, 2000 to show that the saved keys are sorted. Parameter 2000 is
	// beyond the 1216 of the DSP part, so it has no name to write as a comment.
	_mgr.associate_param(3, cc_key(7));
	_mgr.associate_param(1, nrpn(40));
	_mgr.associate_param(2000, rpn(5));

	basic::ConfKeyMulti root("Default");
	ASSERT_EQ(0, _mgr.save_settings(root));
	// Casting to a reference throws when the key is of another kind, so a wrong tree ends the test
	// here.
	auto const& midi = dynamic_cast<basic::ConfKeyMulti const&>(root.use_key("midi"));
	auto const& map = dynamic_cast<basic::ConfKeyMulti const&>(midi.use_key("control_map"));
	EXPECT_EQ("Bind param with cc_, rpn_ or nrpn_ as prefix + CC/(N)RPN #.", map.get_comment());
	ASSERT_EQ(3, map.get_nbr_keys());
	struct Entry { const char* name; const char* value; const char* comment; };
	const Entry entries[] = {   // sorted by parameter; hidden ones have no comment
		{ "id_1", "nrpn_40", "P1" },
		{ "id_3", "cc_7", "P3" },
		{ "id_2000", "rpn_5", "" },
	};
	for (long i = 0; i < 3; ++i)
	{
		EXPECT_EQ(entries[i].name, map[i].get_name());
		EXPECT_EQ(entries[i].value, map.get_key_str(entries[i].name));
		EXPECT_EQ(entries[i].comment, map[i].get_comment());
	}
	EXPECT_EQ("none", midi.get_key_str("port_in/name"));
	EXPECT_EQ("none", midi.get_key_str("port_out/name"));

	// Through a settings file and back into a fresh manager.
	plx_test::TempDir dir;
	basic::SettingMgrInterface file_mgr;
	ASSERT_EQ(0, file_mgr.register_client(_mgr));
	ASSERT_EQ(0, file_mgr.save_settings(dir.file("midi.cfg.txt")));
	std::string txt;
	ASSERT_EQ(0, basic::SettingMgrInterface::load_file(txt, dir.file("midi.cfg.txt")));
	EXPECT_NE(std::string::npos, txt.find("// Bind param with cc_, rpn_ or nrpn_ as prefix + CC/(N)RPN #."));
	// The second manager has its own map and device selector, so its bindings can have come from
	// the file alone.
	MidiMgr other;
	plx_test::PluginCmdRecorder cmd;
	MidiDevSelDispatcher sel;
	other.connect_obj(_client, _dsp, sel, cmd);
	basic::SettingMgrInterface other_file_mgr;
	ASSERT_EQ(0, other_file_mgr.register_client(other));
	ASSERT_EQ(0, other_file_mgr.load_settings(dir.file("midi.cfg.txt")));
	EXPECT_EQ(_mgr.get_param_mapping(), other.get_param_mapping());
}

TEST_F(MidiMgrFixture, loading_skips_keys_it_cannot_use_and_keeps_other_bindings)
{
	// Bound before loading and not named in the settings. It must still be there afterwards, as
	// loading adds to the map and does not clear it.
	_mgr.associate_param(5, cc_key(20));
	basic::ConfKeyMulti root("Default");
	basic::ConfKeyMulti midi("midi");
	basic::ConfKeyMulti map("control_map");
	const std::pair<const char*, const char*> keys[] = {
		{ "ID_12", "NRPN_40" },     // any letter case
		{ "id_x", "cc_1" },
		{ "id_3", "foo_3" },
		{ "id_4", "cc_128" },       // no such controller
		{ "id_6", "nrpn_16384" },
		{ "id_7", "rpn_20000" },
		{ "id_8", "cc_99999999999" },
		{ "id_9", "cc_21" },
	};
	for (auto const& [name, value] : keys)
	{
		map.push_back(basic::ConfKeyData(name, value));
	}
	// A group of keys where a single value is expected is skipped as well.
	map.push_back(basic::ConfKeyMulti("id_10"));
	midi.push_back(map);
	root.push_back(midi);
	// Entries that can't be used do not make the load fail. Two of the nine single keys are
	// usable, NRPN 40 for parameter 12 and CC 21 for 9, which gives three bindings with the
	// earlier one.
	ASSERT_EQ(0, _mgr.load_settings(root));
	EXPECT_EQ((std::map<long, int> { { cc_key(20), 5 }, { cc_key(21), 9 }, { nrpn(40), 12 } }), _mgr.get_param_mapping());

	// No "midi" key: nothing changes.
	ASSERT_EQ(0, _mgr.load_settings(basic::ConfKeyMulti("Default")));
	EXPECT_EQ(3u, _mgr.get_param_mapping().size());
}

TEST(PersistentMidiSettings, keys_are_read_written_and_repaired)
{
	// The base path is shared by all settings objects, so it must be set before any of them reads
	// its node.
	PersistentMidiSettings::set_base_path("PlxTestMidi");
	{
		sys::PersistentKeyList node("PlxTestMidi/Synth", false);
		// The NRPN mode lies in the node of the synth, the autobind mode in the base node above
		// it. The first gets a text that is no mode, which falls back to the standard one; the
		// second gets a valid "0".
		ASSERT_EQ(0, node.set_key("NRPN Compatibility", "maybe"));
		sys::PersistentKeyList root("PlxTestMidi", false);
		ASSERT_EQ(0, root.set_key("Autobind Mode", "0"));
	}
	PersistentMidiSettings settings;
	EXPECT_FALSE(settings.init_check());
	settings.init("Synth");
	EXPECT_TRUE(settings.init_check());
	EXPECT_EQ(PersistentMidiSettings::NrpnCompatibility_STANDARD, settings.get_nrpn_compatibility());
	EXPECT_EQ(PersistentMidiSettings::AutobindMode_ONCE, settings.get_autobind_mode());

	std::string value;
	sys::PersistentKeyList node("PlxTestMidi/Synth", false);
	ASSERT_EQ(0, node.get_key("NRPN Compatibility", value));
	EXPECT_EQ("1", value);   // the other text was rewritten with the mode

	ASSERT_EQ(0, settings.set_nrpn_compatibility(PersistentMidiSettings::NrpnCompatibility_SWAPPED));
	// A second object reads the store anew, which proves that the mode was written and not just
	// kept in memory.
	PersistentMidiSettings again;
	again.init("Synth");
	EXPECT_EQ(PersistentMidiSettings::NrpnCompatibility_SWAPPED, again.get_nrpn_compatibility());

	// A node path the store refuses leaves the modes as they were.
	PersistentMidiSettings::set_base_path("../out");
	PersistentMidiSettings bad;
	bad.init("Synth");
	EXPECT_EQ(PersistentMidiSettings::NrpnCompatibility_STANDARD, bad.get_nrpn_compatibility());
	// When the mode can't be stored the call answers -1 and the object keeps its old mode, so
	// memory and store do not drift apart.
	EXPECT_EQ(-1, bad.set_autobind_mode(PersistentMidiSettings::AutobindMode_ONCE));
	EXPECT_EQ(PersistentMidiSettings::AutobindMode_KEEP, bad.get_autobind_mode());
	// The path belongs to the class and outlives this test, so it must not stay on the refused
	// one.
	PersistentMidiSettings::set_base_path("Brantel");
}

// The MIDI thread learns and looks up while the main thread loads and
// removes bindings: no race, and every answer is a binding that existed.
TEST_F(MidiMgrFixture, map_is_shared_between_main_and_midi_threads)
{
	std::atomic<bool> stop { false };
	_mgr.set_autobind_param(7);
	std::thread midi([this, &stop] {
		// The generator lives in this thread and is used by no other, so it needs no lock. Its
		// fixed seed gives the same controllers in each run.
		std::minstd_rand rnd(1);
		while (! stop.load())
		{
			int param = 0;
			float norm = 0.0f;
			_mgr.autobind_cc_2_param(cc_key(int(rnd() % 20)), 100, param, norm);
			// The main thread uses parameters 0 to 39, so a lookup may find one of these or, when
			// the binding has just gone, -1.
			EXPECT_TRUE(param == -1 || (param >= 0 && param < 40));
		}
	});
	for (int round = 0; round < 2000; ++round)
	{
		// Binding, removing and changing the candidate overlap with the learning thread on the
		// same 20 controllers and 40 parameters, so the two meet often. The removed parameter may
		// have no binding at that moment.
		_mgr.associate_param(round % 40, cc_key(round % 20));
		_mgr.dissociate_param((round + 7) % 40);
		_mgr.set_autobind_param(round % 40);
		int param = 0;
		long id = 0;
		// The answer depends on timing and is not checked; the call is here to read the report
		// while the other thread writes it.
		_mgr.get_latest_autobind_info(param, id);
	}
	stop.store(true);
	// After the join nothing changes the map, so the copy taken next is the final state.
	midi.join();
	const auto map = _mgr.get_param_mapping();
	for (auto const& [id, param] : map)
	{
		// The map's keys already make controllers unique; this counts the other side, one
		// controller per parameter.
		EXPECT_EQ(1, std::count_if(map.begin(), map.end(), [p = param] (auto const& e) { return e.second == p; })) << id;
	}
}

// Seeded mutations of a saved "midi" section: loading never fails unsafely,
// and the map keeps one controller per parameter and valid ids only.
TEST_F(MidiMgrFixture, mutated_settings_texts_load_safely)
{
	// One binding of each kind, so that the edits hit the texts of plain controllers, NRPN and RPN
	// numbers.
	_mgr.associate_param(3, cc_key(7));
	_mgr.associate_param(1, nrpn(40));
	_mgr.associate_param(2000, rpn(5));
	basic::ConfKeyMulti root("Default");
	ASSERT_EQ(0, _mgr.save_settings(root));
	std::string valid;
	ASSERT_EQ(0, root.write_to_string(valid));

	// Made of letters, digits and signs like those in the saved text, so that many edits still
	// give something the reader accepts. The draw uses the size minus 1 to leave out the closing
	// zero.
	const char alphabet[] = "idcnrp_0123456789{}=\"/ \n";
	// The seed is fixed and the standard defines this generator's output, so a failing round comes
	// back in the next run.
	std::mt19937 rnd(22);
	for (int round = 0; round < 500; ++round)
	{
		std::string txt = valid;
		const int nbr_edits = 1 + int(rnd() % 6);
		for (int e = 0; e < nbr_edits; ++e)
		{
			// The remainder needs a text that is not empty. One round makes at most 6 edits of at
			// most 4 erased characters, 24 in all, less than the saved section holds.
			const size_t pos = rnd() % txt.size();
			switch (rnd() % 3)
			{
			case 0: txt[pos] = alphabet[rnd() % (sizeof(alphabet) - 1)]; break;
			// Near the end there may be fewer characters than asked for; erase() then stops at the
			// end of the text.
			case 1: txt.erase(pos, 1 + rnd() % 4); break;
			default: txt.insert(pos, 1, alphabet[rnd() % (sizeof(alphabet) - 1)]); break;
			}
		}
		std::unique_ptr<basic::ConfKeyInterface> key_uptr;
		try
		{
			// The factory gives back a plain pointer, which the unique_ptr takes over so that each
			// way out of the round frees the key.
			key_uptr.reset(basic::ConfKeyFactory::get_instance().create_key(txt));
		}
		catch (std::exception const&)
		{
			// A text the reader refuses never becomes settings, so the round ends; the test is
			// about loading what was read.
			continue;
		}
		// The cast gives null for a missing key as well as for one of another kind, so one check
		// covers both.
		auto const* multi_ptr = dynamic_cast<basic::ConfKeyMulti const*>(key_uptr.get());
		if (basic::ConfKeyFactory::get_instance().get_last_error() != 0 || multi_ptr == nullptr)
		{
			continue;
		}
		// A new manager for each round, so the bindings checked below come from this text alone.
		MidiMgr mgr;
		plx_test::PluginCmdRecorder cmd;
		MidiDevSelDispatcher sel;
		mgr.connect_obj(_client, _dsp, sel, cmd);
		// Whatever the edited keys hold, loading answers 0: keys that can't be used are left out.
		EXPECT_EQ(0, mgr.load_settings(*multi_ptr));
		const auto map = mgr.get_param_mapping();
		std::set<int> params;
		for (auto const& [id, param] : map)
		{
			EXPECT_TRUE(MidiCtrlMap::is_valid_id(id));
			// insert() answers false for a parameter that was seen before, which would mean two
			// controllers for one parameter.
			EXPECT_TRUE(params.insert(param).second);
		}
	}
}
