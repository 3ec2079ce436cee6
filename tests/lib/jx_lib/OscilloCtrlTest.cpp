#include "jx_lib/OscilloCtrl.h"
#include "jx_lib/OscilloProbeBiPole.h"
#include "jx_lib/OscilloProbeOnePole.h"

#include "pengui/AlphaPicData24.h"
#include "pengui/PicData24.h"
#include "pengui/PixBlenderAlpha.h"
#include "pengui/PixBlenderOpaque.h"
#include "pengui/Redraw.h"
#include "pengui/ShowObject.h"

#include "lib/pengui/ManualClock.h"
#include "lib/pengui/MemBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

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

namespace
{

using OpaqueBase = jx_lib::OscilloCtrl<pengui::PicData24, pengui::PixBlenderOpaque>;

class OpaqueScope : public OpaqueBase
{
public:
	using OpaqueBase::OpaqueBase;
	using OpaqueBase::redraw;

	int invalidate_all() override
	{
		++_nbr_invalidations;
		return OpaqueBase::invalidate_all();
	}

	int _nbr_invalidations = 0;
};

pengui::AlphaRGB rgb(int r, int g, int b, int a = 0)
{
	return pengui::AlphaRGB { std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), std::uint8_t(a) };
}

pengui::AlphaRGB const fill_col = rgb(18, 50, 18);

// The write column, from where the next column is drawn.
int write_col(OpaqueScope& scope)
{
	pengui::Coord2D off;
	scope.use_display().get_drawing_offset(off);
	return off.x - 10;
}

// The visible picture of a 118 x 50 scope drawn over a panel of another colour.
struct Shown : public pengui_test::MemBuffer
{
	explicit Shown(OpaqueScope& scope) : MemBuffer(pengui::Coord2D(118, 50), rgb(200, 0, 200, 255))
	{
		pengui::Redraw msg(*this, pengui::Rect(0, 0, 118, 50));
		scope.redraw(msg);
	}
};

// A scope set up as the second edition's parameter scope.
struct OpaqueScopeRig
{
	pengui_test::ManualClock clock { 20 };
	OpaqueScope scope { pengui::Coord2D(118, 50) };
	jx_lib::OscilloProbeOnePole probe;

	OpaqueScopeRig()
	{
		pengui::OscilloRendererInterface& rend = scope.use_renderer();
		rend.set_drawing_color(rgb(128, 255, 109, 255));
		rend.set_thickness(1.5f);
		rend.set_amp(48);
		rend.set_offset(1);
		rend.set_brightness(15);
		rend.set_scrolling_speed(30);
		rend.set_probe(probe);
		scope.use_display().set_filling_color(fill_col);
		scope.use_display().clear_buffers();
	}
	// Columns of ranges 0.1 wide from v0, moving by step in a cycle of 7
	// columns (flat for a step of 0).
	void draw(int nbr_cols, float v0, float step)
	{
		for (int i = 0; i < nbr_cols; ++i)
		{
			float const v = v0 + step * float(i % 7);
			probe.tick(64, v, 1);
			probe.tick(64, v + 0.1f, 1);
			clock.advance(1.0 / 30);
			scope.refresh_display();
		}
	}
	// The same range again and again: the newest column is a straight bar
	// (the first range also holds the new probe's rest value).
	void draw_steady(float v_lo, float v_hi)
	{
		for (int n = 0; n < 3; ++n)
		{
			probe.tick(64, v_lo, 1);
			probe.tick(64, v_hi, 1);
			clock.advance(1.0 / 30);
			scope.refresh_display();
		}
	}
};

TEST(OscilloCtrlOpaque, a_new_scope_is_black_with_room_for_its_margins)
{
	struct Case { pengui::Coord2D size; pengui::Coord2D buf_size; int col; };
	Case const case_arr[] = {
		{ pengui::Coord2D(118, 50), pengui::Coord2D(148, 70), 118 },
		{ pengui::Coord2D(0, 0), pengui::Coord2D(30, 20), 0 },
	};
	for (Case const& c : case_arr)
	{
		OpaqueScope scope(c.size);
		pengui::PictureDrawableInterface& buf = scope.use_display().use_back_buffer();
		ASSERT_EQ(c.buf_size, buf.get_size());
		EXPECT_EQ(c.col, write_col(scope));
		EXPECT_EQ(c.size.y, scope.use_display().get_height());
		int nbr_black = 0;
		for (int i = 0; i < c.buf_size.x * c.buf_size.y; ++i)
		{
			nbr_black += (buf.get_data_ptr() [i] == pengui::AlphaRGB {}) ? 1 : 0;
		}
		EXPECT_EQ(c.buf_size.x * c.buf_size.y, nbr_black);
	}
}

// The ring has 128 columns: the 10th scroll wraps, then every 128th.
TEST(OscilloCtrlOpaque, the_write_column_wraps_after_the_ring)
{
	struct Case { int nbr_scrolls; int col; };
	Case const case_arr[] = { { 0, 118 }, { 9, 127 }, { 10, 0 }, { 11, 1 }, { 137, 127 }, { 138, 0 }, { 266, 0 } };
	for (Case const& c : case_arr)
	{
		OpaqueScope scope(pengui::Coord2D(118, 50));
		scope.use_display().scroll(c.nbr_scrolls);
		scope.use_display().scroll(0);
		scope.use_display().scroll(-1);
		EXPECT_EQ(c.col, write_col(scope)) << c.nbr_scrolls;
	}
}

// An opaque scope copies its pixels, the fill colour's zero alpha included:
// the panel behind never shows through.
TEST(OscilloCtrlOpaque, blitting_copies_the_pixels)
{
	OpaqueScopeRig rig;
	Shown const buf(rig.scope);
	for (pengui::AlphaRGB const& p : buf._pix)
	{
		ASSERT_EQ(fill_col, p);
	}
}

// A flat signal is a bar 1.5 pixels high at full intensity: its middle row
// comes one short of the trace colour. A 48-pixel bar has intensity 80.
TEST(OscilloCtrlOpaque, the_trace_dims_as_the_bar_grows)
{
	struct Case { float v_lo; float v_hi; int row; int alpha; };
	Case const case_arr[] = {
		// y = 0.5: rows 24.75 to 26.25.
		{ 0.5f, 0.5f, 25, 255 },
		// y from 1/64 to 63/64: rows 1.5 to 49.5, mean height 48.
		{ 1.0f / 64, 63.0f / 64, 25, 80 },
	};
	for (Case const& c : case_arr)
	{
		OpaqueScopeRig rig;
		rig.draw_steady(c.v_lo, c.v_hi);
		Shown buf(rig.scope);
		int const g = pengui::OscilloRendererTpl<pengui::PixBlenderOpaque>::get_gamma(c.alpha);
		pengui::AlphaRGB const expected =
			rgb(18 + ((110 * g) >> 8), 50 + ((205 * g) >> 8), 18 + ((91 * g) >> 8), 0);
		EXPECT_EQ(expected, buf.at(117, c.row)) << c.alpha;
		// Three columns were drawn; the fourth from the right is untouched.
		EXPECT_EQ(fill_col, buf.at(114, c.row)) << c.alpha;
	}
	OpaqueScopeRig flat;
	flat.draw_steady(0.5f, 0.5f);
	Shown buf(flat.scope);
	EXPECT_EQ(rgb(127, 254, 108), buf.at(117, 25));
	EXPECT_NE(fill_col, buf.at(117, 24));
	EXPECT_NE(fill_col, buf.at(117, 26));
	EXPECT_EQ(fill_col, buf.at(117, 23));
	EXPECT_EQ(fill_col, buf.at(117, 27));
}

// A bar entirely below the visible rows draws nothing, and the scope still
// scrolls.
TEST(OscilloCtrlOpaque, a_bar_out_of_sight_still_scrolls)
{
	OpaqueScopeRig rig;
	rig.scope.use_renderer().set_offset(300);
	rig.draw_steady(0.0f, 1.0f);
	EXPECT_EQ(121, write_col(rig.scope));
	pengui::PictureDrawableInterface& back = rig.scope.use_display().use_back_buffer();
	for (int i = 0; i < 148 * 70; ++i)
	{
		ASSERT_EQ(fill_col, back.get_data_ptr() [i]) << i;
	}
}

// A flat trace held past a whole ring leaves the picture as it is: the scope
// stops drawing and redrawing, and whatever comes next shows as after a
// short rest. Columns drawn over what they held never rest.
TEST(OscilloCtrlOpaque, a_flat_trace_rests_and_the_next_band_shows_as_after_a_short_rest)
{
	struct Run { bool rest_flag; std::vector<pengui::AlphaRGB> flat; std::vector<pengui::AlphaRGB> after; };
	// One rig at a time: the rigs share the clock.
	auto run = [] (bool prefill_flag, int nbr_rest_cols) {
		OpaqueScopeRig rig;
		rig.scope.use_display().enable_prefilling(prefill_flag);
		rig.draw(20, 0.2f, 0.05f);
		rig.draw(nbr_rest_cols - 1, 0.5f, 0);
		int const col = write_col(rig.scope);
		int const nbr_inval = rig.scope._nbr_invalidations;
		rig.draw(1, 0.5f, 0);
		bool const still_flag = (write_col(rig.scope) == col);
		EXPECT_EQ(still_flag, rig.scope._nbr_invalidations == nbr_inval);
		Run r { still_flag, Shown(rig.scope)._pix, {} };
		rig.draw(30, 0.1f, 0.08f);
		r.after = Shown(rig.scope)._pix;
		return r;
	};
	struct Case { bool prefill_flag; int nbr_rest_cols; bool rest_flag; };
	// The ring has 128 columns; the first flat one follows another band.
	Case const case_arr[] = { { true, 129, false }, { true, 130, true }, { true, 2000, true },
	                          { false, 2000, false } };
	for (Case const& c : case_arr)
	{
		Run const ref = run(c.prefill_flag, 129);
		Run const r = run(c.prefill_flag, c.nbr_rest_cols);
		EXPECT_EQ(c.rest_flag, r.rest_flag) << c.nbr_rest_cols;
		EXPECT_NE(r.flat, r.after) << c.nbr_rest_cols;
		if (c.prefill_flag)
		{
			EXPECT_EQ(ref.flat, r.flat) << c.nbr_rest_cols;
			EXPECT_EQ(ref.after, r.after) << c.nbr_rest_cols;
		}
	}
}

// Out of sight, a resting trace draws nothing; shown again, the scope
// shows what it would have drawn all along, and goes on as it would. A
// moving trace still draws out of sight, and a new look takes the columns
// counted before it with the old one.
TEST(OscilloCtrlOpaque, a_hidden_scope_counts_its_resting_columns_and_shows_them_when_shown)
{
	auto show = [] (OpaqueScopeRig& rig, bool flag) {
		pengui::ShowObject msg(pengui::Rect(), flag);
		rig.scope.send_message(msg);
	};
	struct Case { int nbr_flat_before; int nbr_flat_hidden; float hidden_step; bool amp_flag; bool still_flag; };
	// The ring has 128 columns.
	Case const case_arr[] = {
		{ 5, 40, 0, false, true }, { 5, 300, 0, false, true }, { 200, 40, 0, false, true },
		{ 5, 40, 0.05f, false, false }, { 5, 40, 0, true, false },
	};
	for (Case const& c : case_arr)
	{
		std::vector<pengui::AlphaRGB> pic_arr[2][2];
		for (int hide = 0; hide < 2; ++hide)
		{
			OpaqueScopeRig rig;
			rig.draw(20, 0.2f, 0.05f);
			rig.draw(c.nbr_flat_before, 0.5f, 0);
			int const col = write_col(rig.scope);
			if (hide != 0)
			{
				show(rig, false);
			}
			rig.draw(c.nbr_flat_hidden, 0.5f, c.hidden_step);
			if (c.amp_flag)
			{
				rig.scope.use_renderer().set_amp(30);
			}
			rig.draw(3, 0.5f + 6 * c.hidden_step, 0);
			if (hide != 0)
			{
				EXPECT_EQ(c.still_flag, write_col(rig.scope) == col) << c.nbr_flat_hidden;
				show(rig, true);
			}
			pic_arr[hide][0] = Shown(rig.scope)._pix;
			rig.draw(30, 0.1f, 0.08f);
			pic_arr[hide][1] = Shown(rig.scope)._pix;
		}
		EXPECT_EQ(pic_arr[0][0], pic_arr[1][0]) << c.nbr_flat_hidden;
		EXPECT_EQ(pic_arr[0][1], pic_arr[1][1]) << c.nbr_flat_hidden;
	}
}

// The audio thread feeds the probes while the editor's thread draws the
// scopes from them, as the window's timer would.
TEST(OscilloCtrlOpaque, scopes_draw_while_the_audio_thread_feeds_their_probes)
{
	pengui_test::ManualClock clock(5);
	OpaqueScope param_scope(pengui::Coord2D(118, 50));
	OpaqueScope lfo_scope(pengui::Coord2D(118, 50));
	jx_lib::OscilloProbeOnePole param_probe;
	jx_lib::OscilloProbeBiPole lfo_probe;
	param_scope.use_renderer().set_probe(param_probe);
	lfo_scope.use_renderer().set_probe(lfo_probe);
	for (OpaqueScope* s : { &param_scope, &lfo_scope })
	{
		s->use_renderer().set_amp(48);
		s->use_renderer().set_scrolling_speed(30);
		s->use_renderer().set_drawing_color(rgb(128, 255, 109, 255));
	}

	std::atomic<bool> done { false };
	std::thread audio([&] {
		for (int i = 0; ! done.load(std::memory_order_acquire); ++i)
		{
			float const x = std::sin(float(i) * 0.003f);
			param_probe.tick(64, 0.5f + 0.5f * x, 1);
			lfo_probe.tick(64, x, (i % 200 < 100) ? 1.0f : -0.3f);
		}
	});
	for (int n = 0; n < 400; ++n)
	{
		clock.advance((n % 3 + 1) / 30.0);
		param_scope.refresh_display();
		lfo_scope.refresh_display();
	}
	done.store(true, std::memory_order_release);
	audio.join();

	// Traces were drawn, and never into the fourth byte.
	int nbr_drawn = 0;
	for (OpaqueScope* s : { &param_scope, &lfo_scope })
	{
		pengui::PictureDrawableInterface& back = s->use_display().use_back_buffer();
		for (int i = 0; i < 148 * 70; ++i)
		{
			ASSERT_EQ(0, back.get_data_ptr() [i].a);
			nbr_drawn += (back.get_data_ptr() [i].g != 0) ? 1 : 0;
		}
	}
	EXPECT_GT(nbr_drawn, 0);
}

}  // namespace
