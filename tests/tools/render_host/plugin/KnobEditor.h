#pragma once

#include "lib/pengui/TestPictures.h"

#include "mppi/host/GuiInterface.h"
#include "mppi/vst2linux/HostGuiVst2Linux.h"
#include "pengui/BackgroundItem.h"
#include "pengui/BackgroundSplit.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/DefaultEventListener.h"
#include "pengui/Knob.h"

namespace mppi
{
class Vst2LinuxPlugin;
}

namespace pengui
{
class Window;
}

namespace plx_test
{

// The editor part of the test plug-in: one knob bound to parameter 0 over
// a gradient, all drawn from formula pictures, so that one scene can be
// seen through either window back end. A drag on the knob goes to the
// host as automation; the host's changes turn the knob.
class KnobEditor : public mppi::GuiInterface, private pengui::DefaultEventListener
{
public:
	static constexpr int WIDTH = 160;
	static constexpr int HEIGHT = 120;
	static constexpr int PARAM_INDEX = 0;
	static constexpr int KNOB_X = 80;
	static constexpr int KNOB_Y = 60;

	KnobEditor();
	~KnobEditor() override;

	// Talks to the host through this adapter.
	void bind(mppi::Vst2LinuxPlugin& plugin);
	pengui::Knob& use_knob() { return _knob; }

	int init() override { return 0; }
	void set_default_state() override {}
	void restore() override {}
	mppi::HostGuiInterface* get_host() const override { return _host_ptr; }
	void set_host(mppi::HostGuiInterface& host) override { _host_ptr = &host; }
	mppi::DspInterface* get_dsp() const override { return nullptr; }
	void set_dsp(mppi::DspInterface&) override {}
	// The window to build the scene in.
	void set_msg_mgr_ptr(void* msg_mgr_ptr) override;
	void* get_msg_mgr_ptr() const override { return _win_ptr; }
	void get_max_window_size(int& w, int& h) const override { get_window_size(w, h); }
	void get_window_size(int& w, int& h) const override { w = WIDTH; h = HEIGHT; }
	int open(void* parent_view_ptr) override;
	void close() override;
	void set_param(int index, float val_norm, int flags) override;
	void set_hidden_param(int, float) override {}
	void update_bank(mppi::BankManager const&) override {}
	void set_tempo(float) override {}
	void set_control_top_layer_pic(int, int) override {}

private:
	bool reserve_num_val(int priority) override;
	void release_num_val(int priority) override;
	double change_num_val_user(double val, int priority) override;

	static pengui::AlphaRGB bkg_pixel(int x, int y);
	static pengui::AlphaRGB button_pixel(int x, int y);
	static pengui::AlphaRGB disc_pixel(int x, int y, int d, pengui::AlphaRGB col);

	pengui::Window* _win_ptr = nullptr;
	mppi::HostGuiInterface* _host_ptr = nullptr;
	mppi::HostGuiVst2Linux _own_host;
	pengui_test::OwnedPic _bkg_data;
	pengui_test::OwnedPic _graduation_data;
	pengui_test::OwnedPic _button_data;
	pengui_test::OwnedPic _spot_data;
	pengui::BackgroundItem _bkg_item;
	pengui::BackgroundSplit _bkg_split { pengui::SPTreeSplit::Type_X };
	pengui::CtrlGroupItem _root;
	pengui::Knob _knob;
	bool _user_change_flag = false;
};

}  // namespace plx_test
