#pragma once

// Timed events between host and plug-in (HostOpcode_PROCESS_EVENTS and
// EffOpcode_PROCESS_EVENTS). Every record starts with the same four fields.

#include <cstddef>
#include <cstdint>

namespace mppi
{
namespace vst2
{

enum EventType : int32_t
{
	EventType_MIDI = 1,
	EventType_AUDIO = 2,                   // old
	EventType_VIDEO = 3,                   // old
	EventType_PARAMETER = 4,               // old
	EventType_TRIGGER = 5,                 // old
	EventType_SYSEX = 6
};

// Bits of VstMidiEvent::flags.
enum MidiEventFlag : int32_t
{
	MidiEventFlag_REALTIME = 1 << 0        // played live, not from a sequencer track
};

// The generic record; byteSize counts the bytes after the first two fields.
struct VstEvent
{
	int32_t type;                          // EventType
	int32_t byteSize;
	int32_t deltaFrames;                   // offset in the current block
	int32_t flags;
	char data[16];
};

struct VstMidiEvent
{
	int32_t type;                          // EventType_MIDI
	int32_t byteSize;                      // sizeof(VstMidiEvent) - 8
	int32_t deltaFrames;
	int32_t flags;                         // MidiEventFlag bits
	int32_t noteLength;                    // in samples, 0 when unknown
	int32_t noteOffset;
	char midiData[4];                      // one to three bytes, the fourth is zero
	char detune;                           // cents, -64 to +63
	char noteOffVelocity;
	char reserved1;
	char reserved2;
};

struct VstMidiSysexEvent
{
	int32_t type;                          // EventType_SYSEX
	int32_t byteSize;                      // sizeof(VstMidiSysexEvent) - 8
	int32_t deltaFrames;
	int32_t flags;
	int32_t dumpBytes;
	intptr_t resvd1;
	char* sysexDump;                       // dumpBytes bytes, owned by the sender
	intptr_t resvd2;
};

// The list: numEvents pointers follow, the array only shows the first two.
// Senders allocate room for more, see VstEventsBlock.
struct VstEvents
{
	int32_t numEvents;
	intptr_t reserved;
	VstEvent* events[2];
};

// A list with room for up to NBR pointers, to be passed as a VstEvents.
template <int NBR>
struct VstEventsBlock
{
	static_assert(NBR >= 2);

	int32_t numEvents;
	intptr_t reserved;
	VstEvent* events[NBR];

	VstEvents* use() { return reinterpret_cast<VstEvents*>(this); }
};

static_assert(offsetof(VstEvent, type) == 0);
static_assert(offsetof(VstEvent, byteSize) == 4);
static_assert(offsetof(VstEvent, deltaFrames) == 8);
static_assert(offsetof(VstEvent, flags) == 12);
static_assert(offsetof(VstEvent, data) == 16);
static_assert(sizeof(VstEvent) == 32);

static_assert(offsetof(VstMidiEvent, noteLength) == 16);
static_assert(offsetof(VstMidiEvent, noteOffset) == 20);
static_assert(offsetof(VstMidiEvent, midiData) == 24);
static_assert(offsetof(VstMidiEvent, detune) == 28);
static_assert(offsetof(VstMidiEvent, noteOffVelocity) == 29);
static_assert(offsetof(VstMidiEvent, reserved1) == 30);
static_assert(offsetof(VstMidiEvent, reserved2) == 31);
static_assert(sizeof(VstMidiEvent) == 32);

static_assert(offsetof(VstMidiSysexEvent, dumpBytes) == 16);
static_assert(offsetof(VstMidiSysexEvent, resvd1) == 24);
static_assert(offsetof(VstMidiSysexEvent, sysexDump) == 32);
static_assert(offsetof(VstMidiSysexEvent, resvd2) == 40);
static_assert(sizeof(VstMidiSysexEvent) == 48);

static_assert(offsetof(VstEvents, numEvents) == 0);
static_assert(offsetof(VstEvents, reserved) == 8);
static_assert(offsetof(VstEvents, events) == 16);
static_assert(sizeof(VstEvents) == 32);
static_assert(offsetof(VstEventsBlock<64>, events) == offsetof(VstEvents, events));

}  // namespace vst2
}  // namespace mppi
