#pragma once

#include "DspRootFixture.h"

#include "lib/pengui/ApicBytes.h"
#include "synth/editor/JXVarnixGui.h"
#include "mppi/host/HostGuiInterface.h"
#include "pengui/headless/WindowImpl.h"

#include <fstream>
#include <memory>
#include <string>

namespace plx_test
{

// The host GUI adapter as the editor sees it; the editor owns it.
class GuiHostFake : public mppi::HostGuiInterface
{
public:
	struct Answers
	{
		double _can_resize = 0.0;
		// The program the host has selected.
		double _cur_program = 0.0;
		int _init_ret = 0;
		int _nbr_set_param = 0;
		// Where a parameter change goes, as the adapter sends it.
		mppi::DspInterface* _dsp_ptr = nullptr;
		std::string _plugin_dir;
	};
	explicit GuiHostFake(Answers& answers) : _ans(answers) {}
	int init() override { return _ans._init_ret; }
	double get_property(const char* name_0) const override
	{
		std::string const name = name_0;
		return (name == "can_resize_window") ? _ans._can_resize : (name == "current_program") ? _ans._cur_program : 0.0;
	}
	std::string get_string_property(const char*) const override { return std::string(); }
	bool is_param_free(int, int) override { return true; }
	bool reserve_param(int, int) override { return true; }
	bool release_param(int, int) override { return true; }
	bool set_param(int index, float val, int) override
	{
		++_ans._nbr_set_param;
		if (_ans._dsp_ptr != nullptr)
		{
			_ans._dsp_ptr->get_param_ref(index).set_norm_val(val);
		}
		return true;
	}
	void set_program(mppi::ProgramSlot const&, int) override {}
	void take_program(int index) override { _ans._cur_program = double(index); }
	void update_dsp_bank(mppi::BankManager const&) override {}
	int resize_window(int, int) override { return 0; }
	std::string get_plugin_dir() override { return _ans._plugin_dir; }
	mppi::MidiMgr* use_midi_interface() override { return nullptr; }

private:
	Answers& _ans;
};

// Puts a tiny picture for each row of the editor's table, and its fonts,
// into the bundle of the DSP root's fixture.
inline void put_editor_skin(std::string const& bundle)
{
	std::string const dir = bundle + "/Contents/Resources/apic2/";
	::mkdir(dir.c_str(), 0755);
	auto write = [&dir] (char const* name, std::vector<std::uint8_t> const& b)
	{
		std::ofstream out(dir + name + ".apic", std::ios::binary);
		out.write(reinterpret_cast<char const*>(b.data()), std::streamsize(b.size()));
	};
	pengui_test::ApicHeader pic;
	pic.width = 4;
	pic.height = 2;
	for (auto const& ref : JXVarnixGui::_pic_ref_arr)
	{
		write(ref.name, pic.bytes(36 + 4 * 2 * 4));
	}
	pengui_test::ApicHeader font;
	font.type = 2;
	font.depth = 0;
	font.width = 3;
	font.height = 2;
	std::vector<std::uint8_t> fb = font.bytes(42);
	fb [41] = 255;
	for (char const* name : JXVarnixGui::_font_ref_arr)
	{
		write(name, fb);
	}
}

// The editor linked as the entry point and the host adapter link it, with
// a headless window; init and build as asked.
struct GuiRootFixture
{
	DspRootFixture dsp_f;
	GuiHostFake::Answers host;
	pengui::headless::WindowImpl win { pengui::Coord2D(100, 100) };
	std::unique_ptr<JXVarnixGui> gui { new JXVarnixGui };

	// win_size: the headless window's framebuffer, for pictures of the editor.
	explicit GuiRootFixture(bool init_flag = true, bool build_flag = true,
	                        pengui::Coord2D const& win_size = pengui::Coord2D(100, 100))
	:	win(win_size)
	{
		put_editor_skin(dsp_f.bundle.path());
		host._dsp_ptr = dsp_f.dsp.get();
		gui->set_host(*new GuiHostFake(host));
		gui->set_dsp(*dsp_f.dsp);
		gui->set_msg_mgr_ptr(static_cast<pengui::Window*>(&win));
		if (init_flag)
		{
			gui->init();
			if (build_flag)
			{
				gui->set_default_state();
			}
		}
	}
	~GuiRootFixture()
	{
		if (gui->is_open())
		{
			gui->close();
		}
		gui.reset();
	}
};

}  // namespace plx_test
