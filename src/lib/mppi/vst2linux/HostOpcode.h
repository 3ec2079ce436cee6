#pragma once

// Opcodes that a plug-in sends through the host's callback. Numbers marked
// old are no longer answered by current hosts but keep their place.

#include <cstdint>

namespace mppi
{
namespace vst2
{

enum HostOpcode : int32_t
{
	HostOpcode_AUTOMATE = 0,                  // index: parameter, opt: normalized value
	HostOpcode_VERSION = 1,
	HostOpcode_CURRENT_ID = 2,
	HostOpcode_IDLE = 3,
	HostOpcode_PIN_CONNECTED = 4,             // old; index: pin, value: 0 input, else output; 0 when connected
	HostOpcode_WANT_MIDI = 6,                 // old
	HostOpcode_GET_TIME = 7,                  // value: TimeFlag bits wanted; returns a VstTimeInfo pointer
	HostOpcode_PROCESS_EVENTS = 8,            // ptr: VstEvents
	HostOpcode_SET_TIME = 9,                  // old
	HostOpcode_TEMPO_AT = 10,                 // old
	HostOpcode_GET_NUM_AUTOMATABLE_PARAMETERS = 11,   // old
	HostOpcode_GET_PARAMETER_QUANTIZATION = 12,       // old
	HostOpcode_IO_CHANGED = 13,
	HostOpcode_NEED_IDLE = 14,                // old
	HostOpcode_SIZE_WINDOW = 15,              // index: width, value: height
	HostOpcode_GET_SAMPLE_RATE = 16,
	HostOpcode_GET_BLOCK_SIZE = 17,
	HostOpcode_GET_INPUT_LATENCY = 18,
	HostOpcode_GET_OUTPUT_LATENCY = 19,
	HostOpcode_GET_PREVIOUS_PLUG = 20,        // old
	HostOpcode_GET_NEXT_PLUG = 21,            // old
	HostOpcode_WILL_REPLACE_OR_ACCUMULATE = 22,       // old
	HostOpcode_GET_CURRENT_PROCESS_LEVEL = 23,
	HostOpcode_GET_AUTOMATION_STATE = 24,
	HostOpcode_OFFLINE_START = 25,
	HostOpcode_OFFLINE_READ = 26,
	HostOpcode_OFFLINE_WRITE = 27,
	HostOpcode_OFFLINE_GET_CURRENT_PASS = 28,
	HostOpcode_OFFLINE_GET_CURRENT_META_PASS = 29,
	HostOpcode_SET_OUTPUT_SAMPLE_RATE = 30,   // old
	HostOpcode_GET_OUTPUT_SPEAKER_ARRANGEMENT = 31,   // old
	HostOpcode_GET_VENDOR_STRING = 32,
	HostOpcode_GET_PRODUCT_STRING = 33,
	HostOpcode_GET_VENDOR_VERSION = 34,
	HostOpcode_VENDOR_SPECIFIC = 35,
	HostOpcode_SET_ICON = 36,                 // old
	HostOpcode_CAN_DO = 37,                   // ptr: the capability's name
	HostOpcode_GET_LANGUAGE = 38,
	HostOpcode_OPEN_WINDOW = 39,              // old
	HostOpcode_CLOSE_WINDOW = 40,             // old
	HostOpcode_GET_DIRECTORY = 41,
	HostOpcode_UPDATE_DISPLAY = 42,
	HostOpcode_BEGIN_EDIT = 43,               // index: parameter
	HostOpcode_END_EDIT = 44,                 // index: parameter
	HostOpcode_OPEN_FILE_SELECTOR = 45,
	HostOpcode_CLOSE_FILE_SELECTOR = 46,
	HostOpcode_EDIT_FILE = 47,                // old
	HostOpcode_GET_CHUNK_FILE = 48,           // old
	HostOpcode_GET_INPUT_SPEAKER_ARRANGEMENT = 49,    // old

	HostOpcode_NBR_ELT
};

// Answers of HostOpcode_GET_CURRENT_PROCESS_LEVEL.
enum ProcessLevel : int32_t
{
	ProcessLevel_UNKNOWN = 0,
	ProcessLevel_USER = 1,                    // a thread of the host's interface
	ProcessLevel_REALTIME = 2,                // the audio thread
	ProcessLevel_PREFETCH = 3,
	ProcessLevel_OFFLINE = 4
};

// Answers of HostOpcode_GET_AUTOMATION_STATE.
enum AutomationState : int32_t
{
	AutomationState_UNSUPPORTED = 0,
	AutomationState_OFF = 1,
	AutomationState_READ = 2,
	AutomationState_WRITE = 3,
	AutomationState_READ_WRITE = 4
};

}  // namespace vst2
}  // namespace mppi
