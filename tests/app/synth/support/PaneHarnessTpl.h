#pragma once

#include "DspRootFixture.h"
#include "OwnProcess.h"
#include "pane_rig_fnc.h"

#include "synth/engine/JXVarnixBkg.h"
#include "synth/editor/gui_tree_fnc.h"
#include "synth/panels/pane_bind_fnc.h"

#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/TimerServiceManual.h"
#include "mppi/vst2linux/main_vst2linux.hpp"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/CtrlGroupSplit.h"
#include "pengui/headless/WindowImpl.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plx_test
{

// The plug-in as its entry point makes it, with an edition's skin and a
// host that records what it is told to automate. The panes that the editor
// does not show are built into a centre layout of their own, hung in the
// window's centre split in place of the browser's. Ed names the edition's
// editor root (Root), DSP root (Dsp) and pane layout (Layout), its centre
// (CENTRE_CGS, CENTRE_X, _Y, _W, _H), how the bundle gets its skin
// (put_skin), the panels a binding reaches (init_mod_panels) and the
// folder of its committed pictures (golden_dir).
template <class Ed>
class PaneHarnessTpl
{
public:
	using Automation = plx_test::Automation;
	using ShownParamDsp = plx_test::ShownParamDsp<typename Ed::Dsp>;
	using Layout = typename Ed::Layout;

	class Editor : public Ed::Root
	{
	public:
		Editor() { instance() = this; }
		~Editor() override { instance() = nullptr; }
		static Editor*& instance() { static Editor* ptr = nullptr; return ptr; }
	};

	static constexpr int CENTRE_X = Ed::CENTRE_X;
	static constexpr int CENTRE_Y = Ed::CENTRE_Y;
	static constexpr int CENTRE_W = Ed::CENTRE_W;
	static constexpr int CENTRE_H = Ed::CENTRE_H;

	static std::vector<Automation>& automation() { return host_automation(); }

	// real_skin_flag: as Ed::put_skin takes it.
	// mod_first_flag: the panels that a modulated parameter's binding
	// reaches (its LFO, envelope and MIDI settings) are initialised before
	// the panes, as the editor does.
	PaneHarnessTpl(bool real_skin_flag, bool mod_first_flag)
	{
		automation().clear();
		// The entry point finds its bundle by the process's plug-in identity,
		// which the test programs of both editions share.
		std::string const c = _bundle.path() + "/Contents";
		std::filesystem::create_directories(c + "/x86_64-linux");
		std::ofstream(c + "/x86_64-linux/Plexivo.so") << "";
		std::ofstream(c + "/Info.plist") << "<plist><dict>\n\t<key>CFBundleIdentifier</key>\n\t<string>"
			<< "com.Brantel.Plexivo.Macho.Vst</string>\n</dict></plist>\n";
		mppi::BtpbFileOp::save_bank((c + "/Resources/btpb/static_presets.btpb").c_str(), make_flat_bank());
		Ed::put_skin(_bundle.path(), real_skin_flag);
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
				Ed::init_mod_panels(gui());
			}
			_layout.init(gui());
			_layout.build();
		}
	}

	~PaneHarnessTpl()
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
			gui_tree_empty(gui().use_gui_layout().use_cgs(Ed::CENTRE_CGS));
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
	Layout& layout() { return _layout; }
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

	// The pane layout in the centre, in place of the browser's.
	void show_layout()
	{
		pengui::CtrlGroupSplit& centre = gui().use_gui_layout().use_cgs(Ed::CENTRE_CGS);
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

	// The centre area of the window as drawn now.
	std::vector<pengui::AlphaRGB> grab_centre() { return grab_window_rect(win(), CENTRE_X, CENTRE_Y, CENTRE_W, CENTRE_H); }

	// "" when the centre equals the committed picture name.png to the last
	// bit; else what differs. PLX_UPDATE_GOLDEN=1 writes the picture anew.
	std::string compare_centre_with_golden(std::string const& name)
	{
		return compare_with_golden_png(grab_centre(), pengui::Coord2D(CENTRE_W, CENTRE_H),
		                               std::string(Ed::golden_dir()) + "/" + name + ".png", name);
	}

private:
	RootBundle _bundle;
	mppi::vst2::AEffect* _effect_ptr = nullptr;
	Layout _layout;
	std::vector<std::shared_ptr<void>> _pane_list;
};

// The pane built by build, drawn in a process of its own (as every picture
// comparison), against the committed picture name; args make the harness.
template <class Harness, class... Args>
void expect_pane_golden(char const* name, std::function<void (Harness&)> const& build, Args... args)
{
	expect_in_own_process([name, &build, args...] {
		Harness h(args...);
		if (!h.is_ready())
		{
			return std::string("no plug-in");
		}
		build(h);
		h.show_layout();
		h.open();
		return h.compare_centre_with_golden(name);
	});
}

}  // namespace plx_test
