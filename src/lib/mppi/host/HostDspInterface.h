#pragma once

#include <string>

namespace mppi
{

class BankManager;
class MidiMgr;
class ParamReorder;
class ProgramSlot;
class TimeInfo;

// What the host adapter offers the DSP part. Parameter writes go through the
// adapter's arbitration by priority: a refused write answers false.
class HostDspInterface
{
public:
	virtual ~HostDspInterface() = default;

	virtual int init() = 0;
	// Host capabilities (PropName.h); 0.0 for names the adapter does not know.
	virtual double get_property(const char* name_0) const = 0;
	// The caller raises the flags of what it wants before the call.
	virtual void get_time_info(TimeInfo& info) const = 0;
	virtual bool is_input_connected(int pin, int chn) const = 0;
	virtual bool is_output_connected(int pin, int chn) const = 0;
	// Null when the plug-in has no MIDI manager.
	virtual MidiMgr* use_midi_interface() = 0;
	// A network MIDI manager, opaque here; null when the host has none.
	virtual void* use_copperlan_mgr() = 0;

	virtual bool is_param_free(int index, int priority) = 0;
	virtual bool reserve_param(int index, int priority) = 0;
	virtual bool release_param(int index, int priority) = 0;
	// Plug-in side and host.
	virtual bool set_param(int index, float val_norm, int priority) = 0;
	virtual bool set_param_host_only(int index, float val_norm, int priority) = 0;
	virtual bool set_param_pi_only(int index, float val_norm, int priority) = 0;
	virtual void set_program(ProgramSlot const& prog, int priority) = 0;
	// A saved state brought back the program that was current (main
	// thread): it becomes the host's current program, without being loaded.
	virtual void take_program(int index) = 0;
	// Null when the adapter keeps no host order.
	virtual ParamReorder* use_param_reorder() = 0;
	// The DSP part publishes its bank: to the editor and, through the double
	// buffer, back to the audio thread.
	virtual void update_bank(BankManager const& bank) = 0;

	// Background calls run every 0.01 s on the main thread while started.
	int start_bkg_thread() { return do_start_bkg_thread(); }
	void stop_bkg_thread() { do_stop_bkg_thread(); }
	std::string get_plugin_dir() { return do_get_plugin_dir(); }

protected:
	virtual int do_start_bkg_thread() = 0;
	virtual void do_stop_bkg_thread() = 0;
	virtual std::string do_get_plugin_dir() = 0;
};

}  // namespace mppi
