#include "fuzz/Targets.h"

#include "mppi/midi/MidiDevSelDispatcher.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/vst2linux/Vst2MidiDevSelComp.h"
#include "mppi/vst2linux/VstEvents.h"

#include "lib/mppi/support/MidiTrace.h"
#include "lib/mppi/support/NamedParamDsp.h"
#include "lib/mppi/support/PluginCmdRecorder.h"

using namespace mppi;

namespace plx_fuzz
{

namespace
{

constexpr size_t EVENT_BYTES = 6;

intptr_t ignore_host(vst2::AEffect*, int32_t, int32_t, intptr_t, void*, float)
{
	return 0;
}

// The adapter's MIDI objects, wired and started as the adapter does it, over
// a DSP part of 10 parameters, with controller 2 learning.
struct Wired
{
	Wired()
	{
		_mgr.connect_obj(_client, _dsp, _sel, _cmd);
		_sel.register_dev_list(_comp);
		_comp.attach_devices();
		_comp.set_host_callback(&ignore_host, nullptr);
		_mgr.init();
		_sel.init();
		_sel.select_default_dev(true, false);
		_sel.select_dev_out(0);
		_mgr.set_autobind_param(2);
	}
	~Wired()
	{
		_sel.restore();
		_mgr.restore();
	}

	plx_test::NamedParamDsp _dsp { 10 };
	plx_test::MidiTrace _client;
	plx_test::PluginCmdRecorder _cmd;
	MidiMgr _mgr;
	MidiDevSelDispatcher _sel;
	Vst2MidiDevSelComp _comp;
};

// Any bytes as host MIDI events of 6 bytes (3 data bytes, detune, 16-bit
// delta): the input takes each, and parameter writes it makes are
// normalised and at the MIDI priority.
void run(uint8_t const* data_ptr, size_t len)
{
	Wired w;
	Vst2MidiIn& in = w._comp.use_vst_in();
	for (size_t pos = 0; pos + EVENT_BYTES <= len; pos += EVENT_BYTES)
	{
		uint8_t const* b = data_ptr + pos;
		vst2::VstMidiEvent ev {};
		ev.type = vst2::EventType_MIDI;
		ev.byteSize = 32;
		ev.deltaFrames = int(int16_t(b[4] | (b[5] << 8)));
		ev.midiData[0] = char(b[0]);
		ev.midiData[1] = char(b[1]);
		ev.midiData[2] = char(b[2]);
		ev.detune = char(b[3]);
		in.process_midi_event(ev);
		if ((pos / EVENT_BYTES) % 64 == 63)
		{
			w._client.take();
			w._mgr.process_pre();
		}
	}
	w._mgr.process_pre();
	for (auto const& wr : w._cmd._write_list)
	{
		require(wr.value >= 0.0f && wr.value <= 1.0f, "vst2 midi: normalised parameter values");
		require(wr.priority == Vst2MidiIn::MIDI_PRIORITY, "vst2 midi: writes at the MIDI priority");
	}
}

// Notes, controllers (a learnt one, an RPN bend range, the sustain pedal),
// a bend, a program change, aftertouch and system messages.
std::vector<Bytes> make_seeds()
{
	const Bytes events = {
		0x90, 60, 100, 0, 0, 0,
		0x91, 64, 80, 10, 5, 0,
		0xB0, 2, 64, 0, 8, 0,
		0xB0, 101, 0, 0, 8, 0,
		0xB0, 100, 0, 0, 8, 0,
		0xB0, 6, 12, 0, 8, 0,
		0xB0, 64, 127, 0, 9, 0,
		0xE0, 0, 96, 0, 10, 0,
		0xC1, 5, 0, 0, 11, 0,
		0xA0, 60, 30, 0, 12, 0,
		0xD0, 40, 0, 0, 12, 0,
		0x80, 60, 0, 0, 20, 0,
		0x81, 64, 64, 0, 21, 0,
		0xF8, 0, 0, 0, 30, 0,
		0xF0, 0x7E, 0x7F, 0, 30, 0,
	};
	return { events };
}

}  // namespace

Target const vst2_midi_event { "vst2_midi_event", &run, &make_seeds };

}  // namespace plx_fuzz
