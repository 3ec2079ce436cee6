#include "jx_lib/OscilloCtrl.h"
#include "jx_lib/OscilloProbeOnePole.h"

#include "pengui/AlphaPicData24.h"
#include "pengui/PixBlenderAlpha.h"

#include "lib/pengui/ManualClock.h"

#include <gtest/gtest.h>

namespace
{

using Scope = jx_lib::OscilloCtrl<pengui::AlphaPicData24, pengui::PixBlenderAlpha>;

// Pixels of the back buffer that are not fully transparent.
int count_drawn(Scope& scope)
{
	pengui::PictureDrawableInterface& buf = scope.use_display().use_back_buffer();
	pengui::Coord2D const size = buf.get_size();
	pengui::AlphaRGB const* const pix_ptr = buf.get_data_ptr();
	int n = 0;
	for (int i = 0; i < size.x * size.y; ++i)
	{
		n += (pix_ptr [i].a != 0) ? 1 : 0;
	}
	return n;
}

// A refresh draws what the probe swept since the last one and starts the
// probe again from where the signal is; until a column is due, nothing is
// read.
TEST(OscilloCtrl, a_refresh_reads_the_probe_and_draws_its_range)
{
	pengui_test::ManualClock clock(100);
	Scope scope(pengui::Coord2D(20, 10));
	scope.use_display().set_filling_color(pengui::AlphaRGB {});
	scope.use_display().clear_buffers();
	jx_lib::OscilloProbeOnePole probe;
	pengui::OscilloRendererInterface& rend = scope.use_renderer();
	rend.set_probe(probe);
	rend.set_drawing_color(pengui::AlphaRGB { 0, 0, 255, 255 });
	rend.set_amp(8);
	rend.set_scrolling_speed(30);
	EXPECT_EQ(0, count_drawn(scope));

	probe.tick(64, 0.25f, 1);
	probe.tick(64, 0.75f, 1);
	scope.refresh_display();
	EXPECT_GT(count_drawn(scope), 0);
	float lo = 0;
	float hi = 0;
	probe.get_min_max(lo, hi);
	EXPECT_FLOAT_EQ(0.25f, lo);
	EXPECT_FLOAT_EQ(0.25f, hi);

	// Too soon for the next column: the probe keeps its range.
	probe.tick(64, 0.0f, 1);
	clock.advance(0.01);
	scope.refresh_display();
	probe.get_min_max(lo, hi);
	EXPECT_FLOAT_EQ(0.25f, lo);
	EXPECT_FLOAT_EQ(1.0f, hi);
	clock.advance(1.0 / 30);
	scope.refresh_display();
	probe.get_min_max(lo, hi);
	EXPECT_FLOAT_EQ(1.0f, lo);
	EXPECT_FLOAT_EQ(1.0f, hi);
}

}  // namespace
