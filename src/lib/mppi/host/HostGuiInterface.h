#pragma once

#include <string>

namespace mppi
{

class BankManager;
class MidiMgr;
class ProgramSlot;

// What the host adapter offers the editor part.
class HostGuiInterface
{
public:
	virtual ~HostGuiInterface() = default;

	virtual int init() = 0;
	// PropName.h; 0.0 and the empty text for names the adapter does not know.
	virtual double get_property(const char* name_0) const = 0;
	virtual std::string get_string_property(const char* name_0) const = 0;
	virtual bool is_param_free(int index, int priority) = 0;
	virtual bool reserve_param(int index, int priority) = 0;
	virtual bool release_param(int index, int priority) = 0;
	virtual bool set_param(int index, float val_norm, int priority) = 0;
	virtual void set_program(ProgramSlot const& prog, int priority) = 0;
	// The editor brought program index in by itself (a morph toward it, a
	// store into it): it becomes the current program the host knows and
	// saves, without being loaded again.
	virtual void take_program(int index) = 0;
	// Posts a bank for the DSP part through the double buffer.
	virtual void update_dsp_bank(BankManager const& bank) = 0;
	virtual int resize_window(int w, int h) = 0;
	virtual std::string get_plugin_dir() = 0;
	// Null when the plug-in has no MIDI manager.
	virtual MidiMgr* use_midi_interface() = 0;
};

}  // namespace mppi
