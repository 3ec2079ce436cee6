/*
 * Connects the C-style VST 2 effect record to a C++ object. The constructor fills the record with
 * static entry points; each of them, except the empty accumulating one, finds the object again
 * through from_aeffect() and forwards the call through a guard wrapper. Host requests go through
 * dispatcher(), which passes editor opcodes on to dispatch_editor(), while calls in the other
 * direction go through call_host(). The record is a member of the object, so both share one
 * lifetime, which ends when the host sends the close opcode.
 */
#include "mppi/vst2linux/AudioEffect.h"

#include "mppi/vst2linux/AEffEditor.h"
#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/ERect.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/call_guarded.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cstring>

namespace mppi
{
namespace vst2
{

namespace
{

// Flush-to-zero and denormals-are-zero for one audio call: decaying tails
// must not fall into slow denormal arithmetic. The host's control word comes
// back on return.
class DenormalGuard
{
public:
	// The two bits are added to the saved word, so the host's rounding mode and exception masks
	// stay in force during the call.
	DenormalGuard() : _saved(_mm_getcsr()) { _mm_setcsr(_saved | FTZ | DAZ); }
	~DenormalGuard() { _mm_setcsr(_saved); }
	DenormalGuard(DenormalGuard const&) = delete;
	DenormalGuard& operator=(DenormalGuard const&) = delete;

private:
	static constexpr unsigned FTZ = 0x8000;
	static constexpr unsigned DAZ = 0x0040;
	unsigned _saved;
};

// Writes silence to each channel that has a buffer. A null channel is skipped, and a count of zero
// or less returns early because std::fill needs an end that is not before its start.
template <class T>
void clear_outputs(T** outputs, int32_t nbr_chn, int32_t nbr_spl)
{
	if (outputs == nullptr || nbr_spl <= 0)
	{
		return;
	}
	for (int32_t chn = 0; chn < nbr_chn; ++chn)
	{
		if (outputs[chn] != nullptr)
		{
			std::fill(outputs[chn], outputs[chn] + nbr_spl, T(0));
		}
	}
}

// Lists the opcodes whose ptr is read or written through. dispatcher() answers 0 for them when ptr
// is null, so the handlers below it need no test of their own. A new opcode that uses ptr this way
// belongs here too.
bool needs_pointer(int32_t opcode)
{
	switch (opcode)
	{
	case EffOpcode_SET_PROGRAM_NAME:
	case EffOpcode_GET_PROGRAM_NAME:
	case EffOpcode_GET_PARAM_LABEL:
	case EffOpcode_GET_PARAM_DISPLAY:
	case EffOpcode_GET_PARAM_NAME:
	case EffOpcode_EDIT_GET_RECT:
	case EffOpcode_GET_CHUNK:
	case EffOpcode_SET_CHUNK:
	case EffOpcode_PROCESS_EVENTS:
	case EffOpcode_GET_PROGRAM_NAME_INDEXED:
	case EffOpcode_GET_INPUT_PROPERTIES:
	case EffOpcode_GET_OUTPUT_PROPERTIES:
	case EffOpcode_GET_EFFECT_NAME:
	case EffOpcode_GET_VENDOR_STRING:
	case EffOpcode_GET_PRODUCT_STRING:
	case EffOpcode_CAN_DO:
	case EffOpcode_GET_PARAMETER_PROPERTIES:
		return true;
	default:
		return false;
	}
}

}  // namespace

// The record starts zeroed, so the reserved fields, the initial delay and the user pointer stay 0
// unless set later. It holds the object's own address, so the object must stay where it was built.
AudioEffect::AudioEffect(HostCallback audio_master, int32_t nbr_prog, int32_t nbr_param)
:	_effect()
,	_audio_master(audio_master)
{
	_effect.magic = effect_magic;
	_effect.dispatcher = &dispatch_proc;
	_effect.process = &process_acc_proc;
	_effect.setParameter = &set_parameter_proc;
	_effect.getParameter = &get_parameter_proc;
	_effect.numPrograms = nbr_prog;
	_effect.numParams = nbr_param;
	_effect.numInputs = 1;
	_effect.numOutputs = 2;
	// Only the float path is announced here; the double entry point is filled in below, but its
	// flag has to be set through set_flag().
	_effect.flags = EffFlag_CAN_REPLACING;
	_effect.ioRatio = 1.0f;
	_effect.object = this;
	// Four characters packed with the first in the highest byte, as in effect_magic, which gives
	// 0x4E6F4566.
	_effect.uniqueID = int32_t((uint32_t('N') << 24) | (uint32_t('o') << 16) | (uint32_t('E') << 8) | uint32_t('f'));
	_effect.version = 1;
	_effect.processReplacing = &process_proc;
	_effect.processDoubleReplacing = &process_double_proc;
}

AudioEffect::~AudioEffect()
{
	// The object owns its editor from setEditor() on.
	delete _editor_ptr;
	_editor_ptr = nullptr;
}

AudioEffect* AudioEffect::from_aeffect(AEffect* effect_ptr)
{
	if (effect_ptr == nullptr || effect_ptr->magic != effect_magic)
	{
		return nullptr;
	}
	// The constructor stored this as an AudioEffect pointer, and the cast from void* is valid only
	// for that same type. Storing a derived pointer in the field could give a wrong address.
	return static_cast<AudioEffect*>(effect_ptr->object);
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
	if (needs_pointer(opcode) && ptr == nullptr)
	{
		return 0;
	}
	char* const txt = static_cast<char*>(ptr);
	switch (opcode)
	{
	case EffOpcode_OPEN:              open(); return 0;
	// Only close() runs here. dispatch_proc() deletes the object once this call has returned.
	case EffOpcode_CLOSE:             close(); return 1;
	case EffOpcode_SET_PROGRAM:
		// A value cut to 32 bits would name another program.
		if (value >= INT32_MIN && value <= INT32_MAX)
		{
			// For example, 4294967298 would be cut to 2 and select program 2.
			setProgram(int32_t(value));
		}
		return 0;
	case EffOpcode_GET_PROGRAM:       return getProgram();
	case EffOpcode_SET_PROGRAM_NAME:  setProgramName(txt); return 0;
	case EffOpcode_GET_PROGRAM_NAME:  getProgramName(txt); return 0;
	case EffOpcode_GET_PARAM_LABEL:   getParameterLabel(index, txt); return 0;
	case EffOpcode_GET_PARAM_DISPLAY: getParameterDisplay(index, txt); return 0;
	case EffOpcode_GET_PARAM_NAME:    getParameterName(index, txt); return 0;
	case EffOpcode_SET_SAMPLE_RATE:
		// A rate the object did not take is answered as a refusal.
		setSampleRate(opt);
		// Exact comparison is meant: an object that keeps its old rate answers -1, and so does a
		// NaN rate, which equals nothing.
		return (getSampleRate() == opt) ? 0 : -1;
	case EffOpcode_SET_BLOCK_SIZE:    setBlockSize(int32_t(value)); return 0;
	case EffOpcode_MAINS_CHANGED:
		// Zero means the host switches processing off, any other value on.
		if (value == 0)
		{
			suspend();
		}
		else
		{
			resume();
		}
		return 0;
	// By the VST 2 convention, a non-zero index asks for the current program alone and 0 for the
	// whole bank.
	case EffOpcode_GET_CHUNK:         return getChunk(static_cast<void**>(ptr), index != 0);
	case EffOpcode_SET_CHUNK:
		// A size no chunk can have reaches the object as none, which refuses it.
		return setChunk(ptr, (value > 0 && value <= INT32_MAX) ? int32_t(value) : 0, index != 0);
	case EffOpcode_EDIT_GET_RECT:
	case EffOpcode_EDIT_OPEN:
	case EffOpcode_EDIT_CLOSE:
	case EffOpcode_EDIT_IDLE:
		return dispatch_editor(opcode, ptr);
	default:
		return 0;
	}
}

void AudioEffect::setProgram(int32_t program)
{
	// With 8 programs, 0 to 7 are accepted; any other number leaves the current program as it is.
	if (program >= 0 && program < _effect.numPrograms)
	{
		_cur_program = program;
	}
}

void AudioEffect::processReplacing(float** inputs, float** outputs, int32_t nbr_spl)
{
	(void)inputs;
	// The default output is silence; a subclass that makes sound replaces this.
	clear_outputs(outputs, _effect.numOutputs, nbr_spl);
}

void AudioEffect::processDoubleReplacing(double** inputs, double** outputs, int32_t nbr_spl)
{
	(void)inputs;
	clear_outputs(outputs, _effect.numOutputs, nbr_spl);
}

int32_t AudioEffect::getMasterVersion()
{
	const intptr_t ver = call_host(HostOpcode_VERSION, 0, 0, nullptr, 0);
	// A host that answers 0 and a missing callback both count as version 1.
	return (ver == 0) ? 1 : int32_t(ver);
}

int32_t AudioEffect::getCurrentUniqueId()
{
	return int32_t(call_host(HostOpcode_CURRENT_ID, 0, 0, nullptr, 0));
}

// The value names the side: 0 an input, any other an output. The host
// answers 0 for a connected pin.
bool AudioEffect::isInputConnected(int32_t input)
{
	// Without a host callback, call_host() gives 0, so every pin then reads as connected.
	return call_host(HostOpcode_PIN_CONNECTED, input, 0, nullptr, 0) == 0;
}

bool AudioEffect::isOutputConnected(int32_t output)
{
	return call_host(HostOpcode_PIN_CONNECTED, output, 1, nullptr, 0) == 0;
}

void AudioEffect::setParameterAutomated(int32_t index, float value)
{
	// The value is set before the host is told, so a host that reads the parameter back during the
	// callback finds the new one.
	setParameter(index, value);
	call_host(HostOpcode_AUTOMATE, index, 0, nullptr, value);
}

// Changes the given bits only: with flags at 16, setting 1 gives 17 and clearing it gives 16
// again.
void AudioEffect::set_flag(int32_t flag, bool state)
{
	if (state)
	{
		_effect.flags |= flag;
	}
	else
	{
		_effect.flags &= ~flag;
	}
}

// Takes ownership of the editor and deletes the previous one. Passing the current editor again
// keeps it alive, and passing null removes it and clears the editor flag.
void AudioEffect::setEditor(AEffEditor* editor_ptr)
{
	if (editor_ptr != _editor_ptr)
	{
		delete _editor_ptr;
		_editor_ptr = editor_ptr;
	}
	set_flag(EffFlag_HAS_EDITOR, editor_ptr != nullptr);
}

intptr_t AudioEffect::call_host(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
	if (_audio_master == nullptr)
	{
		return 0;
	}
	return _audio_master(&_effect, opcode, index, value, ptr, opt);
}

// Without an editor, each request answers 0. The rectangle pointer has already been tested for
// null by dispatcher(), so getRect() may write through it.
intptr_t AudioEffect::dispatch_editor(int32_t opcode, void* ptr)
{
	if (_editor_ptr == nullptr)
	{
		return 0;
	}
	switch (opcode)
	{
	case EffOpcode_EDIT_GET_RECT:
		return _editor_ptr->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
	case EffOpcode_EDIT_OPEN:
		return _editor_ptr->open(ptr) ? 1 : 0;
	case EffOpcode_EDIT_CLOSE:
		_editor_ptr->close();
		return 0;
	case EffOpcode_EDIT_IDLE:
		_editor_ptr->idle();
		return 0;
	default:
		return 0;
	}
}

// The close opcode ends the object's life here, so it must have been created with new and must not
// be deleted elsewhere. The answer is kept in a local because the object is gone by the time it is
// returned.
intptr_t AudioEffect::dispatch_proc(AEffect* effect_ptr, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
	AudioEffect* const obj_ptr = from_aeffect(effect_ptr);
	if (obj_ptr == nullptr)
	{
		return 0;
	}
	const intptr_t ret = call_guarded("AudioEffect::dispatcher", intptr_t(0), [&] {
		return obj_ptr->dispatcher(opcode, index, value, ptr, opt);
	});
	if (opcode == EffOpcode_CLOSE)
	{
		// The record lives in the object: nothing may touch it afterwards.
		effect_ptr->magic = 0;
		delete obj_ptr;
	}
	return ret;
}

void AudioEffect::process_proc(AEffect* effect_ptr, float** inputs, float** outputs, int32_t nbr_spl)
{
	AudioEffect* const obj_ptr = from_aeffect(effect_ptr);
	if (obj_ptr == nullptr)
	{
		return;
	}
	// Declared outside the guarded call, so the control word is restored only after the processing
	// has ended, whichever way it ends.
	DenormalGuard guard;
	call_guarded_void("AudioEffect::processReplacing", [&] {
		obj_ptr->processReplacing(inputs, outputs, nbr_spl);
	});
}

// The accumulating path of old hosts: adding silence leaves their buffers.
void AudioEffect::process_acc_proc(AEffect*, float**, float**, int32_t)
{
}

void AudioEffect::process_double_proc(AEffect* effect_ptr, double** inputs, double** outputs, int32_t nbr_spl)
{
	AudioEffect* const obj_ptr = from_aeffect(effect_ptr);
	if (obj_ptr == nullptr)
	{
		return;
	}
	DenormalGuard guard;
	call_guarded_void("AudioEffect::processDoubleReplacing", [&] {
		obj_ptr->processDoubleReplacing(inputs, outputs, nbr_spl);
	});
}

void AudioEffect::set_parameter_proc(AEffect* effect_ptr, int32_t index, float value)
{
	AudioEffect* const obj_ptr = from_aeffect(effect_ptr);
	if (obj_ptr == nullptr)
	{
		return;
	}
	call_guarded_void("AudioEffect::setParameter", [&] { obj_ptr->setParameter(index, value); });
}

float AudioEffect::get_parameter_proc(AEffect* effect_ptr, int32_t index)
{
	AudioEffect* const obj_ptr = from_aeffect(effect_ptr);
	if (obj_ptr == nullptr)
	{
		// A record that is null or lacks the magic number reads as 0 for any parameter.
		return 0;
	}
	return call_guarded("AudioEffect::getParameter", 0.0f, [&] { return obj_ptr->getParameter(index); });
}

}  // namespace vst2
}  // namespace mppi
