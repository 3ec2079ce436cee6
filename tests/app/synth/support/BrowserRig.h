#pragma once

#include "PresetStLdRig.h"

#include "synth/browser/BrowserTreeListener.h"
#include "synth/engine/JXVarnixBkg.h"
#include "synth/browser/JxvPresetBrowserToolkit.h"
#include "synth/presets/PresetStLdFilter.h"

#include "mppi/host/BtpbFileOp.h"
#include "mppi/editor/PresetGuiInterpolator.h"
#include "mppi/varnix/VarnLedMgrInterface.h"
#include "pengui/ClearTimer.h"
#include "pengui/MessageHandlerInterface.h"
#include "pengui/SetTimer.h"
#include "pengui/TextBox.h"
#include "support/TempEnv.h"
#include "sys/DialogScript.h"

#include <fstream>
#include <iterator>

namespace plx_test
{

class BrowserLedTrace : public mppi::VarnLedMgrInterface
{
public:
	int get_nbr_key() const override { return 12; }
	float get_key_led_value(int) const override { return 0; }
	void activate(bool) override {}
	bool is_active() const override { return true; }
	void reset_async(int key) override { _resets.push_back(key); }
	std::vector<int> _resets;
};

class BrowserTimerSink : public pengui::MessageHandlerInterface
{
public:
	int send_message(pengui::MessageInterface&) override { return 0; }
};

inline std::vector<char> file_bytes(std::string const& path)
{
	std::ifstream f(path, std::ios::binary);
	return std::vector<char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The browser's file side as the editor wires it: the store/load manager
// over a recording DSP part and host, the interpolator, the key lights, the
// filter and the tree listener, all through one toolkit; dialogs answered
// by script; bank files in a temporary folder.
struct BrowserRig
{
	StLdRig st;
	BrowserTimerSink timers;
	mppi::PresetGuiInterpolator interp;
	JXVarnixBkg bkg;
	BrowserLedTrace led;
	PresetStLdFilter filter;
	JxvPresetBrowserToolkit toolkit;
	BrowserTreeListener tree;
	pengui::TextBox name_tb;
	sys::DialogScript dialogs;
	TempDir dir;

	explicit BrowserRig(std::string const& author = "Me")
	:	st(author)
	{
		interp.init(st.dsp, st.host, timers);
		st.mgr.set_interpolator(interp);
		st.dsp._bkg_ptr = &bkg;
		toolkit.set_stld_mgr(st.mgr);
		toolkit.set_stld_filter(filter);
		toolkit.set_led_mgr(led);
		toolkit.set_tree_listener(tree);
		tree.set_toolkit(toolkit);
		tree.set_cur_preset_name_tb(name_tb);
		name_tb.set_text("shown");
	}

	std::string save_file(std::string const& name, mppi::BankManager const& bank)
	{
		const std::string path = dir.file(name);
		EXPECT_EQ(0, mppi::BtpbFileOp::save_bank(path.c_str(), bank));
		return path;
	}

	mppi::BankManager read_file(std::string const& path)
	{
		mppi::BankManager bank;
		EXPECT_EQ(0, mppi::BtpbFileOp::load_bank(path.c_str(), bank, nullptr, false));
		return bank;
	}

	// The question and box texts seen, in order.
	std::vector<std::string> seen() const
	{
		std::vector<std::string> out;
		for (auto const& s : dialogs.use_seen())
		{
			out.push_back(s.title + ": " + s.text);
		}
		return out;
	}
};

}  // namespace plx_test
