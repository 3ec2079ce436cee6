// The second edition's scopes: built on opaque pictures into a group the
// window does not show, driven by their timer all the same.
#include "synth/params/FullJxvParam.h"
#include "synth/params/ParModAdditive.h"
#include "synth/params/ParamVoiceVol.h"
#include "synth/edition2/GuiOscilloMgr.h"
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JxvGuiLayout.h"

#include "app/synth/support/DspRootFixture.h"
#include "app/synth/support/JxvFixture.h"
#include "lib/pengui/ManualClock.h"
#include "lib/pengui/MemBuffer.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/ShowObject.h"
#include "pengui/headless/WindowImpl.h"
#include "sys/PersistentKeyList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <typeinfo>

namespace
{

using Mgr = edition2::GuiOscilloMgr;
using pengui::AlphaRGB;
using pengui::Coord2D;

AlphaRGB rgb(int r, int g, int b, int a = 0)
{
	return AlphaRGB { std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), std::uint8_t(a) };
}

AlphaRGB const fill_col = rgb(18, 50, 18);

// The editor's own scope manager, initialised and built over a DSP part, with
// a headless window that takes the timers the layout's first group asks for.
// The layout itself is not built: its first group is the window's root.
struct CompactScopeRig
{
	plx_test::DspRootFixture dsp_f;
	pengui::headless::WindowImpl win { Coord2D(100, 100) };
	edition2::JXVarnixGui gui;
	Mgr& mgr = gui.use_oscillo_mgr();

	explicit CompactScopeRig(bool build_flag = true)
	{
		gui.set_dsp(*dsp_f.dsp);
		win.set_ctrl_group_root(gui.use_gui_layout().use_cgi(Mgr::TIMER_CGI));
		if (build_flag)
		{
			EXPECT_EQ(0, mgr.init(gui));
			EXPECT_EQ(0, mgr.build());
		}
	}
	~CompactScopeRig()
	{
		mgr.stop_drawing();
		mgr.restore();
		win.detach_roots();
	}
	std::string pref_path() const { return dsp_f.dsp->get_pref_path(); }
};

// What a scope shows: its display drawn into a 118 x 50 buffer over another
// colour (the scope is never shown, so its own redraw is not asked).
struct Shown : public pengui_test::MemBuffer
{
	explicit Shown(Mgr::Scope& scope) : MemBuffer(Coord2D(118, 50), rgb(200, 0, 200, 255))
	{
		scope.use_display().redraw(pengui::Rect(0, 0, 118, 50), *this);
	}
};

// The setting is per user and outlives the test: it goes back to "1".
struct ScopeSetting
{
	std::string _path;
	ScopeSetting(std::string const& path, std::string const& txt) : _path(path)
	{
		sys::PersistentKeyList(_path, false).set_key(Mgr::_key_display_0, txt);
	}
	~ScopeSetting() { sys::PersistentKeyList(_path, false).set_key(Mgr::_key_display_0, "1"); }
	std::string get() const
	{
		std::string txt;
		sys::PersistentKeyList(_path, false).get_key(Mgr::_key_display_0, txt);
		return txt;
	}
};

TEST(GuiOscilloMgrCompact, three_scopes_in_the_group_the_window_does_not_hold)
{
	CompactScopeRig rig;
	pengui::CtrlGroupItem& group = rig.gui.use_gui_layout().use_cgi(Mgr::SCOPE_CGI);
	ASSERT_EQ(3, group.get_nbr_controls());
	struct Case { int scope; int x; int y; };
	Case const case_arr[] = {
		{ Mgr::ScopeIndex_PARAM, 16, 14 }, { Mgr::ScopeIndex_LFO, 15, 14 }, { Mgr::ScopeIndex_ADSR, 17, 15 },
	};
	for (Case const& c : case_arr)
	{
		Mgr::Scope& scope = rig.mgr.use_scope(c.scope);
		EXPECT_EQ(Coord2D(c.x, c.y), scope.get_rel_coord()) << c.scope;
		EXPECT_EQ(pengui::Rect(0, 0, 118, 50), scope.get_box()) << c.scope;
		EXPECT_EQ(Coord2D(148, 70), scope.use_display().use_back_buffer().get_size()) << c.scope;
		EXPECT_FALSE(scope.check_point(scope.get_coord() + Coord2D(5, 5))) << c.scope;
		EXPECT_FALSE(scope.is_shown()) << c.scope;
	}
	// Pushed LFO, envelope, parameter: the parameter scope is on top.
	EXPECT_EQ(static_cast<pengui::ControlInterface*>(&rig.mgr.use_scope(Mgr::ScopeIndex_LFO)), group.use_control(0));
	EXPECT_EQ(static_cast<pengui::ControlInterface*>(&rig.mgr.use_scope(Mgr::ScopeIndex_ADSR)), group.use_control(1));
	EXPECT_EQ(static_cast<pengui::ControlInterface*>(&rig.mgr.use_scope(Mgr::ScopeIndex_PARAM)), group.use_control(2));
	EXPECT_EQ(rig.pref_path(), rig.mgr.get_pref_path());
}

// Idle, the parameter scope draws a flat line at the bottom and the
// modulator scopes one at mid height, in the trace colour over the fill:
// out of sight, once they show.
TEST(GuiOscilloMgrCompact, ticks_draw_the_idle_probes_in_the_editions_colours)
{
	pengui_test::ManualClock clock(40);
	CompactScopeRig rig;
	rig.mgr.start_drawing(1.0f / 30);
	int const id = rig.mgr.get_timer_id();
	ASSERT_GE(id, 0);
	EXPECT_FLOAT_EQ(1.0f / 30, float(rig.win.get_running_timers().at(id)));
	for (int n = 0; n < 3; ++n)
	{
		clock.advance(1.0 / 30);
		ASSERT_TRUE(rig.win.fire_timer(id));
	}
	for (int i = 0; i < Mgr::ScopeIndex_NBR_ELT; ++i)
	{
		pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
		rig.mgr.use_scope(i).send_message(show);
	}
	// Parameter scope: y 1 with amp 48 and offset 1: rows 48.75 to 50.25, cut
	// at the visible height. Modulator scopes: y 0.5: rows 24.75 to 26.25.
	struct Case { int scope; int full_row; int clear_row; };
	Case const case_arr[] = {
		{ Mgr::ScopeIndex_PARAM, 49, 47 }, { Mgr::ScopeIndex_LFO, 25, 23 }, { Mgr::ScopeIndex_ADSR, 25, 27 },
	};
	for (Case const& c : case_arr)
	{
		Shown buf(rig.mgr.use_scope(c.scope));
		// Full intensity stops one short of the colour (128, 255, 109).
		EXPECT_EQ(rgb(127, 254, 108), buf.at(117, c.full_row)) << c.scope;
		EXPECT_EQ(fill_col, buf.at(117, c.clear_row)) << c.scope;
		EXPECT_EQ(fill_col, buf.at(0, c.full_row)) << c.scope;
	}
}

TEST(GuiOscilloMgrCompact, the_scope_display_setting_starts_and_stops_the_timer)
{
	struct Case { char const* txt; bool run; };
	Case const case_arr[] = { { "0", false }, { "1", true }, { "x", true } };
	for (Case const& c : case_arr)
	{
		CompactScopeRig rig(false);
		ScopeSetting const setting(rig.pref_path(), c.txt);
		rig.mgr.init(rig.gui);
		rig.mgr.build();
		EXPECT_EQ(c.run, rig.mgr.is_display_enabled()) << c.txt;
		rig.mgr.start_drawing(1.0f / 30);
		EXPECT_TRUE(rig.mgr.is_drawing_requested());
		EXPECT_EQ(c.run, rig.mgr.is_running()) << c.txt;
		EXPECT_EQ(c.run ? 1u : 0u, rig.win.get_running_timers().size()) << c.txt;

		// Switched on while the editor is open: drawing starts at once and
		// the setting is kept.
		rig.mgr.enable_display(true);
		EXPECT_TRUE(rig.mgr.is_running()) << c.txt;
		EXPECT_EQ(1u, rig.win.get_running_timers().size()) << c.txt;
		EXPECT_EQ("1", setting.get());
		rig.mgr.enable_display(false);
		EXPECT_FALSE(rig.mgr.is_running()) << c.txt;
		EXPECT_TRUE(rig.win.get_running_timers().empty()) << c.txt;
		EXPECT_EQ("0", setting.get());

		// Closed, switching on starts nothing.
		rig.mgr.stop_drawing();
		rig.mgr.enable_display(true);
		EXPECT_FALSE(rig.mgr.is_running());
		EXPECT_FALSE(rig.mgr.is_drawing_requested());
	}
}

// Stopping clears the scopes; the next start begins with one column.
TEST(GuiOscilloMgrCompact, stopping_empties_the_scopes)
{
	pengui_test::ManualClock clock(40);
	CompactScopeRig rig;
	rig.mgr.start_drawing(1.0f / 30);
	clock.advance(0.2);
	ASSERT_TRUE(rig.win.fire_timer(rig.mgr.get_timer_id()));
	rig.mgr.stop_drawing();
	EXPECT_TRUE(rig.win.get_running_timers().empty());
	for (int i = 0; i < Mgr::ScopeIndex_NBR_ELT; ++i)
	{
		pengui::PictureDrawableInterface& back = rig.mgr.use_scope(i).use_display().use_back_buffer();
		for (int p = 0; p < 148 * 70; ++p)
		{
			ASSERT_EQ(fill_col, back.get_data_ptr() [p]) << i << " " << p;
		}
	}
}

TEST(GuiOscilloMgrCompact, init_needs_a_dsp_part)
{
	edition2::JXVarnixGui gui;
	Mgr mgr;
	EXPECT_THROW(mgr.init(gui), std::bad_cast);
}

// The audio thread ticks the selected parameter while the window's timer
// draws the scopes from its probes on the editor's thread.
TEST(GuiOscilloMgrCompact, scopes_draw_while_the_audio_thread_ticks_the_selected_parameter)
{
	pengui_test::ManualClock clock(40);
	plx_test::JxvFixture jf;
	FullJxvParam<ParModAdditive<1, 1>> vol;
	jf.bind(vol, new ParamVoiceVol, 2.0);
	vol.use_lfo_mod().use_param_depth()->set_norm_val(1);
	CompactScopeRig rig;
	rig.mgr.select(&vol);
	rig.mgr.start_drawing(1.0f / 30);
	int const id = rig.mgr.get_timer_id();
	ASSERT_GE(id, 0);

	std::atomic<bool> done { false };
	std::atomic<long> nbr_tick { 0 };
	std::thread audio([&] {
		while (! done.load(std::memory_order_acquire))
		{
			jf.owner_flag.read_and_reset();
			vol.tick(64);
			nbr_tick.fetch_add(1, std::memory_order_relaxed);
		}
	});
	// Every frame waits for a few blocks, so however the threads are scheduled the
	// frames in sight span a whole LFO period.
	for (int n = 0; n < 200; ++n)
	{
		long const start = nbr_tick.load(std::memory_order_relaxed);
		while (nbr_tick.load(std::memory_order_relaxed) < start + 16)
		{
			std::this_thread::yield();
		}
		clock.advance((n % 3 + 1) / 30.0);
		ASSERT_TRUE(rig.win.fire_timer(id));
	}
	// The parameter lets go of the probes before the audio thread stops.
	rig.mgr.unselect(&vol);
	done.store(true, std::memory_order_release);
	audio.join();

	// The LFO moved its trace off the idle line somewhere.
	Shown buf(rig.mgr.use_scope(Mgr::ScopeIndex_LFO));
	int nbr_off_mid = 0;
	for (int x = 0; x < 118; ++x)
	{
		for (int y : { 5, 45 })
		{
			nbr_off_mid += (buf.at(x, y) != fill_col) ? 1 : 0;
		}
	}
	EXPECT_GT(nbr_off_mid, 0);
}

}  // namespace
