#pragma once

// The plug-in object behind one AEffect record. The host reaches it through
// the record's C entries; they turn each opcode into a virtual call, and no
// exception gets past them (it is logged and the neutral answer, 0, given).
//
// Every opcode has a sound default, so a host may open, query and close an
// instance without ever resuming it. The effect record owns the object: the
// close opcode deletes it.

#include "mppi/vst2linux/AEffect.h"

#include <atomic>
#include <cstdint>

namespace mppi
{
namespace vst2
{

class AEffEditor;
struct VstTimeInfo;

class AudioEffect
{
public:
	AudioEffect(HostCallback audio_master, int32_t nbr_prog, int32_t nbr_param);
	virtual ~AudioEffect();

	AudioEffect(AudioEffect const&) = delete;
	AudioEffect& operator=(AudioEffect const&) = delete;

	AEffect* getAeffect() { return &_effect; }
	static AudioEffect* from_aeffect(AEffect* effect_ptr);

	// Turns an opcode into the virtual calls below. Pointer arguments the
	// opcode needs are checked for null before any call.
	virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

	virtual void open() {}
	virtual void close() {}
	virtual void suspend() {}
	virtual void resume() {}

	virtual void setProgram(int32_t program);
	virtual int32_t getProgram() { return _cur_program; }
	virtual void setProgramName(char* name) { (void)name; }
	virtual void getProgramName(char* name) { name[0] = '\0'; }

	virtual void setParameter(int32_t index, float value) { (void)index; (void)value; }
	virtual float getParameter(int32_t index) { (void)index; return 0; }
	virtual void getParameterLabel(int32_t index, char* label) { (void)index; label[0] = '\0'; }
	virtual void getParameterDisplay(int32_t index, char* text) { (void)index; text[0] = '\0'; }
	virtual void getParameterName(int32_t index, char* text) { (void)index; text[0] = '\0'; }

	virtual void setSampleRate(float sample_rate) { _sample_rate = sample_rate; }
	virtual void setBlockSize(int32_t block_size) { _block_size = block_size; }

	// Returns the byte size and the data's address in *data; 0: no chunk.
	virtual int32_t getChunk(void** data, bool is_preset) { (void)data; (void)is_preset; return 0; }
	virtual int32_t setChunk(void* data, int32_t byte_size, bool is_preset) { (void)data; (void)byte_size; (void)is_preset; return 0; }

	// Audio thread. The default writes silence.
	virtual void processReplacing(float** inputs, float** outputs, int32_t nbr_spl);
	virtual void processDoubleReplacing(double** inputs, double** outputs, int32_t nbr_spl);

	float getSampleRate() const { return _sample_rate; }
	int32_t getBlockSize() const { return _block_size; }
	int32_t getNumPrograms() const { return _effect.numPrograms; }
	int32_t getNumParams() const { return _effect.numParams; }
	AEffEditor* getEditor() const { return _editor_ptr; }

	// Host queries; 0 when there is no host callback.
	int32_t getMasterVersion();
	int32_t getCurrentUniqueId();
	bool isInputConnected(int32_t input);
	bool isOutputConnected(int32_t output);
	// Tells the host, then sets the value (the host does not call back).
	void setParameterAutomated(int32_t index, float value);

protected:
	void setUniqueID(int32_t id) { _effect.uniqueID = id; }
	void setNumInputs(int32_t nbr) { _effect.numInputs = nbr; }
	void setNumOutputs(int32_t nbr) { _effect.numOutputs = nbr; }
	void setNumPrograms(int32_t nbr) { _effect.numPrograms = nbr; }
	void setNumParams(int32_t nbr) { _effect.numParams = nbr; }
	void setInitialDelay(int32_t delay) { _effect.initialDelay = delay; }
	void canProcessReplacing(bool state = true) { set_flag(EffFlag_CAN_REPLACING, state); }
	void canDoubleReplacing(bool state = true) { set_flag(EffFlag_CAN_DOUBLE_REPLACING, state); }
	void programsAreChunks(bool state = true) { set_flag(EffFlag_PROGRAM_CHUNKS, state); }
	void set_flag(int32_t flag, bool state);
	// Takes ownership; the editor is deleted with the effect.
	void setEditor(AEffEditor* editor_ptr);

	intptr_t call_host(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
	HostCallback get_host_callback() const { return _audio_master; }

	// Read by parameter writes on the audio thread.
	std::atomic<int32_t> _cur_program { 0 };

private:
	intptr_t dispatch_editor(int32_t opcode, void* ptr);

	static intptr_t dispatch_proc(AEffect* effect_ptr, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
	static void process_proc(AEffect* effect_ptr, float** inputs, float** outputs, int32_t nbr_spl);
	static void process_acc_proc(AEffect* effect_ptr, float** inputs, float** outputs, int32_t nbr_spl);
	static void process_double_proc(AEffect* effect_ptr, double** inputs, double** outputs, int32_t nbr_spl);
	static void set_parameter_proc(AEffect* effect_ptr, int32_t index, float value);
	static float get_parameter_proc(AEffect* effect_ptr, int32_t index);

	AEffect _effect;
	HostCallback _audio_master;
	AEffEditor* _editor_ptr = nullptr;
	float _sample_rate = 44100;
	int32_t _block_size = 1024;
};

}  // namespace vst2
}  // namespace mppi
