#pragma once

#include "mppi/host/HostGuiInterface.h"

namespace mppi
{

class Vst2LinuxPlugin;

// The editor part's view of the VST 2 host: forwards to the adapter. The
// editor window is never offered to the host as resizable. Owns nothing.
class HostGuiVst2Linux : public HostGuiInterface
{
public:
	static const char INTERFACE_INFO_0[];

	void set_plugin(Vst2LinuxPlugin& plugin) { _plugin_ptr = &plugin; }

	int init() override { return 0; }
	// The current program's index; 0 for any other property.
	double get_property(const char* name_0) const override;
	std::string get_string_property(const char* name_0) const override;
	bool is_param_free(int index, int priority) override;
	bool reserve_param(int index, int priority) override;
	bool release_param(int index, int priority) override;
	bool set_param(int index, float val_norm, int priority) override;
	void set_program(ProgramSlot const& prog, int priority) override;
	void take_program(int index) override;
	void update_dsp_bank(BankManager const& bank) override;
	// Resizes the editor window, without asking the host. 0.
	int resize_window(int w, int h) override;
	std::string get_plugin_dir() override;
	MidiMgr* use_midi_interface() override;

private:
	Vst2LinuxPlugin* _plugin_ptr = nullptr;
};

}  // namespace mppi
