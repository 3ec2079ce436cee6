#include "app/synth/support/GuiRootFixture.h"

#include "synth/editor/GuiTempo.h"
#include "synth/params/ParamTempo.h"
#include "synth/editor/JxvGuiLayout.h"

#include "mppi/editor/MetaControlList.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/CtrlGroupItem.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using plx_test::GuiRootFixture;

// An editor whose host answers "can_tempo" with can_tempo from the build on.
struct TempoFixture
{
	GuiRootFixture f { true, false };
	GuiTempo& tempo = f.gui->use_gui_tempo();
	pengui::CtrlGroupItem& column = f.gui->use_gui_layout().use_cgi(1);
	// The master panel's knobs, box, button, needles and LED share the column,
	// and so do the keyboard panel's two wheels.
	static constexpr int NBR_MASTER = 7 + 2;

	explicit TempoFixture(double can_tempo)
	{
		f.dsp_f.host._can_tempo = can_tempo;
		// The DSP part read its host's answer at its own init.
		f.dsp_f.dsp->use_tempo_param()->set_can_host_do_tempo(can_tempo > 0);
		f.gui->set_default_state();
	}
	mppi::NormalizedParamInterface& param() const { return f.dsp_f.dsp->get_param_ref(0); }
	void type(char const* txt)
	{
		tempo.use_text_box().set_text(txt);
		tempo.use_text_box().send_custom_event(TempoTextBoxListener::EVENT_TEXT_ENTERED, nullptr);
	}
};

TEST(GuiTempoHost, the_spin_follows_the_host_tempo_answer)
{
	struct Case { double can_tempo; bool host; };
	for (Case const& c : { Case { 0.0, false }, Case { -1.0, false }, Case { 0.5, true }, Case { 1.0, true } })
	{
		TempoFixture t(c.can_tempo);
		EXPECT_EQ(c.host, t.tempo.is_host_tempo()) << c.can_tempo;
		EXPECT_EQ(!c.host, t.tempo.is_spin_shown()) << c.can_tempo;
		EXPECT_EQ(!c.host, t.tempo.use_text_box().is_enable()) << c.can_tempo;
		// The box and the setup button, and the spin when shown.
		EXPECT_EQ(c.host ? 2 : 3, t.column.get_nbr_controls() - t.NBR_MASTER) << c.can_tempo;
		// Asking again with the same answer changes nothing.
		t.tempo.check_tempo_ctrl();
		EXPECT_EQ(c.host ? 2 : 3, t.column.get_nbr_controls() - t.NBR_MASTER) << c.can_tempo;
	}
}

TEST(GuiTempoHost, the_host_taking_over_hides_the_spin_and_back)
{
	TempoFixture t(0.0);
	pengui::Spin const& spin = t.tempo.use_spin();
	pengui::Coord2D const placed = t.column.get_coord() + spin.get_rel_coord();
	EXPECT_EQ(placed, spin.get_coord());
	t.f.dsp_f.host._can_tempo = 1.0;
	t.f.gui->set_tempo(0);
	EXPECT_FALSE(t.tempo.is_spin_shown());
	EXPECT_EQ(2, t.column.get_nbr_controls() - t.NBR_MASTER);
	EXPECT_FALSE(t.tempo.use_text_box().is_enable());
	t.f.dsp_f.host._can_tempo = 0.0;
	ASSERT_EQ(0, t.f.gui->open(nullptr));
	EXPECT_TRUE(t.tempo.is_spin_shown());
	EXPECT_EQ(3, t.column.get_nbr_controls() - t.NBR_MASTER);
	// Back where the build put it, so the mouse finds it there.
	EXPECT_EQ(placed, spin.get_coord());
}

TEST(GuiTempoHost, a_spin_shown_after_the_build_is_placed_in_its_column)
{
	TempoFixture t(1.0);
	t.f.dsp_f.host._can_tempo = 0.0;
	ASSERT_EQ(0, t.f.gui->open(nullptr));
	pengui::Spin const& spin = t.tempo.use_spin();
	EXPECT_EQ(t.column.get_coord() + spin.get_rel_coord(), spin.get_coord());
}

TEST(GuiTempoText, typed_tempos_are_clamped_or_restored)
{
	TempoFixture t(0.0);
	EXPECT_EQ(&t.tempo.use_spin(), t.f.gui->use_mcl() [0].use_control());
	struct Case { char const* txt; double bpm; char const* shown; };
	for (Case const& c : { Case { "300", 240, "240.00" }, Case { "12", 60, "60.00" }, Case { "120.5", 120.5, "120.50" },
	                       Case { "abc", 120.5, "120.50" }, Case { "", 120.5, "120.50" } })
	{
		t.type(c.txt);
		EXPECT_NEAR(c.bpm, t.param().get_val(), 1e-3) << c.txt;
		EXPECT_EQ(std::string(c.shown), t.tempo.use_text_box().get_text()) << c.txt;
	}
}

TEST(GuiTempoText, a_hidden_spin_still_rewrites_the_box)
{
	TempoFixture t(1.0);
	// The host's tempo, as the DSP part takes it from the host.
	t.f.dsp_f.dsp->use_tempo_param()->force_tempo(150);
	EXPECT_NEAR(150, t.param().get_val(), 1e-3);
	t.f.gui->set_tempo(0);
	EXPECT_EQ(std::string("150.00"), t.tempo.use_text_box().get_text());
}

TEST(GuiTempoText, spin_steps_are_one_and_five_bpm)
{
	EXPECT_NEAR(1.0, GuiTempo::QUICK_STEP * 180, 1e-12);
	EXPECT_NEAR(5.0, GuiTempo::VERY_QUICK_STEP * 180, 1e-12);
}

}  // namespace
