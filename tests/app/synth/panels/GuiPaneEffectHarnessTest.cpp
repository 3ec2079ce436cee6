// The effect panes as a root would show them: the plug-in made by its entry
// point, a pane built into the centre in place of the browser, drawn with
// the first edition's skin and compared with a committed picture; a click
// on a link flip-flop followed to the host.

#include "synth/panels/GuiPaneEffect.h"

#include "app/synth/support/PaneHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using plx_test::PaneHarness;

// Drawn with the skin as the build draws it.
void expect_golden(char const* name, std::function<void (PaneHarness&)> const& build)
{
	plx_test::expect_pane_golden<PaneHarness>(name, build, true);
}

void build_band(PaneHarness& h, int band)
{
	auto& p = h.add_pane<GuiPaneEffectBand>();
	p.init(h.gui(), band);
	p.build(h.layout());
}

TEST(GuiPaneEffectHarness, each_pane_draws_as_its_committed_picture)
{
	expect_golden("effect_band_0", [] (PaneHarness& h) { build_band(h, 0); });
	// Its filter switches lie a pixel apart from band 0's, its needle lower.
	expect_golden("effect_band_3", [] (PaneHarness& h) { build_band(h, 3); });
	expect_golden("effect_glob", [] (PaneHarness& h) {
		auto& p = h.add_pane<GuiPaneEffectGlob>();
		p.init(h.gui());
		p.build(h.layout());
	});
	// The four bands on one another, the links and the routing.
	expect_golden("effect_pane", [] (PaneHarness& h) {
		auto& p = h.add_pane<GuiPaneEffect>();
		p.init(h.gui());
		p.build(h.layout());
	});
}

// A click on the delay-link flip-flop, as the window reports it, reaches the
// host as automation of its parameter through the adapter.
TEST(GuiPaneEffectHarness, a_click_on_a_link_flip_flop_reaches_the_host)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	auto& glob = h.add_pane<GuiPaneEffectGlob>();
	ASSERT_EQ(0, glob.init(h.gui()));
	ASSERT_EQ(0, glob.build(h.layout()));
	h.show_layout();
	h.open();
	pengui::FlipFlop& ff = glob.use_delay_link_ff();
	float const want = (ff.get_val() < 0.5) ? 1.0f : 0.0f;
	h.drag(PaneHarness::hit_point(ff) + pengui::Coord2D(1, 1), 0);
	EXPECT_EQ(double(want), ff.get_val());
	EXPECT_EQ(want, h.param(GuiPaneEffectGlob::DELAY_LNK_INDEX).get_norm_val());
	bool found = false;
	for (PaneHarness::Automation const& a : PaneHarness::automation())
	{
		found = found || (a._index == GuiPaneEffectGlob::DELAY_LNK_INDEX && a._val == want);
	}
	EXPECT_TRUE(found) << PaneHarness::automation().size() << " automation calls";
}

// The filter-type switches reach the band's type parameter the same way.
TEST(GuiPaneEffectHarness, a_click_on_a_filter_switch_reaches_the_host)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	auto& band = h.add_pane<GuiPaneEffectBand>();
	ASSERT_EQ(0, band.init(h.gui(), 2));
	ASSERT_EQ(0, band.build(h.layout()));
	h.show_layout();
	h.open();
	pengui::Switch& sw = band.use_filter_type_ctrl().use_type_switch();
	// Inside the picture of the last position: the ring modulator.
	pengui::Rect const last = h.gui().get_pic("sw_54_7").get_box();
	h.drag(sw.get_coord() + pengui::Coord2D(last.left + 1, last.top + 1), 0);
	int const index = band.get_band_base_index() + GuiPaneEffectBand::Offset_FILT_TYPE;
	EXPECT_EQ(29, band.use_filter_type_ctrl().get_type());
	EXPECT_FLOAT_EQ(1.0f, h.param(index).get_norm_val());
	ASSERT_FALSE(PaneHarness::automation().empty());
	EXPECT_EQ(index, PaneHarness::automation().back()._index);
	EXPECT_FLOAT_EQ(1.0f, PaneHarness::automation().back()._val);
}

}  // namespace
