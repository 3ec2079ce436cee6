#pragma once

// Opcodes that a host sends through the plug-in's dispatcher. Numbers marked
// old are no longer sent by current hosts but keep their place.

#include <cstdint>

namespace mppi
{
namespace vst2
{

enum EffOpcode : int32_t
{
	EffOpcode_OPEN = 0,
	EffOpcode_CLOSE = 1,
	EffOpcode_SET_PROGRAM = 2,                // value: program index
	EffOpcode_GET_PROGRAM = 3,
	EffOpcode_SET_PROGRAM_NAME = 4,           // ptr: name
	EffOpcode_GET_PROGRAM_NAME = 5,           // ptr: room for StrLen_PROG_NAME
	EffOpcode_GET_PARAM_LABEL = 6,            // index: parameter, ptr: room for StrLen_PARAM
	EffOpcode_GET_PARAM_DISPLAY = 7,
	EffOpcode_GET_PARAM_NAME = 8,
	EffOpcode_GET_VU = 9,                     // old
	EffOpcode_SET_SAMPLE_RATE = 10,           // opt: rate
	EffOpcode_SET_BLOCK_SIZE = 11,            // value: largest block
	EffOpcode_MAINS_CHANGED = 12,             // value: 0 suspend, 1 resume
	EffOpcode_EDIT_GET_RECT = 13,             // ptr: receives a pointer to an ERect
	EffOpcode_EDIT_OPEN = 14,                 // ptr: parent window
	EffOpcode_EDIT_CLOSE = 15,
	EffOpcode_EDIT_DRAW = 16,                 // old
	EffOpcode_EDIT_MOUSE = 17,                // old
	EffOpcode_EDIT_KEY = 18,                  // old
	EffOpcode_EDIT_IDLE = 19,
	EffOpcode_EDIT_TOP = 20,                  // old
	EffOpcode_EDIT_SLEEP = 21,                // old
	EffOpcode_IDENTIFY = 22,                  // old
	EffOpcode_GET_CHUNK = 23,                 // index: 0 bank, 1 program; ptr: receives the data pointer
	EffOpcode_SET_CHUNK = 24,                 // value: byte size
	EffOpcode_PROCESS_EVENTS = 25,            // ptr: VstEvents
	EffOpcode_CAN_BE_AUTOMATED = 26,
	EffOpcode_STRING_TO_PARAMETER = 27,
	EffOpcode_GET_NUM_PROGRAM_CATEGORIES = 28,// old
	EffOpcode_GET_PROGRAM_NAME_INDEXED = 29,
	EffOpcode_COPY_PROGRAM = 30,              // old
	EffOpcode_CONNECT_INPUT = 31,             // old
	EffOpcode_CONNECT_OUTPUT = 32,            // old
	EffOpcode_GET_INPUT_PROPERTIES = 33,      // ptr: VstPinProperties
	EffOpcode_GET_OUTPUT_PROPERTIES = 34,
	EffOpcode_GET_PLUG_CATEGORY = 35,
	EffOpcode_GET_CURRENT_POSITION = 36,      // old
	EffOpcode_GET_DESTINATION_BUFFER = 37,    // old
	EffOpcode_OFFLINE_NOTIFY = 38,
	EffOpcode_OFFLINE_PREPARE = 39,
	EffOpcode_OFFLINE_RUN = 40,
	EffOpcode_PROCESS_VAR_IO = 41,
	EffOpcode_SET_SPEAKER_ARRANGEMENT = 42,
	EffOpcode_SET_BLOCK_SIZE_AND_SAMPLE_RATE = 43,  // old
	EffOpcode_SET_BYPASS = 44,
	EffOpcode_GET_EFFECT_NAME = 45,           // ptr: room for StrLen_EFFECT_NAME
	EffOpcode_GET_ERROR_TEXT = 46,            // old
	EffOpcode_GET_VENDOR_STRING = 47,         // ptr: room for StrLen_VENDOR
	EffOpcode_GET_PRODUCT_STRING = 48,        // ptr: room for StrLen_PRODUCT
	EffOpcode_GET_VENDOR_VERSION = 49,
	EffOpcode_VENDOR_SPECIFIC = 50,
	EffOpcode_CAN_DO = 51,                    // ptr: the capability's name
	EffOpcode_GET_TAIL_SIZE = 52,
	EffOpcode_IDLE = 53,                      // old
	EffOpcode_GET_ICON = 54,                  // old
	EffOpcode_SET_VIEW_POSITION = 55,         // old
	EffOpcode_GET_PARAMETER_PROPERTIES = 56,  // ptr: VstParameterProperties
	EffOpcode_KEYS_REQUIRED = 57,             // old
	EffOpcode_GET_VST_VERSION = 58,
	EffOpcode_EDIT_KEY_DOWN = 59,
	EffOpcode_EDIT_KEY_UP = 60,
	EffOpcode_SET_EDIT_KNOB_MODE = 61,
	EffOpcode_GET_MIDI_PROGRAM_NAME = 62,
	EffOpcode_GET_CURRENT_MIDI_PROGRAM = 63,
	EffOpcode_GET_MIDI_PROGRAM_CATEGORY = 64,
	EffOpcode_HAS_MIDI_PROGRAMS_CHANGED = 65,
	EffOpcode_GET_MIDI_KEY_NAME = 66,
	EffOpcode_BEGIN_SET_PROGRAM = 67,
	EffOpcode_END_SET_PROGRAM = 68,
	EffOpcode_GET_SPEAKER_ARRANGEMENT = 69,
	EffOpcode_SHELL_GET_NEXT_PLUGIN = 70,
	EffOpcode_START_PROCESS = 71,
	EffOpcode_STOP_PROCESS = 72,
	EffOpcode_SET_TOTAL_SAMPLE_TO_PROCESS = 73,
	EffOpcode_SET_PAN_LAW = 74,
	EffOpcode_BEGIN_LOAD_BANK = 75,
	EffOpcode_BEGIN_LOAD_PROGRAM = 76,
	EffOpcode_SET_PROCESS_PRECISION = 77,
	EffOpcode_GET_NUM_MIDI_INPUT_CHANNELS = 78,
	EffOpcode_GET_NUM_MIDI_OUTPUT_CHANNELS = 79,

	EffOpcode_NBR_ELT
};

}  // namespace vst2
}  // namespace mppi
