#include "fuzz/Targets.h"
#include "fuzz/mppi/BankSeeds.h"

#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/VstEvents.h"

#include "lib/mppi/support/MidiTrace.h"
#include "lib/mppi/vst2linux/Vst2TestPlugin.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace mppi::vst2;

namespace plx_fuzz
{

namespace
{

constexpr size_t ENTRY_BYTES = 8;
constexpr size_t MAX_ENTRIES = 256;

enum Kind
{
	Kind_NULL = 0,
	Kind_MIDI,
	Kind_SYSEX,
	Kind_OTHER,
	Kind_NBR_ELT
};

// One record of any kind, with room for the largest one the list may claim.
struct Record
{
	union
	{
		VstEvent _event;
		VstMidiEvent _midi;
		VstMidiSysexEvent _sysex;
	};
	char _dump[4];
};

// The adapter over a small DSP part, with a trace of what reaches its MIDI
// input, as a host has it while it plays.
class Opened
{
public:
	Opened()
	{
		_dsp_ptr = new plx_test::TestDsp(_count);
		_dsp_ptr->add_param("P", 0, 10);
		_plugin_ptr = new plx_test::TestPlugin(&plx_test::RecordingHost::callback, _dsp_ptr, nullptr, make_bank(2, 1, "Prog"), &_trace);
		_effect_ptr = _plugin_ptr->getAeffect();
		_effect_ptr->user = &_host;
		_plugin_ptr->init();
		_plugin_ptr->set_default_state();
	}
	~Opened() { call(EffOpcode_CLOSE); }
	Opened(Opened const&) = delete;
	Opened& operator=(Opened const&) = delete;

	intptr_t call(int32_t opcode, void* ptr = nullptr)
	{
		return _effect_ptr->dispatcher(_effect_ptr, opcode, 0, 0, ptr, 0);
	}

	plx_test::MidiTrace _trace;

private:
	plx_test::PartCount _count;
	plx_test::RecordingHost _host;
	plx_test::TestDsp* _dsp_ptr = nullptr;
	plx_test::TestPlugin* _plugin_ptr = nullptr;
	AEffect* _effect_ptr = nullptr;
};

// Input: a byte giving the declared count (at most the entries that follow,
// or negative), then entries of 8 bytes: kind, declared size, delta frame,
// three MIDI bytes (the SysEx dump's first bytes), a dump length and a pad.
// The list goes through processEvents as a host passes it; only whole MIDI
// records reach the MIDI input, one time stamp each.
void run(uint8_t const* data_ptr, size_t len)
{
	if (len == 0)
	{
		return;
	}
	const size_t nbr_entry = std::min((len - 1) / ENTRY_BYTES, MAX_ENTRIES);
	std::vector<Record> records(nbr_entry);
	const size_t head = offsetof(VstEvents, events);
	std::vector<unsigned char> list_buf(head + std::max<size_t>(nbr_entry, 2) * sizeof(VstEvent*), 0);
	VstEvents* list_ptr = reinterpret_cast<VstEvents*>(list_buf.data());
	VstEvent** ptr_arr = reinterpret_cast<VstEvent**>(list_buf.data() + head);
	int nbr_whole_midi = 0;
	for (size_t k = 0; k < nbr_entry; ++k)
	{
		uint8_t const* b = data_ptr + 1 + k * ENTRY_BYTES;
		Record& r = records[k];
		std::memset(&r, 0, sizeof(r));
		const int kind = b[0] % Kind_NBR_ELT;
		if (kind == Kind_NULL)
		{
			ptr_arr[k] = nullptr;
			continue;
		}
		const int32_t byte_size = int32_t(int8_t(b[1])) * 4;
		r._event.type = (kind == Kind_MIDI) ? EventType_MIDI : (kind == Kind_SYSEX) ? EventType_SYSEX : int32_t(b[1] % 8);
		r._event.byteSize = byte_size;
		r._event.deltaFrames = b[2];
		if (r._event.type == EventType_SYSEX)
		{
			std::memcpy(r._dump, b + 3, 3);
			r._sysex.dumpBytes = b[6] % 5;
			r._sysex.sysexDump = r._dump;
		}
		else
		{
			std::memcpy(r._midi.midiData, b + 3, 3);
		}
		if (r._event.type == EventType_MIDI && byte_size >= int32_t(sizeof(VstMidiEvent) - 8))
		{
			++nbr_whole_midi;
		}
		ptr_arr[k] = &r._event;
	}
	const int count_byte = int8_t(data_ptr[0]);
	list_ptr->numEvents = (count_byte < 0) ? count_byte : std::min(count_byte, int(nbr_entry));
	if (list_ptr->numEvents < int(nbr_entry))
	{
		nbr_whole_midi = -1;   // only an upper bound is known
	}

	Opened p;
	p._trace.take();
	require(p.call(EffOpcode_PROCESS_EVENTS, list_ptr) == 1, "vst2 events: the list is taken");
	int nbr_stamp = 0;
	for (std::string const& line : p._trace.take())
	{
		nbr_stamp += (line.rfind("ts ", 0) == 0) ? 1 : 0;
	}
	require(nbr_whole_midi < 0 || nbr_stamp == nbr_whole_midi, "vst2 events: each whole MIDI record is read once");
	require(nbr_stamp <= int(nbr_entry), "vst2 events: nothing is read past the list");
}

// A chord, an empty entry, a SysEx dump and a short record, in lists longer
// than the two pointers the record declares.
std::vector<Bytes> make_seeds()
{
	const uint8_t midi_size = uint8_t((sizeof(VstMidiEvent) - 8) / 4);
	const uint8_t sysex_size = uint8_t((sizeof(VstMidiSysexEvent) - 8) / 4);
	const Bytes chord = {
		4,
		Kind_MIDI, midi_size, 0, 0x90, 60, 100, 0, 0,
		Kind_MIDI, midi_size, 0, 0x90, 64, 100, 0, 0,
		Kind_MIDI, midi_size, 3, 0x90, 67, 100, 0, 0,
		Kind_MIDI, midi_size, 9, 0x80, 60, 0, 0, 0,
	};
	const Bytes mixed = {
		5,
		Kind_SYSEX, sysex_size, 0, 0xF0, 0x7E, 0xF7, 3, 0,
		Kind_NULL, 0, 0, 0, 0, 0, 0, 0,
		Kind_MIDI, 2, 1, 0x90, 62, 90, 0, 0,
		Kind_OTHER, 4, 2, 0, 0, 0, 0, 0,
		Kind_MIDI, midi_size, 4, 0xB0, 7, 100, 0, 0,
	};
	return { chord, mixed };
}

}  // namespace

Target const vst2_event_list { "vst2_event_list", &run, &make_seeds };

}  // namespace plx_fuzz
