#pragma once

namespace mppi
{

class BankManager;
class DspInterface;
class HostGuiInterface;

// The editor part of a plug-in. Called on the host's main thread.
class GuiInterface
{
public:
	virtual ~GuiInterface() = default;

	// 0, or a negative code.
	virtual int init() = 0;
	virtual void set_default_state() = 0;
	virtual void restore() = 0;

	virtual HostGuiInterface* get_host() const = 0;
	virtual void set_host(HostGuiInterface& host) = 0;
	virtual DspInterface* get_dsp() const = 0;
	virtual void set_dsp(DspInterface& dsp) = 0;

	// Opaque to the framework; kept for the window layer.
	virtual void set_msg_mgr_ptr(void* msg_mgr_ptr) = 0;
	virtual void* get_msg_mgr_ptr() const = 0;

	virtual void get_max_window_size(int& w, int& h) const = 0;
	virtual void get_window_size(int& w, int& h) const = 0;
	// Builds and shows the editor in the host's view. 0, or a negative code.
	virtual int open(void* parent_view_ptr) = 0;
	virtual void close() = 0;

	// A parameter changed outside the editor; flags go to the control binding.
	virtual void set_param(int index, float val_norm, int flags) = 0;
	virtual void set_hidden_param(int index, float val_norm) = 0;
	virtual void update_bank(BankManager const& bank) = 0;
	virtual void set_tempo(float bpm) = 0;
	virtual void set_control_top_layer_pic(int index, int pic) = 0;
};

}  // namespace mppi
