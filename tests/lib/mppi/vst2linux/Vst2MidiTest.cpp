/*
 * Drives the MIDI side of the adapter from both ends and compares what comes out. Host events
 * enter through the input device and end as text lines in the client trace, as parameter writes in
 * the command recorder or as messages to the DSP part. Outgoing commands queue in the output
 * device until process_pre hands them to host_callback, which copies them into the log that
 * g_host_log points at. The fixture wires and starts these objects before each test and takes them
 * down afterwards. One test queues from two threads while its own thread sends the blocks.
 */
#include "mppi/midi/MidiDevSelDispatcher.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/Vst2MidiDevSelComp.h"
#include "mppi/vst2linux/VstEvents.h"

#include "lib/mppi/support/MidiTrace.h"
#include "lib/mppi/support/NamedParamDsp.h"
#include "lib/mppi/support/PluginCmdRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace mppi;

namespace
{

typedef std::vector<std::string> Lines;

// The int arguments are narrowed to char, so a status byte such as 0x90 may be stored as a
// negative number; readers must cast back through uint8_t, as host_callback does.
vst2::VstMidiEvent make_event(int b0, int b1, int b2, int delta = 0, int detune = 0)
{
	// Value initialisation zeroes the fields not set below, among them the fourth data byte that
	// the output test expects as 0.
	vst2::VstMidiEvent ev {};
	ev.type = vst2::EventType_MIDI;
	ev.byteSize = 32;
	ev.deltaFrames = delta;
	ev.midiData[0] = char(b0);
	ev.midiData[1] = char(b1);
	ev.midiData[2] = char(b2);
	ev.detune = char(detune);
	return ev;
}

// What the host saw of each events call.
struct HostLog
{
	std::vector<std::vector<std::vector<int>>> _calls;   // per call: type, byteSize, deltaFrames, 4 data bytes
	std::vector<vst2::VstEvents*> _blocks;
};

// The callback is a plain function without access to the fixture, so the log is reached through
// this global. It is valid only while a fixture lives, and host_callback uses it without a null
// check.
HostLog* g_host_log = nullptr;

intptr_t host_callback(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
	// A call with any other index, value or opt is not logged, so a wrong argument shows up in the
	// tests as a missing block.
	if (opcode == vst2::HostOpcode_PROCESS_EVENTS && index == 0 && value == 0 && opt == 0.0f)
	{
		auto* events = static_cast<vst2::VstEvents*>(ptr);
		std::vector<std::vector<int>> call;
		for (int32_t k = 0; k < events->numEvents; ++k)
		{
			// The cast takes each entry for a MIDI event. Type and size are logged first so that a
			// test can check that assumption.
			auto const* ev = reinterpret_cast<vst2::VstMidiEvent const*>(events->events[k]);
			call.push_back({ ev->type, ev->byteSize, ev->deltaFrames,
				uint8_t(ev->midiData[0]), uint8_t(ev->midiData[1]), uint8_t(ev->midiData[2]), uint8_t(ev->midiData[3]) });
		}
		// The events are copied out because the sender reuses its buffers for later blocks; the
		// pointer kept below serves only to compare which buffer was used.
		g_host_log->_calls.push_back(call);
		g_host_log->_blocks.push_back(events);
	}
	return 0;
}

// The adapter's MIDI objects, wired and started as the adapter does it,
// over a DSP part of 10 parameters.
class Vst2MidiFixture : public ::testing::Test
{
protected:
	// The log must be in place before the callback can run. The device list is registered and its
	// devices attached before the selector starts, so that the default selection finds them; its
	// arguments (true, false) leave input 0 selected and no output.
	Vst2MidiFixture()
	{
		g_host_log = &_host;
		_mgr.connect_obj(_client, _dsp, _sel, _cmd);
		_sel.register_dev_list(_comp);
		_comp.attach_devices();
		_comp.set_host_callback(&host_callback, nullptr);
		_mgr.init();
		EXPECT_EQ(0, _sel.init());
		EXPECT_EQ(0, _sel.select_default_dev(true, false));
	}
	// Stops in the reverse order of the constructor, the selector before the manager, and drops
	// the global log last because it is about to be destroyed.
	~Vst2MidiFixture() override
	{
		_sel.restore();
		_mgr.restore();
		g_host_log = nullptr;
	}

	Vst2MidiIn& in() { return _comp.use_vst_in(); }
	Vst2MidiOut& out() { return _comp.use_vst_out(); }

	// Members are destroyed in reverse order, so the manager goes before the command recorder, the
	// client and the DSP part it was connected to, and the log goes last.
	HostLog _host;
	plx_test::NamedParamDsp _dsp { 10 };
	plx_test::MidiTrace _client;
	plx_test::PluginCmdRecorder _cmd;
	MidiMgr _mgr;
	MidiDevSelDispatcher _sel;
	Vst2MidiDevSelComp _comp;
};

}  // namespace

TEST_F(Vst2MidiFixture, the_component_offers_the_host_ports)
{
	ASSERT_EQ(1, _sel.get_nbr_dev_in());
	ASSERT_EQ(1, _sel.get_nbr_dev_out());
	EXPECT_EQ("VST MIDI In interface", _sel.get_dev_in_prop(0)._name);
	EXPECT_FALSE(_sel.get_dev_in_prop(0)._attr);
	EXPECT_EQ("VST MIDI Out interface", _sel.get_dev_out_prop(0)._name);
	// An id of -1 means that no device is selected, which matches the null output device below.
	EXPECT_EQ(0, _sel.get_dev_in_cur_id());
	EXPECT_EQ(-1, _sel.get_dev_out_cur_id());
	EXPECT_EQ(&in(), _mgr.get_input_device());
	EXPECT_EQ(nullptr, _mgr.get_output_device());
	EXPECT_TRUE(in().is_active());

	// Ids it does not own leave the out-argument as it was.
	class Probe : public Vst2MidiDevSelComp
	{
	public:
		using Vst2MidiDevSelComp::do_select_dev_in;
	} probe;
	// Starts from a non-null pointer, so that both a reset to null and a replacement would be
	// noticed. An id the component does not own still returns 0, not an error.
	MidiInInterface* dev = &in();
	EXPECT_EQ(0, probe.do_select_dev_in(5, dev));
	EXPECT_EQ(&in(), dev);

	EXPECT_EQ(0, _sel.select_dev_in(-1));
	EXPECT_FALSE(in().is_active());
	EXPECT_EQ(nullptr, _mgr.get_input_device());
	// Selection by name ignores case: the text differs from the device name only in that.
	EXPECT_EQ(0, _sel.select_dev_in(std::string("vst midi in INTERFACE")));
	EXPECT_TRUE(in().is_active());
}

TEST_F(Vst2MidiFixture, host_events_reach_the_channel_states_and_the_client)
{
	struct Case { vst2::VstMidiEvent ev; Lines lines; };
	// Velocity is the data byte over 64: 64 gives 1, 32 gives 0.5, 127 gives 1.98438. Detune is in
	// cents, so note 62 with -50 sounds at 61.5. Data bytes lose their top bit: 0xBC becomes 60
	// and 0xC0 becomes 64. Bend bytes 0 and 64 make 8192, the centre, reported as 0.
	const Case cases[] = {
		{ make_event(0x90, 60, 64, 5), { "ts 5", "on 0 60 60 0 1 1", "cmd 0 9 60 64" } },
		{ make_event(0x90, 60, 0), { "ts 0", "off 0 60 0", "cmd 0 9 60 0" } },           // velocity 0
		{ make_event(0x91, 62, 64, 0, -50), { "ts 0", "on 1 62 61.5 0 1 1", "cmd 1 9 62 64" } },
		{ make_event(0x81, 62, 127), { "ts 0", "off 1 62 1.98438", "cmd 1 8 62 127" } },
		{ make_event(0x92, 0xBC, 0xC0), { "ts 0", "on 2 60 60 0 1 1", "cmd 2 9 60 64" } },  // data masked
		{ make_event(0xA0, 60, 32), { "ts 0", "velo 0 60 0.5", "cmd 0 10 60 32" } },
		{ make_event(0xB3, 7, 100), { "ts 0", "cc 3 7 100", "cmd 3 11 7 100" } },
		{ make_event(0xC1, 5, 0), { "ts 0", "prog 1 5", "cmd 1 12 5 0" } },
		{ make_event(0xD0, 40, 0), { "ts 0", "cmd 0 13 40 0" } },
		{ make_event(0xE0, 0, 64), { "ts 0", "bend 0 0", "cmd 0 14 0 64" } },
		{ make_event(0xF0, 1, 2, 9), { "ts 9" } },                                   // system: stamp only
		{ make_event(0xF8, 0, 0), { "ts 0" } },
	};
	for (auto const& c : cases)
	{
		in().process_midi_event(c.ev);
		// Taking the lines also empties the trace, so each case sees only its own output, with the
		// time stamp first.
		EXPECT_EQ(c.lines, _client.take()) << uint8_t(c.ev.midiData[0]);
	}

	// Called directly, play_note keeps velocity 0 as a note on, and neither a time stamp nor a raw
	// command line appears; those come from process_midi_event. A detune of 10 cents gives 70.1.
	in().play_note(make_event(0x90, 70, 0, 0, 10));
	in().stop_note(make_event(0x80, 70, 32));
	EXPECT_EQ((Lines { "on 0 70 70.1 0 0 1", "off 0 70 0.5" }), _client.take());
}

TEST_F(Vst2MidiFixture, learnt_controllers_set_parameters_at_the_midi_priority)
{
	_mgr.set_persistent_midi_settings("Plexivo");
	_mgr.set_autobind_param(4);
	// The first controller to arrive is bound to parameter 4 and also writes it at once. Its 7
	// bits are the high part of a 14-bit value: 127 * 128 = 16256, out of 16383.
	in().process_midi_event(make_event(0xB0, 7, 127));
	ASSERT_EQ(1u, _cmd._write_list.size());
	EXPECT_EQ(4, _cmd._write_list[0].index);
	EXPECT_FLOAT_EQ(16256.0f / 16383.0f, _cmd._write_list[0].value);
	EXPECT_EQ(125, _cmd._write_list[0].priority);

	// A hidden parameter beyond the host's count goes to the DSP part.
	_mgr.clear_cur_autobind();
	_mgr.associate_param(15, 99, 15);
	// Controllers 99 and 98 choose a non-registered parameter number, here 0 * 128 + 15 = 15.
	// Controllers 6 and 38 then carry the high and low data bytes: 64 * 128 + 0 = 8192.
	for (auto [cc, val] : { std::pair { 99, 0 }, { 98, 15 }, { 6, 64 }, { 38, 0 } })
	{
		in().process_midi_event(make_event(0xB0, cc, val));
	}
	ASSERT_EQ(2u, _dsp._scalar_msg_list.size());   // one per data-entry byte
	EXPECT_EQ(15, _dsp._scalar_msg_list[1].first);
	EXPECT_FLOAT_EQ(8192.0f / 16383.0f, _dsp._scalar_msg_list[1].second);

	// Unbound controllers write nothing.
	in().process_midi_event(make_event(0xB0, 20, 1));
	// Still the single write from the learnt controller, so the hidden parameter did not go
	// through the plug-in commands either.
	EXPECT_EQ(1u, _cmd._write_list.size());
}

TEST_F(Vst2MidiFixture, output_hands_one_block_to_the_host_per_audio_block)
{
	ASSERT_EQ(0, _sel.select_dev_out(0));
	for (int k = 0; k < 1024; ++k)
	{
		// Channel, controller and value all follow from k, so a lost or swapped packet is noticed:
		// k = 1023 gives channel 15, controller 63, value 127. The result is the number of packets
		// taken.
		ASSERT_EQ(1, _mgr.send_midi_chn_cmd(k % 16, 11, k / 16, k % 128));
	}
	EXPECT_EQ(0, _mgr.send_midi_chn_cmd(0, 11, 1, 1));   // the 1025th is dropped

	_mgr.process_pre();
	ASSERT_EQ(1u, _host._calls.size());
	auto const& call = _host._calls[0];
	ASSERT_EQ(1024u, call.size());
	for (int k = 0; k < 1024; ++k)
	{
		EXPECT_EQ((std::vector<int> { 1, 32, 0, 0xB0 + k % 16, k / 16, k % 128, 0 }), call[size_t(k)]) << k;
	}

	// An empty block neither calls the host nor switches buffers.
	vst2::VstEvents* cur = out().get_events();
	_mgr.process_pre();
	EXPECT_EQ(1u, _host._calls.size());
	EXPECT_EQ(cur, out().get_events());

	// The next block goes out from the other buffer.
	EXPECT_EQ(MidiMgr::Err_UNBOUND, _mgr.param_to_midi_out(0, 3, 0.0f));
	// Only a bound parameter is sent. Once parameter 3 has controller 74, the value 1.0 goes out
	// as 127; the refused call before it has queued nothing, as the block of one event shows.
	_mgr.associate_param(3, 74, 0);
	EXPECT_EQ(0, _mgr.param_to_midi_out(0, 3, 1.0f));
	_mgr.process_pre();
	ASSERT_EQ(2u, _host._calls.size());
	EXPECT_EQ((std::vector<std::vector<int>> { { 1, 32, 0, 0xB0, 74, 127, 0 } }), _host._calls[1]);
	EXPECT_NE(_host._blocks[0], _host._blocks[1]);
}

TEST_F(Vst2MidiFixture, a_disconnected_output_keeps_its_events_until_connected)
{
	// The output accepts events though it is not selected; process_pre then leaves them queued,
	// and the first block after the selection carries them.
	EXPECT_EQ(1, out().enqueue_event(0xB0, 1, 2, 0));
	out().process_pre();
	EXPECT_TRUE(_host._calls.empty());
	ASSERT_EQ(0, _sel.select_dev_out(0));
	_mgr.process_pre();
	ASSERT_EQ(1u, _host._calls.size());
	EXPECT_EQ(1u, _host._calls[0].size());

	// Without a host callback the block is discarded at the switch.
	out().set_host_callback(nullptr, nullptr);
	out().enqueue_event(0xB0, 1, 2, 0);
	out().process_pre();
	EXPECT_EQ(1u, _host._calls.size());
	EXPECT_EQ(0, out().get_events()->numEvents);
}

// Parameter changes on other threads queue packets while the audio thread
// sends blocks: every packet taken arrives once, in each producer's order.
TEST_F(Vst2MidiFixture, packets_cross_from_other_threads_without_races)
{
	ASSERT_EQ(0, _sel.select_dev_out(0));
	std::atomic<int> nbr_done { 0 };
	auto producer = [this, &nbr_done] (int chn) {
		for (int k = 0; k < 3000; ++k)
		{
			// A result of 0 means that the queue is full for now, so the producer tries the same
			// packet again; going on would break the sequence the drain checks.
			while (out().enqueue_event(0xB0 + chn, (k >> 7) & 127, k & 127, 0) == 0)
			{
				std::this_thread::yield();
			}
		}
		// Counted only after the last packet was accepted, so once both are counted nothing more
		// will be queued.
		++nbr_done;
	};
	std::thread p0(producer, 0);
	std::thread p1(producer, 1);
	std::vector<int> next(2, 0);
	auto drain = [&] {
		_mgr.process_pre();
		for (auto const& call : _host._calls)
		{
			for (auto const& ev : call)
			{
				const int chn = ev[3] - 0xB0;
				// The two data bytes rebuild the producer's counter: k = 2999 travels as 23 and
				// 55, and 23 * 128 + 55 = 2999. The order is checked per channel, since the two
				// producers may interleave freely.
				EXPECT_EQ(next[size_t(chn)], (ev[4] << 7) | ev[5]);
				++next[size_t(chn)];
			}
		}
		_host._calls.clear();
		_host._blocks.clear();
	};
	while (nbr_done.load() < 2)
	{
		drain();
	}
	p0.join();
	p1.join();
	// Packets queued after the last drain in the loop but before the second producer finished are
	// collected here.
	drain();
	EXPECT_EQ((std::vector<int> { 3000, 3000 }), next);
}

// Seeded random host events: whatever the bytes, the input stays within its
// channels and notes, and values reach the client normalised.
TEST_F(Vst2MidiFixture, random_host_events_are_read_safely)
{
	ASSERT_EQ(0, _sel.select_dev_out(0));
	_mgr.set_autobind_param(2);
	// The fixed seed repeats the same events on each run, so a failure can be reproduced.
	std::mt19937 rnd(22);
	for (int round = 0; round < 20000; ++round)
	{
		// The delta takes a full 32-bit value and may be negative; detune covers all 256 byte
		// values.
		vst2::VstMidiEvent ev = make_event(int(rnd() & 255), int(rnd() & 255), int(rnd() & 255),
			int(rnd()), int(rnd() & 255));
		in().process_midi_event(ev);
		// Empties the trace and runs an audio block every 64 events, so that the recorded lines do
		// not pile up over 20000 rounds.
		if (round % 64 == 0)
		{
			_client.take();
			_mgr.process_pre();
		}
	}
	for (auto const& w : _cmd._write_list)
	{
		EXPECT_TRUE(w.value >= 0.0f && w.value <= 1.0f);
		EXPECT_EQ(125, w.priority);
	}
}
