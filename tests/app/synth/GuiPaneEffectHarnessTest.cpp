// The effect panes as a root would show them: the plug-in made by its entry
// point with the first edition's skin, a pane built into the centre in
// place of the browser, the window drawn headless and compared with a
// committed picture, and a click on a flip-flop followed to the host. Each
// case runs in a process of its own: pictures once read stay for the
// process's life, and the other tests read the test skin.

#include "synth/GuiConstants.h"
#include "synth/GuiPaneEffect.h"
#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixBkg.h"
#include "synth/JXVarnixDsp.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiLayout.h"
#include "synth/gui_tree_fnc.h"

#include "support/DspRootFixture.h"
#include "lib/pengui/ManualClock.h"

#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/TimerServiceManual.h"
#include "mppi/vst2linux/main_vst2linux.hpp"
#include "pengui/CtrlGroupSplit.h"
#include "pengui/EventTranslator.h"
#include "pengui/TimerMultiClient.h"
#include "pengui/headless/WindowImpl.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace mppi::vst2;

// The engine with its parameters shown to the host, so the adapter reports
// the editor's changes as automation.
class VisibleParamDsp : public JXVarnixDsp
{
public:
	double get_property(const char* name_0) const override
	{
		if (name_0 != nullptr && std::string(name_0) == "hide_parameters")
		{
			return 0.0;
		}
		return JXVarnixDsp::get_property(name_0);
	}
};

class HarnessEditor : public JXVarnixGui
{
public:
	HarnessEditor() { _last_ptr = this; }
	~HarnessEditor() override { _last_ptr = nullptr; }
	static inline HarnessEditor* _last_ptr = nullptr;
};

struct Automation
{
	int32_t index;
	float val;
};
std::vector<Automation> g_automation;

intptr_t host_cb(AEffect*, int32_t opcode, int32_t index, intptr_t, void*, float opt)
{
	if (opcode == HostOpcode_AUTOMATE)
	{
		g_automation.push_back(Automation { index, opt });
		return 1;
	}
	return (opcode == HostOpcode_VERSION) ? 2400 : 0;
}

intptr_t dispatch(AEffect* e, int32_t opcode, void* ptr = nullptr)
{
	return e->dispatcher(e, opcode, 0, 0, ptr, 0);
}

// A bundle as the build lays it out, its pictures those the skin
// generator drew for the first edition.
class HarnessBundle
{
public:
	HarnessBundle()
	{
		std::string const c = _bundle.path() + "/Contents";
		::mkdir((c + "/x86_64-linux").c_str(), 0755);
		std::ofstream(c + "/x86_64-linux/Plexivo.so") << "";
		std::ofstream(c + "/Info.plist") << "<plist><dict>\n\t<key>CFBundleIdentifier</key>\n\t"
			"<string>com.Brantel.Plexivo.Macho.Vst</string>\n</dict></plist>\n";
		mppi::BtpbFileOp::save_bank((c + "/Resources/btpb/static_presets.btpb").c_str(), plx_test::make_flat_bank());
		_ok = (::symlink(PLX_SKIN1_DIR, (c + "/Resources/apic2").c_str()) == 0);
		_param._so_path = c + "/x86_64-linux/Plexivo.so";
		_param._timer_factory = [] { return std::unique_ptr<mppi::TimerService>(new mppi::TimerServiceManual); };
		_param._window_factory = [] (pengui::Coord2D const& size) -> std::unique_ptr<pengui::Window> {
			return std::make_unique<pengui::headless::WindowImpl>(size);
		};
	}

	bool _ok = false;
	mppi::vst2_main::EntryParam _param;
	plx_test::RootBundle _bundle;
};

// The RGB bytes of a PNG file, empty when it cannot be read.
std::vector<std::uint8_t> read_png_rgb(std::string const& path, pengui::Coord2D& size)
{
	png_image image {};
	image.version = PNG_IMAGE_VERSION;
	if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
	{
		return {};
	}
	image.format = PNG_FORMAT_RGB;
	std::vector<std::uint8_t> pix(PNG_IMAGE_SIZE(image));
	if (png_image_finish_read(&image, nullptr, pix.data(), 0, nullptr) == 0)
	{
		return {};
	}
	size = pengui::Coord2D(int(image.width), int(image.height));
	return pix;
}

// The RGB bytes of a zone of the window.
std::vector<std::uint8_t> grab_rgb(pengui::headless::WindowImpl const& win, pengui::Rect const& zone)
{
	std::vector<std::uint8_t> pix;
	for (int y = zone.top; y < zone.bottom; ++y)
	{
		for (int x = zone.left; x < zone.right; ++x)
		{
			pengui::AlphaRGB const c = win.get_pixel(x, y);
			pix.insert(pix.end(), { c.r, c.g, c.b });
		}
	}
	return pix;
}

bool write_png_rgb(std::string const& path, std::vector<std::uint8_t> const& pix, pengui::Coord2D const& size)
{
	png_image image {};
	image.version = PNG_IMAGE_VERSION;
	image.width = png_uint_32(size.x);
	image.height = png_uint_32(size.y);
	image.format = PNG_FORMAT_RGB;
	return png_image_write_to_file(&image, path.c_str(), 0, pix.data(), 0, nullptr) != 0;
}

// "" when the centre pane's picture equals the golden one; the rest of the
// window belongs to other panels. PLX_UPDATE_GOLDEN=1 writes the golden
// picture anew instead.
std::string compare_with_golden(pengui::headless::WindowImpl const& win, pengui::Rect const& zone,
                                std::string const& name)
{
	std::string const golden = std::string(PLX_SYNTH_GOLDEN_DIR) + "/" + name;
	pengui::Coord2D const shot_size(zone.right - zone.left, zone.bottom - zone.top);
	std::vector<std::uint8_t> const got = grab_rgb(win, zone);
	char const* const update = std::getenv("PLX_UPDATE_GOLDEN");
	if (update != nullptr && std::string(update) == "1" && !write_png_rgb(golden, got, shot_size))
	{
		return "cannot write " + golden;
	}
	pengui::Coord2D golden_size;
	std::vector<std::uint8_t> const want = read_png_rgb(golden, golden_size);
	if (want.empty())
	{
		return "cannot read " + golden;
	}
	if (!(shot_size == golden_size))
	{
		return "size differs from " + golden;
	}
	std::size_t nbr_diff = 0;
	std::size_t first_diff = got.size();
	for (std::size_t i = 0; i < got.size(); ++i)
	{
		if (got [i] != want [i])
		{
			first_diff = std::min(first_diff, i);
			++nbr_diff;
		}
	}
	if (nbr_diff == 0)
	{
		return "";
	}
	std::ostringstream msg;
	msg << nbr_diff << " bytes differ from " << golden << ", first at pixel "
	    << first_diff / 3 % std::size_t(shot_size.x) << "," << first_diff / 3 / std::size_t(shot_size.x);
	return msg.str();
}

// What a case does with the open editor, its pane built into the centre;
// answers "" or what went wrong.
// zone: where the centre pane lies in the window.
using PaneCheck = std::function<std::string (AEffect&, JXVarnixGui&, pengui::headless::WindowImpl&,
                                             pengui::Rect const& zone)>;

// Makes the plug-in, builds the pane P into the centre with build_fnc,
// opens the editor and runs the check. Answers "" or what went wrong.
template <class P>
std::string run_with_pane(std::function<int (P&, JXVarnixGui&, GuiPaneLayout&)> const& build_fnc,
                          PaneCheck const& check)
{
	pengui_test::ManualClock clock(100.0);
	HarnessBundle b;
	if (!b._ok)
	{
		return "cannot link the skin " PLX_SKIN1_DIR;
	}
	g_automation.clear();
	AEffect* const e = mppi::vst2_main::create_aeffect<VisibleParamDsp, JXVarnixBkg, HarnessEditor>(&host_cb, b._param);
	if (e == nullptr || HarnessEditor::_last_ptr == nullptr)
	{
		return "no plug-in";
	}
	std::string ret;
	{
		JXVarnixGui& gui = *HarnessEditor::_last_ptr;
		auto& win = *static_cast<pengui::headless::WindowImpl*>(static_cast<pengui::Window*>(gui.get_msg_mgr_ptr()));
		// The layout lists the pane's controls: it goes first.
		P pane;
		GuiPaneLayout layout;
		layout.init(gui);
		layout.build();
		if (build_fnc(pane, gui, layout) != 0)
		{
			ret = "the pane's init or build failed";
		}
		// In the browser's place.
		pengui::CtrlGroupSplit& centre = gui.use_gui_layout().use_cgs(3);
		gui_tree_empty(centre);
		centre.push_back(layout.use_cgs(0), GuiConstants::CG_H_BROWSER_PANE);
		centre.refresh_child_coord();
		if (ret.empty() && dispatch(e, EffOpcode_EDIT_OPEN) != 1)
		{
			ret = "the editor does not open";
		}
		if (ret.empty())
		{
			centre.invalidate_all();
			win.redraw_pending();
			pengui::Coord2D const pos = layout.use_cgs(0).get_coord();
			pengui::Rect const zone(pos.x, pos.y, pos.x + GuiConstants::CG_W_BROWSER_PANE,
			                        pos.y + GuiConstants::CG_H_BROWSER_PANE);
			ret = check(*e, gui, win, zone);
			dispatch(e, EffOpcode_EDIT_CLOSE);
		}
		gui_tree_empty(centre);
		// The pane goes before the editor: the editor must forget its meters.
		gui.use_timer_multi_client_fast().clear_list();
	}
	e->dispatcher(e, EffOpcode_CLOSE, 0, 0, nullptr, 0);
	return ret;
}

void expect_in_own_process(std::function<std::string ()> const& run)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT({
		std::string const ret = run();
		std::fprintf(stderr, "%s\n", ret.empty() ? "harness ok" : ret.c_str());
		std::_Exit(ret.empty() ? 0 : 1);
	}, ::testing::ExitedWithCode(0), "harness ok");
}

PaneCheck golden_check(std::string const& name)
{
	return [name] (AEffect&, JXVarnixGui&, pengui::headless::WindowImpl& win, pengui::Rect const& zone) {
		return compare_with_golden(win, zone, name);
	};
}

std::function<int (GuiPaneEffectBand&, JXVarnixGui&, GuiPaneLayout&)> build_band(int band)
{
	return [band] (GuiPaneEffectBand& p, JXVarnixGui& gui, GuiPaneLayout& layout) {
		int const ret = p.init(gui, band);
		return (ret != 0) ? ret : p.build(layout);
	};
}

template <class P>
int build_plain(P& p, JXVarnixGui& gui, GuiPaneLayout& layout)
{
	int const ret = p.init(gui);
	return (ret != 0) ? ret : p.build(layout);
}

}  // namespace

TEST(GuiPaneEffectHarnessTest, BandZeroMatchesItsGoldenPicture)
{
	expect_in_own_process([] {
		return run_with_pane<GuiPaneEffectBand>(build_band(0), golden_check("effect_band_0.png"));
	});
}

TEST(GuiPaneEffectHarnessTest, BandThreeMatchesItsGoldenPicture)
{
	expect_in_own_process([] {
		return run_with_pane<GuiPaneEffectBand>(build_band(3), golden_check("effect_band_3.png"));
	});
}

TEST(GuiPaneEffectHarnessTest, GlobalPaneMatchesItsGoldenPicture)
{
	expect_in_own_process([] {
		return run_with_pane<GuiPaneEffectGlob>(build_plain<GuiPaneEffectGlob>, golden_check("effect_glob.png"));
	});
}

TEST(GuiPaneEffectHarnessTest, EffectPaneMatchesItsGoldenPicture)
{
	expect_in_own_process([] {
		return run_with_pane<GuiPaneEffect>(build_plain<GuiPaneEffect>, golden_check("effect_pane.png"));
	});
}

// A click on the delay-link flip-flop, as the window reports it, reaches the
// host as automation of parameter 632 through the adapter.
TEST(GuiPaneEffectHarnessTest, AClickOnALinkFlipFlopReachesTheHost)
{
	expect_in_own_process([] {
		GuiPaneEffectGlob* glob_ptr = nullptr;
		auto build = [&glob_ptr] (GuiPaneEffectGlob& p, JXVarnixGui& gui, GuiPaneLayout& layout) {
			glob_ptr = &p;
			return build_plain(p, gui, layout);
		};
		auto check = [&glob_ptr] (AEffect& e, JXVarnixGui& gui, pengui::headless::WindowImpl& win,
		                          pengui::Rect const&) -> std::string {
			pengui::FlipFlop& ff = glob_ptr->use_delay_link_ff();
			double const before = ff.get_val();
			using Ev = pengui::EventTranslator;
			Ev::PointerEvent ev;
			ev._type = Ev::Type_PRESS;
			ev._button = 1;
			ev._pos = ff.get_coord() + pengui::Coord2D(4, 4);
			win.post_event(ev);
			ev._type = Ev::Type_RELEASE;
			win.post_event(ev);
			dispatch(&e, EffOpcode_EDIT_IDLE);
			float const want = (before < 0.5) ? 1.0f : 0.0f;
			if (ff.get_val() != double(want))
			{
				return "the flip-flop did not turn";
			}
			if (gui.get_dsp()->get_param_ref(632).get_norm_val() != want)
			{
				return "the parameter did not follow";
			}
			for (Automation const& a : g_automation)
			{
				if (a.index == 632 && a.val == want)
				{
					return "";
				}
			}
			std::ostringstream msg;
			msg << "no automation of 632 among " << g_automation.size();
			return msg.str();
		};
		return run_with_pane<GuiPaneEffectGlob>(build, check);
	});
}
