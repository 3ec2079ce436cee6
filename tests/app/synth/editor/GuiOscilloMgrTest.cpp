#include "app/synth/support/GuiRootFixture.h"
#include "app/synth/support/JxvFixture.h"

#include "synth/params/FullJxvParam.h"
#include "synth/editor/GuiOscilloMgr.h"
#include "synth/editor/JxvGuiLayout.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/engine/JxvScopeProbes.h"
#include "synth/params/ParModAdditive.h"
#include "synth/params/ParamVoiceVol.h"

#include "lib/pengui/ManualClock.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/ShowObject.h"
#include "sys/PersistentKeyList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace
{

using plx_test::GuiRootFixture;
using Mgr = GuiOscilloMgr;

std::string pref_path_of(GuiRootFixture& f)
{
	return f.dsp_f.dsp->get_pref_path();
}

// The setting is per user and outlives the test: it goes back to "1", which
// the other editor tests expect.
struct ScopeSetting
{
	std::string _path;
	ScopeSetting(std::string const& path, std::string const& txt) : _path(path)
	{
		sys::PersistentKeyList(_path, false).set_key(Mgr::_key_display_0, txt);
	}
	~ScopeSetting() { sys::PersistentKeyList(_path, false).set_key(Mgr::_key_display_0, "1"); }
};

std::pair<float, float> reading(Mgr& mgr, int scope)
{
	std::pair<float, float> r;
	mgr.use_scope_probe(scope).get_min_max(r.first, r.second);
	return r;
}

int count_drawn(Mgr::Scope& scope)
{
	pengui::PictureDrawableInterface& buf = scope.use_display().use_back_buffer();
	pengui::AlphaRGB const* const pix_ptr = buf.get_data_ptr();
	int n = 0;
	for (int i = 0; i < buf.get_size().x * buf.get_size().y; ++i)
	{
		n += (pix_ptr [i].a != 0) ? 1 : 0;
	}
	return n;
}

// A modulated parameter bound apart from the editor; with an LFO depth, its
// LFO moves it.
struct ParamRig
{
	plx_test::JxvFixture jf;
	FullJxvParam<ParModAdditive<1, 1>> vol;

	explicit ParamRig(double val, float lfo_depth = 0)
	{
		jf.bind(vol, new ParamVoiceVol, val);
		vol.use_lfo_mod().use_param_depth()->set_norm_val(lfo_depth);
	}
	void tick(int n = 1)
	{
		for (int i = 0; i < n; ++i)
		{
			vol.tick(256);
		}
	}
};

TEST(GuiOscilloMgrLife, built_with_idle_probes_and_the_parameter_scope_out_of_sight)
{
	GuiRootFixture f;
	Mgr& mgr = f.gui->use_oscillo_mgr();
	EXPECT_EQ(f.gui.get(), mgr.get_gui());
	EXPECT_EQ(pref_path_of(f), mgr.get_pref_path());
	EXPECT_FALSE(mgr.is_running());
	EXPECT_FALSE(mgr.is_drawing_requested());
	EXPECT_EQ(nullptr, mgr.get_selected_param());
	// Idle: a flat line at the bottom, and two at mid height.
	EXPECT_EQ(std::make_pair(1.0f, 1.0f), reading(mgr, Mgr::ScopeIndex_PARAM));
	EXPECT_EQ(std::make_pair(0.5f, 0.5f), reading(mgr, Mgr::ScopeIndex_LFO));
	EXPECT_EQ(std::make_pair(0.5f, 0.5f), reading(mgr, Mgr::ScopeIndex_ADSR));

	EXPECT_EQ(1, f.gui->use_gui_layout().use_cgi(Mgr::SCOPE_CGI).get_nbr_controls());
	struct Case { int scope; int x; int y; };
	for (Case const& c : { Case { Mgr::ScopeIndex_PARAM, 516, 6 }, Case { Mgr::ScopeIndex_LFO, 39, 21 },
	                       Case { Mgr::ScopeIndex_ADSR, 37, 21 } })
	{
		Mgr::Scope& scope = mgr.use_scope(c.scope);
		EXPECT_EQ(pengui::Coord2D(c.x, c.y), scope.get_rel_coord()) << c.scope;
		// The null checker: no click ever lands on a scope.
		EXPECT_FALSE(scope.check_point(scope.get_rel_coord() + pengui::Coord2D(5, 5))) << c.scope;
	}
}

TEST(GuiOscilloMgrLife, the_scope_display_setting_decides_whether_the_scopes_run)
{
	struct Case { char const* txt; bool run; };
	for (Case const& c : { Case { "0", false }, Case { "7", true }, Case { "abc", true }, Case { "", true },
	                       Case { " 0", false }, Case { "-2", true }, Case { "99999999999999999999", true } })
	{
		GuiRootFixture f(false);
		ScopeSetting const setting(pref_path_of(f), c.txt);
		f.gui->init();
		f.gui->set_default_state();
		Mgr& mgr = f.gui->use_oscillo_mgr();
		EXPECT_EQ(c.run, mgr.is_display_enabled()) << c.txt;
		for (int n = 0; n < 2; ++n)
		{
			ASSERT_EQ(0, f.gui->open(nullptr));
			EXPECT_TRUE(mgr.is_drawing_requested());
			EXPECT_EQ(c.run, mgr.is_running()) << c.txt;
			// With the slow and fast timers and the clip LED's.
			EXPECT_EQ(c.run ? 4u : 3u, f.win.get_running_timers().size()) << c.txt;
			f.gui->close();
			EXPECT_FALSE(mgr.is_running());
			EXPECT_FALSE(mgr.is_drawing_requested());
			EXPECT_TRUE(f.win.get_running_timers().empty());
		}
	}
}

TEST(GuiOscilloMgrLife, starting_again_while_running_clears_the_old_timer_first)
{
	GuiRootFixture f;
	Mgr& mgr = f.gui->use_oscillo_mgr();
	ASSERT_EQ(0, f.gui->open(nullptr));
	int const first_id = mgr.get_timer_id();
	ASSERT_GE(first_id, 0);
	mgr.start_drawing(0.05f);
	EXPECT_NE(first_id, mgr.get_timer_id());
	EXPECT_EQ(0u, f.win.get_running_timers().count(first_id));
	EXPECT_DOUBLE_EQ(double(0.05f), f.win.get_running_timers().at(mgr.get_timer_id()));
	EXPECT_EQ(4u, f.win.get_running_timers().size());
	EXPECT_FLOAT_EQ(0.05f, mgr.get_period());
}

// The window outlives the editor: no timer of the editor's may stay in it.
TEST(GuiOscilloMgrLife, an_editor_destroyed_while_open_leaves_no_timer_behind)
{
	GuiRootFixture f;
	ASSERT_EQ(0, f.gui->open(nullptr));
	ASSERT_TRUE(f.gui->use_oscillo_mgr().is_running());
	f.gui.reset(new JXVarnixGui);
	EXPECT_TRUE(f.win.get_running_timers().empty());
}

// The window's ticks redraw the scopes from the live probes; once stopped,
// the scopes are empty.
TEST(GuiOscilloMgrLife, ticks_draw_the_selected_parameter_and_stopping_empties_the_scopes)
{
	pengui_test::ManualClock clock(50);
	GuiRootFixture f;
	ParamRig rig(4.0, 1.0f);
	Mgr& mgr = f.gui->use_oscillo_mgr();
	mgr.select(&rig.vol);
	ASSERT_EQ(0, f.gui->open(nullptr));
	int const id = mgr.get_timer_id();
	rig.tick(4);
	EXPECT_NE(std::make_pair(1.0f, 1.0f), reading(mgr, Mgr::ScopeIndex_PARAM));
	for (int n = 0; n < 3; ++n)
	{
		clock.advance(1.0 / 30);
		ASSERT_TRUE(f.win.fire_timer(id));
		rig.tick();
	}
	EXPECT_GT(count_drawn(mgr.use_scope(Mgr::ScopeIndex_PARAM)), 0);
	EXPECT_GT(count_drawn(mgr.use_scope(Mgr::ScopeIndex_LFO)), 0);

	f.gui->close();
	for (int i = 0; i < Mgr::ScopeIndex_NBR_ELT; ++i)
	{
		EXPECT_EQ(0, count_drawn(mgr.use_scope(i))) << i;
	}
	EXPECT_FALSE(f.win.fire_timer(id));
	f.gui->restore();
}

// None of the first edition's scopes is in sight: past the first column
// (from the cleared start to the idle line), their idle ticks draw nothing,
// and a scope told it shows draws the columns it counted.
TEST(GuiOscilloMgrLife, idle_ticks_leave_the_scopes_out_of_sight_undrawn)
{
	pengui_test::ManualClock clock(50);
	GuiRootFixture f;
	Mgr& mgr = f.gui->use_oscillo_mgr();
	ASSERT_EQ(0, f.gui->open(nullptr));
	int const id = mgr.get_timer_id();
	auto fire = [&] (int nbr) {
		for (int n = 0; n < nbr; ++n)
		{
			clock.advance(1.0 / 30);
			ASSERT_TRUE(f.win.fire_timer(id));
		}
	};
	fire(1);
	int drawn_arr[Mgr::ScopeIndex_NBR_ELT] {};
	for (int i = 0; i < Mgr::ScopeIndex_NBR_ELT; ++i)
	{
		drawn_arr[i] = count_drawn(mgr.use_scope(i));
	}
	fire(5);
	for (int i = 0; i < Mgr::ScopeIndex_NBR_ELT; ++i)
	{
		Mgr::Scope& scope = mgr.use_scope(i);
		EXPECT_FALSE(scope.is_shown()) << i;
		EXPECT_EQ(drawn_arr[i], count_drawn(scope)) << i;
		pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
		scope.send_message(show);
		EXPECT_GT(count_drawn(scope), drawn_arr[i]) << i;
	}
	f.gui->close();
	f.gui->restore();
}

TEST(GuiOscilloMgrSelect, probes_follow_the_selection)
{
	ParamRig a(4.0);
	ParamRig b(2.0);
	JxvScopeProbes probes;
	Mgr mgr;
	mgr.set_probes(probes);
	pengui::OscilloProbeInterface& param_probe = mgr.use_scope_probe(Mgr::ScopeIndex_PARAM);
	auto param_reading = [&mgr] { return reading(mgr, Mgr::ScopeIndex_PARAM); };

	// The top of the range is drawn at the top (0), its middle half way.
	mgr.select(&a.vol);
	EXPECT_EQ(&a.vol, mgr.get_selected_param());
	pengui::OscilloProbeInterface& live_probe = mgr.use_scope_probe(Mgr::ScopeIndex_PARAM);
	EXPECT_NE(&param_probe, &live_probe);
	a.tick();
	live_probe.reset();
	EXPECT_EQ(std::make_pair(0.0f, 0.0f), param_reading());

	// unselect(null) only turns the scopes to the idle probes: the parameter
	// still feeds its probes.
	mgr.unselect(nullptr);
	EXPECT_EQ(&a.vol, mgr.get_selected_param());
	EXPECT_EQ(&param_probe, &mgr.use_scope_probe(Mgr::ScopeIndex_PARAM));
	a.vol.use_param().set_norm_val(0.5f);
	a.tick(8);
	mgr.select(nullptr);
	EXPECT_EQ(&live_probe, &mgr.use_scope_probe(Mgr::ScopeIndex_PARAM));
	EXPECT_GT(param_reading().second, 0.0f);

	// Another parameter takes the probes from the first.
	mgr.select(&b.vol);
	EXPECT_EQ(&b.vol, mgr.get_selected_param());
	b.tick();
	live_probe.reset();
	float const xb = 1 - b.vol.use_param().get_norm_val();
	EXPECT_EQ(std::make_pair(xb, xb), param_reading());
	a.vol.use_param().set_norm_val(1.0f);
	a.tick(8);
	EXPECT_EQ(std::make_pair(xb, xb), param_reading());

	// Unselected, it reaches the probes no more.
	mgr.unselect(&b.vol);
	EXPECT_EQ(nullptr, mgr.get_selected_param());
	EXPECT_EQ(&param_probe, &mgr.use_scope_probe(Mgr::ScopeIndex_PARAM));
	b.vol.use_param().set_norm_val(1.0f);
	b.tick(8);
	mgr.select(nullptr);
	EXPECT_EQ(std::make_pair(xb, xb), param_reading());
}

// The LFO and envelope scopes read the parameter's own modulators.
TEST(GuiOscilloMgrSelect, the_modulator_scopes_read_the_parameters_lfo)
{
	ParamRig a(2.0, 1.0f);
	JxvScopeProbes probes;
	Mgr mgr;
	mgr.set_probes(probes);
	mgr.select(&a.vol);
	bool moved_flag = false;
	for (int n = 0; n < 200 && ! moved_flag; ++n)
	{
		a.tick();
		moved_flag = (reading(mgr, Mgr::ScopeIndex_LFO) != std::make_pair(0.5f, 0.5f));
	}
	EXPECT_TRUE(moved_flag);
	mgr.unselect(&a.vol);
	EXPECT_EQ(std::make_pair(0.5f, 0.5f), reading(mgr, Mgr::ScopeIndex_LFO));
	EXPECT_EQ(std::make_pair(0.5f, 0.5f), reading(mgr, Mgr::ScopeIndex_ADSR));
}

// Before shutdown the editor takes its probes back from the parameter.
TEST(GuiOscilloMgrSelect, restore_lets_the_selected_parameter_go)
{
	ParamRig a(4.0);
	JxvScopeProbes probes;
	Mgr mgr;
	mgr.set_probes(probes);
	mgr.restore();
	mgr.select(&a.vol);
	a.tick();
	mgr.restore();
	EXPECT_EQ(nullptr, mgr.get_selected_param());
	EXPECT_EQ(std::make_pair(1.0f, 1.0f), reading(mgr, Mgr::ScopeIndex_PARAM));
	mgr.select(nullptr);
	mgr.use_scope_probe(Mgr::ScopeIndex_PARAM).reset();
	a.vol.use_param().set_norm_val(0.5f);
	a.tick(8);
	EXPECT_EQ(std::make_pair(0.0f, 0.0f), reading(mgr, Mgr::ScopeIndex_PARAM));
}

// The probes are the DSP part's: an editor that goes without letting its
// parameter go leaves the parameter ticking them, never the editor.
TEST(GuiOscilloMgrSelect, a_parameter_an_editor_left_hooked_ticks_the_dsp_part_probes)
{
	ParamRig a(4.0);
	JxvScopeProbes probes;
	{
		auto mgr = std::make_unique<Mgr>();
		mgr->set_probes(probes);
		mgr->select(&a.vol);
		EXPECT_EQ(&probes.param, &mgr->use_scope_probe(Mgr::ScopeIndex_PARAM));
		EXPECT_EQ(&probes.lfo, &mgr->use_scope_probe(Mgr::ScopeIndex_LFO));
		EXPECT_EQ(&probes.adsr, &mgr->use_scope_probe(Mgr::ScopeIndex_ADSR));
	}
	a.tick(4);
	float lo = 1;
	float hi = 1;
	probes.param.get_min_max(lo, hi);
	EXPECT_FLOAT_EQ(0.0f, lo);
	// A manager without probes hooks nothing.
	ParamRig b(2.0);
	Mgr bare;
	bare.select(&b.vol);
	EXPECT_EQ(nullptr, bare.get_selected_param());
}

// An editor built over the DSP part shows the DSP part's probes.
TEST(GuiOscilloMgrSelect, an_editor_shows_the_dsp_part_probes)
{
	GuiRootFixture f;
	ParamRig a(4.0);
	Mgr& mgr = f.gui->use_oscillo_mgr();
	mgr.select(&a.vol);
	EXPECT_EQ(&f.dsp_f.dsp->use_scope_probes().param, &mgr.use_scope_probe(Mgr::ScopeIndex_PARAM));
	f.gui->restore();
	EXPECT_EQ(nullptr, mgr.get_selected_param());
}

TEST(GuiOscilloMgrSelect, init_needs_a_dsp_part)
{
	JXVarnixGui gui;
	Mgr mgr;
	EXPECT_THROW(mgr.init(gui), std::bad_cast);
}

}  // namespace
