#pragma once

// The 2.x extensions of the effect: events, parameter properties, pins,
// identity and capabilities, and the host calls that come with them.

#include "mppi/vst2linux/AudioEffect.h"

namespace mppi
{
namespace vst2
{

struct VstEvents;
struct VstParameterProperties;
struct VstPinProperties;
struct VstTimeInfo;

class AudioEffectX : public AudioEffect
{
public:
	AudioEffectX(HostCallback audio_master, int32_t nbr_prog, int32_t nbr_param);
	~AudioEffectX() override = default;

	intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

	virtual int32_t processEvents(VstEvents* events) { (void)events; return 0; }
	virtual bool canParameterBeAutomated(int32_t index) { (void)index; return true; }
	// A null text asks whether the conversion is offered.
	virtual bool string2parameter(int32_t index, char* text) { (void)index; (void)text; return false; }
	virtual bool getProgramNameIndexed(int32_t category, int32_t index, char* text) { (void)category; (void)index; (void)text; return false; }
	virtual bool getInputProperties(int32_t index, VstPinProperties* properties) { (void)index; (void)properties; return false; }
	virtual bool getOutputProperties(int32_t index, VstPinProperties* properties) { (void)index; (void)properties; return false; }
	virtual bool getParameterProperties(int32_t index, VstParameterProperties* p) { (void)index; (void)p; return false; }
	virtual int32_t getPlugCategory();
	virtual bool getEffectName(char* name) { (void)name; return false; }
	virtual bool getVendorString(char* text) { (void)text; return false; }
	virtual bool getProductString(char* text) { (void)text; return false; }
	virtual int32_t getVendorVersion() { return 0; }
	virtual intptr_t vendorSpecific(int32_t code, intptr_t index, void* ptr, float value) { (void)code; (void)index; (void)ptr; (void)value; return 0; }
	// A CanDo answer, or a value that an extension agrees on.
	virtual intptr_t canDo(char* text) { (void)text; return CanDo_UNKNOWN; }
	// 0: the host decides, 1: no tail.
	virtual int32_t getGetTailSize() { return 0; }
	virtual int32_t getVstVersion() { return vst_version; }
	virtual bool keysRequired() { return false; }
	virtual bool setBypass(bool on) { (void)on; return false; }
	virtual int32_t startProcess() { return 0; }
	virtual int32_t stopProcess() { return 0; }

	// Host calls; neutral answers when there is no host callback.
	void isSynth(bool state = true) { set_flag(EffFlag_IS_SYNTH, state); }
	void noTail(bool state = true) { set_flag(EffFlag_NO_SOUND_IN_STOP, state); }
	// null when the host gives no time; filter: TimeFlag bits wanted.
	VstTimeInfo* getTimeInfo(int32_t filter);
	bool sendVstEventsToHost(VstEvents* events);
	bool updateDisplay();
	bool beginEdit(int32_t index);
	bool endEdit(int32_t index);
	bool ioChanged();
	bool sizeWindow(int32_t width, int32_t height);
	// CanDo answer of the host.
	int32_t canHostDo(char const* text);
	bool getHostProductString(char* text);
};

}  // namespace vst2
}  // namespace mppi
