/*
 * Exercises a scrolling display that keeps its image in a ring of columns, then a control that
 * draws this display between two pictures. Drawing code writes at the drawing offset of the back
 * buffer, scroll() moves the newest column forward, and redraw() copies the visible window out of
 * the ring. Margins around the ring take strokes that spill over, and the right one is carried
 * over to the start when the ring wraps. Most tests write column numbers into the pixels, so a
 * redraw shows which column ended up where.
 */
#include "pengui/AlphaPicData24.h"
#include "pengui/PicData24.h"
#include "pengui/PictureDrawableTpl.h"
#include "pengui/Redraw.h"
#include "pengui/ScrScrollCtrlTpl.h"
#include "pengui/ScrScrollDispTpl.h"

#include "MemBuffer.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui::Rect;
using pengui_test::MemBuffer;
using pengui_test::argb;

namespace
{

using OpaqueDisp = pengui::ScrScrollDispTpl<pengui::PictureDrawableTpl<pengui::PicData24>>;
using AlphaDisp = pengui::ScrScrollDispTpl<pengui::PictureDrawableTpl<pengui::AlphaPicData24>>;

Rect const margin_10(-10, -10, 10, 10);
Coord2D const size_100x50(100, 50);

// Splits the number over green and blue, for example 1009 = 3 * 256 + 241. Red 1 marks the pixel
// as a marker, so marker_of can answer -1 for a cleared one.
AlphaRGB marker(int col)
{
	return argb(255, 1, col / 256, col % 256);
}

int marker_of(AlphaRGB const& p)
{
	return (p.r != 1) ? -1 : p.g * 256 + p.b;
}

// Writes the ring column's index into every pixel of the column, margin rows included.
void mark_ring(OpaqueDisp& disp)
{
	Coord2D const& bs = disp.get_buf_size();
	AlphaRGB* const pix_ptr = disp.use_back_buffer().get_data_ptr();
	for (int y = 0; y < bs.y; ++y)
	{
		for (int x = 0; x < bs.x; ++x)
		{
			// The first 10 buffer columns are the left margin, so buffer column x is ring column x
			// - 10. Adding 1000 keeps the margin's numbers, 990 to 999, positive.
			pix_ptr [y * bs.x + x] = marker(x - 10 + 1000);
		}
	}
}

AlphaRGB& buf_pix(OpaqueDisp& disp, int x, int y)
{
	return disp.use_back_buffer().get_data_ptr() [y * disp.get_buf_size().x + x];
}

TEST(ScrScrollDispTpl, NewDisplayGeometry)
{
	OpaqueDisp disp(size_100x50, margin_10);
	// Width is left 10 + visible 100 + right 10 for the ring, plus another right 10 of overspill;
	// height is 50 + 10 + 10. The period of 110 leaves out the left margin and the overspill.
	EXPECT_EQ(Coord2D(130, 70), disp.get_buf_size());
	EXPECT_EQ(110, disp.get_period());
	EXPECT_EQ(100, disp.get_cur_col());
	EXPECT_EQ(50, disp.get_height());
	Coord2D off;
	disp.get_drawing_offset(off);
	// Ring column 100 lies at buffer column 110 because of the left margin, and row 0 of the
	// display at buffer row 10.
	EXPECT_EQ(Coord2D(110, 10), off);
	EXPECT_EQ(AlphaRGB(), buf_pix(disp, 0, 0));
	EXPECT_EQ(AlphaRGB(), buf_pix(disp, 129, 69));
}

// The window after n steps: which ring column each x shows (ring columns
// carry 1000 + their index, so the left overspill is below 1000).
TEST(ScrScrollDispTpl, WindowFollowsTheRing)
{
	struct Case { int steps; int cur_col; int x0; int x98; int x99; };
	// The last visible column is the one before the current column. At current column 1 the window
	// runs 11 .. 109 and then wraps to 0, so x 99 must read ring column 0 and not the overspill. A
	// full turn of 110 steps plus 10 looks the same as 10 steps.
	Case const cases [] = {
		{ 0, 100, 0, 98, 99 },
		{ 1, 101, 1, 99, 100 },
		{ 10, 0, 10, 108, 109 },
		{ 11, 1, 11, 109, 0 },
		{ 110 + 10, 0, 10, 108, 109 },
	};
	for (Case const& c : cases)
	{
		OpaqueDisp disp(size_100x50, margin_10);
		disp.scroll(c.steps);
		EXPECT_EQ(c.cur_col, disp.get_cur_col()) << c.steps;
		// Marking comes after scrolling, because a scroll itself changes pixels in the ring.
		mark_ring(disp);
		MemBuffer dst(size_100x50);
		disp.redraw(Rect(0, 0, 100, 50), dst);
		EXPECT_EQ(1000 + c.x0, marker_of(dst.at(0, 0))) << c.steps;
		EXPECT_EQ(1000 + c.x98, marker_of(dst.at(98, 49))) << c.steps;
		EXPECT_EQ(1000 + c.x99, marker_of(dst.at(99, 25))) << c.steps;
	}
}

// The zone is the tile: the buffer's pixel (0, 0) shows the window's (5, 5).
TEST(ScrScrollDispTpl, RedrawDrawsOnlyTheTile)
{
	OpaqueDisp disp(size_100x50, margin_10);
	mark_ring(disp);
	MemBuffer dst(Coord2D(8, 8), argb(0, 0, 0, 7));
	// The tile is 5 x 5 pixels, smaller than the buffer, so column 5 and row 5 must keep the
	// filler 7.
	disp.redraw(Rect(5, 5, 10, 10), dst);
	EXPECT_EQ(1005, marker_of(dst.at(0, 0)));
	EXPECT_EQ(1009, marker_of(dst.at(4, 4)));
	EXPECT_EQ(7, dst.at(5, 0).b);
	EXPECT_EQ(7, dst.at(0, 5).b);
}

TEST(ScrScrollDispTpl, PrefillClearsOnlyTheColumnAheadInDisplayRows)
{
	OpaqueDisp disp(size_100x50, margin_10);
	AlphaRGB const fill = argb(255, 9, 9, 9);
	disp.set_filling_color(fill);
	mark_ring(disp);
	// The current column becomes 101 and its right margin reaches up to 110. That last column is
	// the one cleared, before any stroke can get there.
	disp.scroll(1);
	// Ring column 110 is buffer column 120; display rows are buffer rows 10 .. 59.
	EXPECT_EQ(fill, buf_pix(disp, 120, 10));
	EXPECT_EQ(fill, buf_pix(disp, 120, 59));
	EXPECT_EQ(1110, marker_of(buf_pix(disp, 120, 9)));
	EXPECT_EQ(1110, marker_of(buf_pix(disp, 120, 60)));
	EXPECT_EQ(1111, marker_of(buf_pix(disp, 121, 10)));

	OpaqueDisp off(size_100x50, margin_10);
	off.enable_prefilling(false);
	mark_ring(off);
	off.scroll(1);
	EXPECT_EQ(1110, marker_of(buf_pix(off, 120, 10)));
}

TEST(ScrScrollDispTpl, StrokeInRightOverspillContinuesAfterWrap)
{
	OpaqueDisp disp(size_100x50, margin_10);
	disp.scroll(9);   // c = 109, one step before the wrap
	Coord2D off;
	disp.get_drawing_offset(off);
	EXPECT_EQ(Coord2D(119, 10), off);
	// A stroke across the newest column and the next four, at row 20.
	for (int dx = 0; dx < 5; ++dx)
	{
		// Five columns from ring 109 on: the first is still inside the ring, and the other four
		// fall into the overspill at 110 .. 113.
		buf_pix(disp, off.x + dx, off.y + 20) = marker(500 + dx);
	}
	// This step wraps the ring, and the overspill has to be copied to ring 0 .. 3, or the stroke
	// would break off at the seam.
	disp.scroll(1);
	EXPECT_EQ(0, disp.get_cur_col());
	MemBuffer dst(size_100x50);
	disp.redraw(Rect(0, 0, 100, 50), dst);
	// Window = ring columns 10 .. 109: ring 109 (the stroke's start) at x 99.
	EXPECT_EQ(500, marker_of(dst.at(99, 20)));
	disp.scroll(4);
	MemBuffer dst2(size_100x50);
	disp.redraw(Rect(0, 0, 100, 50), dst2);
	// Now ring 109 is at x 95, then ring 0 .. 3 continue the stroke without a gap.
	for (int dx = 0; dx < 5; ++dx)
	{
		EXPECT_EQ(500 + dx, marker_of(dst2.at(95 + dx, 20))) << dx;
	}
}

TEST(ScrScrollDispTpl, NonPositiveScrollAndClearKeepPosition)
{
	OpaqueDisp disp(size_100x50, margin_10);
	disp.scroll(3);
	// Zero and negative steps are ignored; the position stays at 100 + 3.
	disp.scroll(0);
	disp.scroll(-3);
	EXPECT_EQ(103, disp.get_cur_col());
	mark_ring(disp);
	disp.set_filling_color(argb(255, 2, 3, 4));
	disp.clear_buffers();
	EXPECT_EQ(103, disp.get_cur_col());
	// The opposite corners of the buffer show that clearing covers the margins too, unlike
	// prefilling.
	EXPECT_EQ(argb(255, 2, 3, 4), buf_pix(disp, 0, 0));
	EXPECT_EQ(argb(255, 2, 3, 4), buf_pix(disp, 129, 69));
}

TEST(ScrScrollDispTpl, RefusesUnsupportedGeometry)
{
	struct Case { Coord2D size; Rect margin; };
	// Sizes may not be negative, left and top margins may not be positive, the right margin must
	// be at least 1 and the bottom one at least 0. The last case has valid signs but is too large.
	// The accepted 1 x 1 display below uses the smallest margins allowed.
	Case const cases [] = {
		{ Coord2D(-5, 10), margin_10 },
		{ Coord2D(10, -1), margin_10 },
		{ Coord2D(10, 10), Rect(1, -1, 1, 1) },
		{ Coord2D(10, 10), Rect(-1, 1, 1, 1) },
		{ Coord2D(10, 10), Rect(-1, -1, 0, 1) },
		{ Coord2D(10, 10), Rect(-1, -1, 1, -1) },
		{ Coord2D(10, 10), Rect(-1, -1, 1 << 30, 1) },
	};
	for (Case const& c : cases)
	{
		EXPECT_THROW(OpaqueDisp(c.size, c.margin), std::invalid_argument)
			<< c.size.x << " " << c.margin.left;
	}
	EXPECT_NO_THROW(OpaqueDisp(Coord2D(1, 1), Rect(0, 0, 1, 0)));
}

// No visible pixel: the margins still make a buffer, and scrolling round the
// ring and redrawing touch nothing outside it.
TEST(ScrScrollDispTpl, AnEmptyAreaKeepsItsMargins)
{
	for (Coord2D const size : { Coord2D(0, 0), Coord2D(0, 10), Coord2D(10, 0) })
	{
		OpaqueDisp disp(size, margin_10);
		EXPECT_EQ(Coord2D(size.x + 30, size.y + 20), disp.get_buf_size());
		disp.set_filling_color(argb(255, 3, 3, 3));
		// Two full turns and 3 more steps, so the wrap is passed even when the period consists of
		// the right margin alone.
		disp.scroll(2 * disp.get_period() + 3);
		MemBuffer dst(Coord2D(4, 4), argb(0, 0, 0, 7));
		disp.redraw(Rect(0, 0, 4, 4), dst);
		EXPECT_EQ(7, dst.at(0, 0).b);
		EXPECT_EQ(7, dst.at(3, 3).b);
	}
}

// Inherits the constructors and makes redraw public, so a test can hand it a message directly.
class ScopeCtrl : public pengui::ScrScrollCtrlTpl<AlphaDisp>
{
public:
	using ScrScrollCtrlTpl::ScrScrollCtrlTpl;
	using ScrScrollCtrlTpl::redraw;
};

TEST(ScrScrollCtrlTpl, GraduationUnderTraceUnderScreen)
{
	ScopeCtrl ctrl(Coord2D(10, 10), Rect(-2, -2, 2, 2));
	pengui_test::OwnedPic const grad(Coord2D(10, 10), argb(255, 200, 0, 0));
	pengui_test::OwnedPic const screen(Coord2D(1, 1), argb(255, 0, 0, 200));
	// Set in the opposite order of drawing.
	ctrl.set_screen_pic(screen.pic());
	ctrl.set_graduation_pic(grad.pic());
	auto& disp = ctrl.use_display();
	Coord2D off;
	disp.get_drawing_offset(off);
	Coord2D const& bs = disp.use_back_buffer().get_size();
	// The newest column is shown after one step, at x 9, row 3.
	disp.use_back_buffer().get_data_ptr() [(off.y + 3) * bs.x + off.x] = argb(255, 0, 200, 0);
	disp.scroll(1);

	MemBuffer dst(Coord2D(10, 10));
	pengui::Redraw msg(dst, Rect(0, 0, 10, 10));
	EXPECT_EQ(0, ctrl.redraw(msg));
	// The 1 x 1 screen picture covers (0, 0), the trace pixel covers the graduation at (9, 3), and
	// at (5, 5) the trace is transparent and lets the graduation through.
	EXPECT_EQ(argb(255, 0, 0, 200), dst.at(0, 0));
	EXPECT_EQ(argb(255, 0, 200, 0), dst.at(9, 3));
	EXPECT_EQ(argb(255, 200, 0, 0), dst.at(5, 5));

	ctrl.remove_screen_pic();
	MemBuffer dst2(Coord2D(10, 10));
	pengui::Redraw msg2(dst2, Rect(0, 0, 10, 10));
	ctrl.redraw(msg2);
	EXPECT_EQ(argb(255, 200, 0, 0), dst2.at(0, 0));

	pengui_test::OwnedPic const screen2(Coord2D(1, 1), argb(255, 0, 100, 100));
	ctrl.set_screen_pic(screen2.pic());
	ctrl.remove_graduation_pic();
	MemBuffer dst3(Coord2D(10, 10));
	pengui::Redraw msg3(dst3, Rect(0, 0, 10, 10));
	ctrl.redraw(msg3);
	EXPECT_EQ(argb(255, 0, 100, 100), dst3.at(0, 0));
	// With the graduation gone, nothing is drawn under the transparent trace, and the buffer keeps
	// its initial value.
	EXPECT_EQ(AlphaRGB(), dst3.at(5, 5));
}

}  // namespace
