/*
 * Turns the 2.x opcodes from the host into virtual calls and leaves the rest to the base
 * dispatcher. In the other direction, small wrappers pack their arguments into call_host() and
 * narrow its integer answer to a bool, an int32_t or a pointer. A plug-in overrides the virtual
 * methods and calls the wrappers; it seldom needs to touch the opcodes themselves.
 */
#include "mppi/vst2linux/AudioEffectX.h"

#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/VstEvents.h"
#include "mppi/vst2linux/VstParameterProperties.h"
#include "mppi/vst2linux/VstPinProperties.h"
#include "mppi/vst2linux/VstTimeInfo.h"

namespace mppi
{
namespace vst2
{

AudioEffectX::AudioEffectX(HostCallback audio_master, int32_t nbr_prog, int32_t nbr_param)
:	AudioEffect(audio_master, nbr_prog, nbr_param)
{
}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
	// A plain view of ptr for the text opcodes; a null ptr stays null here, so the cases below can
	// test either one.
	char* const txt = static_cast<char*>(ptr);
	switch (opcode)
	{
	case EffOpcode_PROCESS_EVENTS:
		return (ptr != nullptr) ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
	case EffOpcode_CAN_BE_AUTOMATED:
		return canParameterBeAutomated(index) ? 1 : 0;
	// Null goes through on purpose, unlike in the other text opcodes: it is a valid question for
	// string2parameter().
	case EffOpcode_STRING_TO_PARAMETER:
		return string2parameter(index, txt) ? 1 : 0;
	// The category travels in value and the program in index, so value 2 with index 5 becomes
	// getProgramNameIndexed(2, 5, txt).
	case EffOpcode_GET_PROGRAM_NAME_INDEXED:
		return (ptr != nullptr && getProgramNameIndexed(int32_t(value), index, txt)) ? 1 : 0;
	case EffOpcode_GET_INPUT_PROPERTIES:
		return (ptr != nullptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr))) ? 1 : 0;
	case EffOpcode_GET_OUTPUT_PROPERTIES:
		return (ptr != nullptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr))) ? 1 : 0;
	case EffOpcode_GET_PLUG_CATEGORY:
		return getPlugCategory();
	case EffOpcode_SET_BYPASS:
		return setBypass(value != 0) ? 1 : 0;
	case EffOpcode_GET_EFFECT_NAME:
		return (ptr != nullptr && getEffectName(txt)) ? 1 : 0;
	case EffOpcode_GET_VENDOR_STRING:
		return (ptr != nullptr && getVendorString(txt)) ? 1 : 0;
	case EffOpcode_GET_PRODUCT_STRING:
		return (ptr != nullptr && getProductString(txt)) ? 1 : 0;
	case EffOpcode_GET_VENDOR_VERSION:
		return getVendorVersion();
	// The names shift by one: index arrives as the code, value as the index and opt as the value.
	case EffOpcode_VENDOR_SPECIFIC:
		return vendorSpecific(index, value, ptr, opt);
	// The answer is not reduced to 0 or 1, so that values agreed on by an extension reach the host
	// whole.
	case EffOpcode_CAN_DO:
		return (ptr != nullptr) ? canDo(txt) : 0;
	case EffOpcode_GET_TAIL_SIZE:
		return getGetTailSize();
	case EffOpcode_GET_PARAMETER_PROPERTIES:
		return (ptr != nullptr && getParameterProperties(index, static_cast<VstParameterProperties*>(ptr))) ? 1 : 0;
	case EffOpcode_KEYS_REQUIRED:
		// Inverted on the wire, as the first hosts that asked expect.
		return keysRequired() ? 0 : 1;
	case EffOpcode_GET_VST_VERSION:
		return getVstVersion();
	case EffOpcode_START_PROCESS:
		return startProcess();
	case EffOpcode_STOP_PROCESS:
		return stopProcess();
	// EffOpcode_CLOSE also ends up here, and the base class deletes the object on it, so no member
	// may be used after this call.
	default:
		return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
	}
}

// Read from the flags at each query, so isSynth() has to be called before the host asks.
int32_t AudioEffectX::getPlugCategory()
{
	return ((getAeffect()->flags & EffFlag_IS_SYNTH) != 0) ? PlugCategory_SYNTH : PlugCategory_UNKNOWN;
}

// The host's answer is an address carried in an intptr_t; 0 becomes a null pointer, which callers
// must test for.
VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter)
{
	return reinterpret_cast<VstTimeInfo*>(call_host(HostOpcode_GET_TIME, 0, filter, nullptr, 0));
}

// Only an answer of exactly 1 counts as success, whereas the wrappers below accept any non-zero
// value.
bool AudioEffectX::sendVstEventsToHost(VstEvents* events)
{
	return call_host(HostOpcode_PROCESS_EVENTS, 0, 0, events, 0) == 1;
}

bool AudioEffectX::updateDisplay()
{
	return call_host(HostOpcode_UPDATE_DISPLAY, 0, 0, nullptr, 0) != 0;
}

bool AudioEffectX::beginEdit(int32_t index)
{
	return call_host(HostOpcode_BEGIN_EDIT, index, 0, nullptr, 0) != 0;
}

bool AudioEffectX::endEdit(int32_t index)
{
	return call_host(HostOpcode_END_EDIT, index, 0, nullptr, 0) != 0;
}

bool AudioEffectX::ioChanged()
{
	return call_host(HostOpcode_IO_CHANGED, 0, 0, nullptr, 0) != 0;
}

// The width takes the index slot and the height the value slot: 640 by 480 is sent as index 640,
// value 480.
bool AudioEffectX::sizeWindow(int32_t width, int32_t height)
{
	return call_host(HostOpcode_SIZE_WINDOW, width, height, nullptr, 0) != 0;
}

int32_t AudioEffectX::canHostDo(char const* text)
{
	return int32_t(call_host(HostOpcode_CAN_DO, 0, 0, const_cast<char*>(text), 0));
}

bool AudioEffectX::getHostProductString(char* text)
{
	return call_host(HostOpcode_GET_PRODUCT_STRING, 0, 0, text, 0) != 0;
}

}  // namespace vst2
}  // namespace mppi
