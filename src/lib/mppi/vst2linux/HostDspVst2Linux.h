#pragma once

#include "mppi/host/HostDspInterface.h"

#include <atomic>

namespace mppi
{

class Vst2LinuxPlugin;

// The DSP part's view of the VST 2 host: forwards to the adapter, answers
// the host's capabilities and time information itself. Owns nothing.
class HostDspVst2Linux : public HostDspInterface
{
public:
	void set_plugin(Vst2LinuxPlugin& plugin) { _plugin_ptr = &plugin; }

	int init() override { return 0; }
	// "can_tempo": 1.0 once the host has given a valid tempo.
	double get_property(const char* name_0) const override;
	// Audio thread.
	void get_time_info(TimeInfo& info) const override;
	bool is_input_connected(int pin, int chn) const override;
	bool is_output_connected(int pin, int chn) const override;
	MidiMgr* use_midi_interface() override;
	void* use_copperlan_mgr() override { return nullptr; }
	bool is_param_free(int index, int priority) override;
	bool reserve_param(int index, int priority) override;
	bool release_param(int index, int priority) override;
	bool set_param(int index, float val_norm, int priority) override;
	bool set_param_host_only(int index, float val_norm, int priority) override;
	bool set_param_pi_only(int index, float val_norm, int priority) override;
	void set_program(ProgramSlot const& prog, int priority) override;
	void take_program(int index) override;
	ParamReorder* use_param_reorder() override;
	void update_bank(BankManager const& bank) override;

protected:
	int do_start_bkg_thread() override;
	void do_stop_bkg_thread() override;
	std::string do_get_plugin_dir() override;

private:
	Vst2LinuxPlugin* _plugin_ptr = nullptr;
	mutable std::atomic<bool> _host_tempo_flag { false };
};

}  // namespace mppi
