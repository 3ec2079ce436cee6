#pragma once

#include "Edition2RootFixture.h"

#include "app/synth/support/DspRootFixture.h"
#include "app/synth/support/pane_rig_fnc.h"

#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/EngineEditionCompact.h"
#include "synth/edition2/GuiMidi.h"
#include "synth/edition2/GuiMod.h"
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JxvGuiLayout.h"
#include "synth/gui_tree_fnc.h"
#include "synth/pane_bind_fnc.h"

#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/TimerServiceManual.h"
#include "mppi/vst2linux/main_vst2linux.hpp"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/headless/WindowImpl.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace plx_test
{
namespace edition2
{

// The second edition's plug-in as its entry point makes it, with the Compact
// skin and a host that records what it is told to automate. The panes that
// the editor does not show are built into a centre layout of their own,
// hung in the window's centre split in place of the browser's.
class PaneHarness
{
public:
	using ShownParamDsp = plx_test::ShownParamDsp<JXVarnixDspCompact>;

	class Editor : public ::edition2::JXVarnixGui
	{
	public:
		Editor() { instance() = this; }
		~Editor() override { instance() = nullptr; }
		static Editor*& instance() { static Editor* ptr = nullptr; return ptr; }
	};

	static std::vector<Automation>& automation() { return host_automation(); }

	// The Compact skin as the build draws it, as every test of this edition
	// reads it.
	// mod_first_flag: the modulation and MIDI mapping panels are initialised
	// before any pane binds a parameter, as a modulated parameter's binding
	// reaches its LFO, envelope and MIDI settings through them.
	explicit PaneHarness(bool mod_first_flag = true)
	{
		host_automation().clear();
		std::string const c = _bundle.path() + "/Contents";
		// The entry point finds its bundle by the process's plug-in identity,
		// which the test program shares with the first edition.
		std::filesystem::create_directories(c + "/x86_64-linux");
		std::ofstream(c + "/x86_64-linux/Plexivo.so") << "";
		std::ofstream(c + "/Info.plist") << "<plist><dict>\n\t<key>CFBundleIdentifier</key>\n\t<string>"
			<< "com.Brantel.Plexivo.Macho.Vst</string>\n</dict></plist>\n";
		mppi::BtpbFileOp::save_bank((c + "/Resources/btpb/static_presets.btpb").c_str(), make_flat_bank());
		put_compact_skin(_bundle.path());
		mppi::vst2_main::EntryParam param;
		param._so_path = c + "/x86_64-linux/Plexivo.so";
		param._timer_factory = [] { return std::unique_ptr<mppi::TimerService>(new mppi::TimerServiceManual); };
		param._window_factory = [] (pengui::Coord2D const& size) {
			return std::unique_ptr<pengui::Window>(new pengui::headless::WindowImpl(size));
		};
		_effect_ptr = mppi::vst2_main::create_aeffect<ShownParamDsp, JXVarnixBkg, Editor>(&automation_host_cb, param);
		if (is_ready())
		{
			if (mod_first_flag)
			{
				gui().use_gui_mod().init(gui());
				gui().use_gui_midi().init(gui());
			}
			_layout.init(gui());
			_layout.build();
		}
	}

	~PaneHarness()
	{
		if (_effect_ptr == nullptr)
		{
			return;
		}
		dispatch(mppi::vst2::EffOpcode_EDIT_CLOSE);
		if (Editor::instance() != nullptr)
		{
			pengui::CtrlGroupItem& g = group();
			while (g.get_nbr_controls() > 0)
			{
				g.erase(0);
			}
			gui_tree_empty(gui().use_gui_layout().use_cgs(CENTRE_CGS));
		}
		// The panes go while the editor they are bound to still lives.
		while (!_pane_list.empty())
		{
			_pane_list.pop_back();
		}
		_effect_ptr->dispatcher(_effect_ptr, mppi::vst2::EffOpcode_CLOSE, 0, 0, nullptr, 0);
	}

	bool is_ready() const { return _effect_ptr != nullptr && Editor::instance() != nullptr; }
	Editor& gui() const { return *Editor::instance(); }
	::edition2::GuiPaneLayout& layout() { return _layout; }
	pengui::CtrlGroupItem& group() { return use_pane_group(_layout); }
	pengui::headless::WindowImpl& win() const
	{
		return *static_cast<pengui::headless::WindowImpl*>(static_cast<pengui::Window*>(gui().get_msg_mgr_ptr()));
	}
	mppi::NormalizedParamInterface& param(int index) const { return gui().get_dsp()->get_param_ref(index); }

	// Made here and kept until the harness goes; inited and built by the caller.
	template <class P>
	P& add_pane()
	{
		auto pane_sptr = std::make_shared<P>();
		_pane_list.push_back(pane_sptr);
		return *pane_sptr;
	}

	// The pane layout in the window's centre split, in place of the browser's.
	void show_layout()
	{
		pengui::CtrlGroupSplit& centre = gui().use_gui_layout().use_cgs(CENTRE_CGS);
		gui_tree_empty(centre);
		centre.push_back(_layout.use_cgs(0), CENTRE_H);
		centre.refresh_child_coord();
		centre.invalidate_all();
	}

	intptr_t dispatch(std::int32_t opcode) { return _effect_ptr->dispatcher(_effect_ptr, opcode, 0, 0, nullptr, 0); }
	void open() { dispatch(mppi::vst2::EffOpcode_EDIT_OPEN); }
	void idle() { dispatch(mppi::vst2::EffOpcode_EDIT_IDLE); }

	// The top left corner of the control's hit box, in window coordinates.
	static pengui::Coord2D hit_point(pengui::ControlInterface const& ctrl)
	{
		pengui::Rect const& box = ctrl.get_box();
		return ctrl.get_coord() + pengui::Coord2D(box.left, box.top);
	}

	void drag(pengui::Coord2D const& pos, int dy, int button = 1)
	{
		post_drag(win(), pos, dy, button);
		idle();
	}

	// The centre of the window: under the 61-pixel top band, left of the
	// 135-pixel right column, as high as the centre background.
	static constexpr int CENTRE_X = 0;
	static constexpr int CENTRE_Y = 61;
	static constexpr int CENTRE_W = 467;
	static constexpr int CENTRE_H = 250;

	std::vector<pengui::AlphaRGB> grab_centre() { return grab_window_rect(win(), CENTRE_X, CENTRE_Y, CENTRE_W, CENTRE_H); }

	// "" when the centre equals the committed picture name.png to the last
	// bit; else what differs. PLX_UPDATE_GOLDEN=1 writes the picture anew.
	std::string compare_centre_with_golden(std::string const& name)
	{
		return compare_with_golden_png(grab_centre(), pengui::Coord2D(CENTRE_W, CENTRE_H),
		                               std::string(PLX_COMPACT_GOLDEN_DIR) + "/" + name + ".png", name);
	}

private:
	// The window layout's centre split, which the centre-pane manager fills.
	static constexpr int CENTRE_CGS = 5;

	RootBundle _bundle;
	mppi::vst2::AEffect* _effect_ptr = nullptr;
	::edition2::GuiPaneLayout _layout;
	std::vector<std::shared_ptr<void>> _pane_list;
};

}  // namespace edition2
}  // namespace plx_test
