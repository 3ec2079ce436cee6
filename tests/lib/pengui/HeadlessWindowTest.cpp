/*
 * Runs the headless window end to end: mouse, wheel, timer and text input go in, and messages,
 * pending zones and pixels come out. The fixture puts a plain background and one toggling control
 * into the window's two trees, opens it and draws it once. Messages to the control are written to
 * a shared log, which the tests compare as text, including their order. A changed control only
 * marks a zone as pending; the framebuffer, and so a saved PNG, changes when redraw_pending runs.
 * Controls that a test adds itself are removed again before they go out of scope.
 */
#include "TestControls.h"

#include "support/TempEnv.h"

#include "brn/sys/ClockSource.h"

#include "pengui/BackgroundItem.h"
#include "pengui/BackgroundSplit.h"
#include "pengui/ClearTimer.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/MouseCapture.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseMove.h"
#include "pengui/MouseRelease.h"
#include "pengui/MouseWheelMove.h"
#include "pengui/Notify.h"
#include "pengui/PicDataInterface.h"
#include "pengui/Redraw.h"
#include "pengui/RenderingBufferInterface.h"
#include "pengui/SetTimer.h"
#include "pengui/TextInputFinished.h"
#include "pengui/TextInputRequest.h"
#include "pengui/headless/WindowImpl.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace
{

using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui::Rect;
using pengui_test::Log;
using pengui::headless::WindowImpl;

AlphaRGB win_rgb(int r, int g, int b)
{
	// The pixel structure starts with blue, so the arguments are stored in reverse order, followed
	// by full alpha.
	return AlphaRGB { std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), 255 };
}

// Fills the part of a buffer that shows the inside of clip.
void fill(pengui::RenderingBufferInterface& buf, Rect const& area, Rect const& clip, AlphaRGB col)
{
	// area and clip share one coordinate system, and the corner of area maps to the first buffer
	// pixel. With area starting at (50, 40), the point (60, 50) goes to column 10 of row 10.
	// Without an overlap the loops do not run. area must be no larger than the buffer, since
	// writes are not checked against its size.
	int const w = buf.get_size().x;
	for (int y = std::max(area.top, clip.top); y < std::min(area.bottom, clip.bottom); ++y)
	{
		for (int x = std::max(area.left, clip.left); x < std::min(area.right, clip.right); ++x)
		{
			buf.get_data_ptr()[(y - area.top) * w + (x - area.left)] = col;
		}
	}
}

// Only blit paints; the other operations do nothing, so this picture suits plain drawing alone.
class SolidPic : public pengui::PicDataInterface
{
public:
	SolidPic(Coord2D const& size, AlphaRGB col) : PicDataInterface(size), _col(col) {}
	void blit(Rect const& area, pengui::RenderingBufferInterface& buf, Rect const& clip) const override
	{
		fill(buf, area, clip, _col);
	}
	void multiply(Rect const&, pengui::RenderingBufferInterface&, Rect const&) const override {}
	void add(Rect const&, pengui::RenderingBufferInterface&, Rect const&) const override {}
	void interpolate(AlphaRGB*, PicDataInterface const&, float) const override {}
	void accumulate(pengui::AlphaRGBInt*) const override {}
	void copy(AlphaRGB*) const override {}

private:
	AlphaRGB _col;
};

// Draws itself in red when its value is below one half, green otherwise;
// a press toggles the value, captures the mouse and logs the moves it gets.
class ToggleControl : public pengui_test::LogControl
{
public:
	ToggleControl(Log& log, pengui::MouseCapture::TrackingType type)
	:	LogControl(log, "t", Rect(0, 0, 30, 20)), _type(type) {}

	int _timer_id = -1;

protected:
	int redraw(pengui::Redraw& msg) override
	{
		Rect const& tile = msg.get_dest_rect();
		Coord2D const& pos = get_coord();
		// Moves the tile from window to control coordinates, where get_box lives. For a control at
		// (50, 40), the tile (50, 40, 80, 60) becomes (0, 0, 30, 20).
		Rect const zone(tile.left - pos.x, tile.top - pos.y, tile.right - pos.x, tile.bottom - pos.y);
		fill(msg.get_rend_buf_ref(), zone, get_box(), (get_val() < 0.5) ? win_rgb(200, 0, 0) : win_rgb(0, 180, 0));
		return 0;
	}
	int mouse_click(pengui::MouseClick& msg) override
	{
		// Logged first, so the click stands in the log before whatever the capture or release
		// below brings about.
		LogControl::mouse_click(msg);
		if (msg.get_state() != pengui::MouseMessage::MouseState_RELEASED)
		{
			set_val_user(1 - get_val(), 200);
			pengui::MouseCapture capture(*this, _type);
			send_message(capture);
		}
		else
		{
			// Asks for the pointer to be placed at (5, 6) on release, which the relative capture
			// test checks.
			pengui::MouseRelease release(*this, Coord2D(5, 6));
			send_message(release);
		}
		return 1;
	}

private:
	pengui::MouseCapture::TrackingType _type;
};

class HeadlessTest : public ::testing::Test
{
protected:
	// The trees are filled and handed to the window first, then refresh_coord turns relative
	// positions into window positions, and only then is the window opened. Drawing once and
	// clearing the log gives the tests a painted framebuffer and an empty log.
	explicit HeadlessTest(pengui::MouseCapture::TrackingType type = pengui::MouseCapture::TrackingType_PLAIN)
	:	_toggle(_log, type)
	{
		_bkg_item.set_picture(make_pic(_bkg_data));
		_bkg_split.push_back(_bkg_item, 320);
		_toggle.set_rel_coord(Coord2D(50, 40));
		_ctrl_root.push_back(_toggle);
		_win.set_background_root(_bkg_split);
		_win.set_ctrl_group_root(_ctrl_root);
		_bkg_split.refresh_coord(Coord2D(0, 0));
		_ctrl_root.refresh_coord(Coord2D(0, 0));
		EXPECT_EQ(_win.open(nullptr), 0);
		_win.redraw_pending();
		_log.clear();
	}

	~HeadlessTest() override
	{
		_win.close();
		// _toggle is declared after _ctrl_root and so destroyed before it; taking it out here
		// keeps the group from referring to a dead control.
		_ctrl_root.erase(_toggle);
	}

	static pengui::Picture make_pic(pengui::PicDataInterface& data)
	{
		pengui::Picture pic;
		pic.set_data(data);
		return pic;
	}

	// Declared before _toggle, which is constructed with it. The window comes last, so it is
	// destroyed while both trees still exist.
	Log _log;
	SolidPic _bkg_data { Coord2D(320, 240), win_rgb(10, 20, 30) };
	pengui::BackgroundItem _bkg_item;
	pengui::BackgroundSplit _bkg_split { pengui::SPTreeSplit::Type_X };
	pengui::CtrlGroupItem _ctrl_root;
	ToggleControl _toggle;
	WindowImpl _win { Coord2D(320, 240) };
};

// libpng jumps back here on errors: the file is closed by the caller.
std::vector<int> read_png_pixel_from(std::FILE* f, int x, int y, Coord2D& size)
{
	std::vector<int> rgb_arr;
	png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = png_create_info_struct(png);
	// An error in a libpng call below resumes here with a nonzero result, and the caller gets an
	// empty vector.
	if (setjmp(png_jmpbuf(png)))
	{
		png_destroy_read_struct(&png, &info, nullptr);
		return {};
	}
	png_init_io(png, f);
	png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
	size = Coord2D(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
	// Other formats give an empty vector, so a comparison fails instead of reading bytes at wrong
	// offsets. The size is filled in either way.
	if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8)
	{
		png_bytepp rows = png_get_rows(png, info);
		// Three bytes per pixel: x = 60 starts at byte 180 of its row. x and y must lie inside the
		// image.
		png_bytep p = rows[y] + x * 3;
		rgb_arr = { p[0], p[1], p[2] };
	}
	// Also frees the rows, so the pixel has to be copied out before this.
	png_destroy_read_struct(&png, &info, nullptr);
	return rgb_arr;
}

// One pixel of a PNG file read back through libpng, as R, G, B.
std::vector<int> read_png_pixel(std::string const& path, int x, int y, Coord2D& size)
{
	std::FILE* f = std::fopen(path.c_str(), "rb");
	if (f == nullptr)
	{
		return {};
	}
	std::vector<int> rgb_arr = read_png_pixel_from(f, x, y, size);
	std::fclose(f);
	return rgb_arr;
}

TEST_F(HeadlessTest, OpeningDrawsBackgroundAndControlIntoTheFramebuffer)
{
	// The control is 30 × 20 at (50, 40), so its last pixel is (79, 59). Column 80 and row 60
	// already belong to the background.
	EXPECT_EQ(_win.get_pixel(0, 0), win_rgb(10, 20, 30));
	EXPECT_EQ(_win.get_pixel(319, 239), win_rgb(10, 20, 30));
	EXPECT_EQ(_win.get_pixel(50, 40), win_rgb(200, 0, 0));
	EXPECT_EQ(_win.get_pixel(79, 59), win_rgb(200, 0, 0));
	EXPECT_EQ(_win.get_pixel(80, 59), win_rgb(10, 20, 30));
	EXPECT_EQ(_win.get_pixel(79, 60), win_rgb(10, 20, 30));
}

TEST_F(HeadlessTest, InjectedClickReachesTheControlAndItsRedrawLandsInTheSnapshot)
{
	_win.mouse_down(Coord2D(60, 50), 1, 0);
	EXPECT_EQ(_log, Log { "t:MouseClick(60,50,60,50)" });
	EXPECT_TRUE(_toggle.is_activated());
	// The toggled value invalidates the control's box, given in window coordinates; nothing is
	// painted until redraw_pending.
	EXPECT_EQ(_win.get_pending_zones(), std::vector<Rect> { Rect(50, 40, 80, 60) });
	EXPECT_EQ(_win.redraw_pending(), 1);
	EXPECT_EQ(_win.get_pixel(60, 50), win_rgb(0, 180, 0));

	plx_test::TempDir dir;
	std::string const path = dir.file("shot.png");
	ASSERT_EQ(_win.save_png(path), 0);
	Coord2D size;
	EXPECT_EQ(read_png_pixel(path, 60, 50, size), (std::vector<int> { 0, 180, 0 }));
	EXPECT_EQ(size, Coord2D(320, 240));
	EXPECT_EQ(read_png_pixel(path, 10, 10, size), (std::vector<int> { 10, 20, 30 }));
}

TEST_F(HeadlessTest, SnapshotIntoAMissingFolderFailsAndLeavesNothing)
{
	plx_test::TempDir dir;
	EXPECT_EQ(_win.save_png(dir.file("no/such/shot.png")), -1);
	// A failed rewrite keeps the previous file whole.
	std::string const path = dir.file("keep.png");
	{
		// The unnamed stream is closed at the end of the statement, so the text is on disk before
		// the save is tried.
		std::ofstream(path) << "old";
	}
	// A window of size 0 × 0 has no image to write, which makes the save fail although the folder
	// exists.
	EXPECT_EQ(WindowImpl(Coord2D(0, 0)).save_png(path), -1);
	std::ifstream in(path);
	std::string content;
	in >> content;
	EXPECT_EQ(content, "old");
}

TEST_F(HeadlessTest, ClickCountsAndModifiersBecomeStatesAndBits)
{
	struct Case
	{
		char const* what;
		bool right;
		int count;
		int keys;
		int nbr_msg;
		int state;
		int alt;
		int dbl;
	};
	// Left and right clicks give states 1 and 2, and a left click with key bit 1 counts as a right
	// one. Key bits pass through unchanged. Triple clicks and right double clicks send no press
	// message.
	Case const case_arr[] = {
		{ "single", false, 1, 0, 1, 1, 0, 0 },
		{ "double", false, 2, 0, 1, 1, 0, 1 },
		{ "triple", false, 3, 0, 0, 0, 0, 0 },
		{ "control-click", false, 1, 1, 1, 2, 1, 0 },
		{ "command-shift", false, 1, 6, 1, 1, 6, 0 },
		{ "right shift", true, 1, 2, 1, 2, 2, 0 },
		{ "right double", true, 2, 0, 0, 0, 0, 0 },
	};
	struct Catcher : pengui::MessageHandlerInterface
	{
		std::vector<pengui::MouseClick> _clicks;
		int send_message(pengui::MessageInterface& msg) override
		{
			if (auto* c = dynamic_cast<pengui::MouseClick*>(&msg))
			{
				// Stores a copy, as the message belongs to the sender and need not outlive this
				// call.
				_clicks.push_back(*c);
			}
			return 0;
		}
	};
	for (auto const& c : case_arr)
	{
		Catcher catcher;
		// With the capture in place the clicks go to the catcher and not to a control under the
		// pointer.
		_win.capture_mouse(catcher, pengui::MouseCapture::TrackingType_PLAIN, nullptr);
		if (c.right)
		{
			_win.right_mouse_down(Coord2D(3, 4), c.count, c.keys);
		}
		else
		{
			_win.mouse_down(Coord2D(3, 4), c.count, c.keys);
		}
		// Has to stop the test on a mismatch, since the element read below might not exist.
		ASSERT_EQ(int(catcher._clicks.size()), c.nbr_msg) << c.what;
		if (c.nbr_msg > 0)
		{
			pengui::MouseClick const& m = catcher._clicks[0];
			EXPECT_EQ(m.get_state(), c.state) << c.what;
			EXPECT_EQ(m.get_alt_keys(), c.alt) << c.what;
			EXPECT_EQ(m.get_dbl_click(), c.dbl) << c.what;
			EXPECT_EQ(m.get_dest_rect(), Rect(3, 4, 3, 4)) << c.what;
		}
		// Releases always come through with state 0.
		_win.mouse_up(Coord2D(3, 4), c.keys);
		ASSERT_EQ(int(catcher._clicks.size()), c.nbr_msg + 1) << c.what;
		EXPECT_EQ(catcher._clicks.back().get_state(), 0) << c.what;
		EXPECT_EQ(catcher._clicks.back().get_dbl_click(), 0) << c.what;
		// The catcher lives for one round only, so the window must let go of it before the next.
		_win.release_mouse();
	}
}

TEST_F(HeadlessTest, MovesReachOnlyTheCapturerAndTheDirectSet)
{
	pengui_test::LogControl watcher(_log, "w", Rect(0, 0, 1, 1));
	watcher.refresh_coord(Coord2D(100, 100));
	_win.capture_direct_mouse(watcher);
	_win.mouse_moved(Coord2D(60, 50));
	// Direct moves are relative to the watcher: (60, 50) − (100, 100) = (−40, −50). The toggle
	// control lies under the pointer but gets nothing, as it has not captured the mouse.
	EXPECT_EQ(_log, Log { "w:MouseDirectMove(-40,-50,-40,-50)" });

	_log.clear();
	_win.mouse_down(Coord2D(60, 50), 1, 0);
	_win.mouse_moved(Coord2D(200, 10));
	// After the press the toggle gets the move too, in window coordinates and after the direct
	// watcher, although the pointer has left its box.
	EXPECT_EQ(_log, (Log { "t:MouseClick(60,50,60,50)", "w:MouseDirectMove(100,-90,100,-90)",
	                       "t:MouseMove(200,10)" }));
	EXPECT_TRUE(_win.is_pointer_visible());
	_win.release_direct_mouse(watcher);
}

class HeadlessRelativeTest : public HeadlessTest
{
protected:
	HeadlessRelativeTest() : HeadlessTest(pengui::MouseCapture::TrackingType_RELATIVE) {}
};

TEST_F(HeadlessRelativeTest, RelativeCaptureDeliversDeltasAndHoldsThePointer)
{
	_win.mouse_down(Coord2D(60, 50), 1, 0);
	EXPECT_FALSE(_win.is_pointer_visible());
	_win.mouse_moved(Coord2D(65, 48));
	EXPECT_EQ(_win.get_pointer_pos(), Coord2D(60, 50));
	_win.mouse_moved(Coord2D(61, 51));
	// Deltas count from the held position (60, 50), not from the last reported one: (65, 48) gives
	// (5, −2), and then (61, 51) gives (1, 1) rather than (−4, 3).
	EXPECT_EQ(_log, (Log { "t:MouseClick(60,50,60,50)", "t:MouseMove(5,-2)", "t:MouseMove(1,1)" }));

	// The release asks for the pointer at (5, 6).
	_log.clear();
	_win.mouse_up(Coord2D(60, 50), 0);
	// In relative mode the release carries a zero position. Giving up the capture is then reported
	// to the control itself.
	EXPECT_EQ(_log, (Log { "t:MouseClick(0,0,0,0)", "t:MouseCaptureLost(0,0,0,0)" }));
	EXPECT_TRUE(_win.is_pointer_visible());
	EXPECT_EQ(_win.get_pointer_pos(), Coord2D(5, 6));
	EXPECT_EQ(_win.get_mouse_capturer(), nullptr);
}

TEST_F(HeadlessTest, WheelStepsReachTheControlRootWithTheirDeltas)
{
	struct Wheel : pengui_test::LogControl
	{
		using LogControl::LogControl;
		float _dy = 0;
		int mouse_wheel_move(pengui::MouseWheelMove& msg) override
		{
			_dy = msg.get_delta_y();
			return 0;
		}
	} wheel(_log, "wh", Rect(0, 0, 10, 10));
	_ctrl_root.push_back(wheel);
	// The control joined after the fixture had set the positions, so they have to be worked out
	// again.
	_ctrl_root.refresh_child_coord();
	_win.scroll_wheel(Coord2D(5, 5), 0.0f, 1.0f, 0);
	EXPECT_EQ(wheel._dy, 1.0f);
	_ctrl_root.erase(wheel);
}

TEST_F(HeadlessTest, TimersTickWhenTheTestFiresThem)
{
	int id = -1;
	pengui::SetTimer set(_toggle, 0.03f, id);
	EXPECT_EQ(_toggle.send_message(set), 0);
	// The interval is passed as a float, so the expected value is the widened 0.03f and not the
	// double 0.03.
	EXPECT_EQ(_win.get_running_timers().at(id), double(0.03f));
	EXPECT_TRUE(_win.fire_timer(id));
	EXPECT_TRUE(_win.fire_timer(id));
	// Two firings give two messages: a timer keeps running until it is cleared. Clearing it a
	// second time answers −1.
	EXPECT_EQ(_log, (Log { "t:Notify" + std::to_string(id), "t:Notify" + std::to_string(id) }));

	pengui::ClearTimer clear(id);
	EXPECT_EQ(_toggle.send_message(clear), 0);
	EXPECT_EQ(_toggle.send_message(clear), -1);
	EXPECT_FALSE(_win.fire_timer(id));
	EXPECT_EQ(_log.size(), 2u);
}

std::int64_t read_12_5_s()
{
	// The reader counts in nanoseconds, so this is 12.5 s in the time stamp.
	return 12'500'000'000;
}

TEST_F(HeadlessTest, TicksCarryTheProcessClock)
{
	struct Stamp : pengui::MessageHandlerInterface
	{
		double _t = -1;
		int send_message(pengui::MessageInterface& msg) override
		{
			// A cast to a reference throws if the message is anything but a Notify.
			_t = dynamic_cast<pengui::Notify&>(msg).get_time_stamp();
			return 0;
		}
	} stamp;
	int id = -1;
	pengui::SetTimer set(stamp, 0.5f, id);
	ASSERT_EQ(_win.send_message(set), 0);
	brn::sys::ClockSource::set_reader(&read_12_5_s);
	_win.fire_timer(id);
	// The reader is shared by the whole process, so it is taken out at once to keep the fixed time
	// away from other tests.
	brn::sys::ClockSource::set_reader(nullptr);
	EXPECT_DOUBLE_EQ(stamp._t, 12.5);
	pengui::ClearTimer clear(id);
	EXPECT_EQ(_win.send_message(clear), 0);
}

TEST_F(HeadlessTest, TypedTextReachesTheRequestingControl)
{
	pengui::TextInputRequest req(_toggle, "12.5", Rect(50, 40, 80, 60), "Hz");
	EXPECT_EQ(_toggle.send_message(req), 0);
	auto& editor = _win.use_text_editor();
	EXPECT_TRUE(editor.is_running());
	EXPECT_EQ(editor.get_legend(), "Hz");
	EXPECT_TRUE(editor.type_text("440", true));
	// The validated text has ended the edit, so further typing is refused and nothing is logged.
	EXPECT_FALSE(editor.type_text("441", true));

	// A cancelled edit reports the initial text, not validated.
	EXPECT_EQ(_toggle.send_message(req), 0);
	EXPECT_TRUE(editor.type_text("999", false));
	EXPECT_EQ(_log, (Log { "t:Text 440 ok", "t:Text 12.5 cancel" }));

	// A press ends a running edit with what was typed, before the click
	// itself is handled: a value typed and then a button pressed is the
	// value the button acts on. Closing the window cancels.
	for (bool const right_flag : { false, true })
	{
		_log.clear();
		EXPECT_EQ(_toggle.send_message(req), 0);
		// Moves the caret behind the initial "12.5", so the typed 5 gives "12.55".
		editor.key_down(pengui::headless::TextLineEditorImpl::Key_END);
		editor.type_chars("5");
		if (right_flag)
		{
			_win.right_mouse_down(Coord2D(60, 50), 1, 0);
		}
		else
		{
			_win.mouse_down(Coord2D(60, 50), 1, 0);
		}
		EXPECT_FALSE(editor.is_running());
		ASSERT_FALSE(_log.empty());
		// The text must be the first entry, ahead of the click, for both buttons.
		EXPECT_EQ(_log.front(), "t:Text 12.55 ok") << right_flag;
	}
	_log.clear();
	EXPECT_EQ(_toggle.send_message(req), 0);
	editor.type_chars("7");
	editor.opt_cancel_editing();
	EXPECT_EQ(_log, (Log { "t:Text 12.5 cancel" }));
}

TEST_F(HeadlessTest, BackgroundItemInvalidatesItsClipAtItsPosition)
{
	SolidPic small(Coord2D(20, 10), win_rgb(1, 2, 3));
	pengui::BackgroundItem item;
	pengui::Picture pic = make_pic(small);
	pic.set_src_clipper(Rect(5, 0, 15, 10));
	item.set_picture(pic);
	// Inserted in front with a width of 100, which pushes the fixture's item to x = 100.
	_bkg_split.insert(item, 100, 0);
	_bkg_split.refresh_coord(Coord2D(0, 0));
	EXPECT_EQ(_bkg_item.get_coord(), Coord2D(100, 0));
	EXPECT_EQ(item.invalidate(), 0);
	EXPECT_EQ(_win.get_pending_zones(), std::vector<Rect> { Rect(5, 0, 15, 10) });
	_win.redraw_pending();
	EXPECT_EQ(_win.get_pixel(5, 0), win_rgb(1, 2, 3));
	EXPECT_EQ(_win.get_pixel(14, 9), win_rgb(1, 2, 3));
	// Outside the invalidated zone, so it keeps the colour from the opening draw even though the
	// fixture's item has moved away.
	EXPECT_EQ(_win.get_pixel(15, 9), win_rgb(10, 20, 30));
	_bkg_split.erase(0);
}

// Draws only its top layer, shifted by (2, 1).
class TopLayerControl : public pengui::ControlInterface
{
protected:
	int redraw(pengui::Redraw& msg) override { return redraw_top_layer(msg, 2, 1); }
};

TEST_F(HeadlessTest, TopLayerDrawsTheCurrentNonEmptySlot)
{
	SolidPic dot(Coord2D(4, 4), win_rgb(9, 9, 9));
	TopLayerControl ctrl;
	ctrl.set_box(Rect(0, 0, 10, 10));
	ctrl.set_rel_coord(Coord2D(200, 100));
	_ctrl_root.push_back(ctrl);
	_ctrl_root.refresh_child_coord();
	ctrl.set_top_layer_nbr_pic(2);
	ctrl.set_top_layer_pic(1, make_pic(dot));
	ctrl.enable_top_layer(true);
	// Together with the (2, 1) from redraw the shift is (1, 1), which places the picture one pixel
	// up and left of the control.
	ctrl.set_top_layer_offset(-1, 0);

	// Slot 0 is empty: nothing is drawn.
	ctrl.set_cur_top_layer_pic(0);
	_win.redraw_pending();
	EXPECT_EQ(_win.get_pixel(201, 101), win_rgb(10, 20, 30));

	ctrl.set_cur_top_layer_pic(1);
	_win.redraw_pending();
	// The tile's origin is read at picture point (window - position + offset + (dx, dy)),
	// so the picture starts at window (199, 99); only the control's box is redrawn.
	EXPECT_EQ(_win.get_pixel(199, 100), win_rgb(10, 20, 30));
	EXPECT_EQ(_win.get_pixel(200, 100), win_rgb(9, 9, 9));
	EXPECT_EQ(_win.get_pixel(202, 102), win_rgb(9, 9, 9));
	// The 4 × 4 picture starts at (199, 99) and so ends at (202, 102); this pixel is just past it.
	EXPECT_EQ(_win.get_pixel(203, 102), win_rgb(10, 20, 30));
	_ctrl_root.erase(ctrl);
}

TEST_F(HeadlessTest, ClosedWindowDrawsNothingNewAndReopens)
{
	_win.close();
	// The value changes while the window is closed: no zone is queued and the old red stays in the
	// framebuffer. Reopening draws the current value, hence green.
	_toggle.set_val_auto(1, 0);
	EXPECT_TRUE(_win.get_pending_zones().empty());
	EXPECT_EQ(_win.get_pixel(60, 50), win_rgb(200, 0, 0));
	EXPECT_EQ(_win.open(nullptr), 0);
	_win.redraw_pending();
	EXPECT_EQ(_win.get_pixel(60, 50), win_rgb(0, 180, 0));
}

}  // namespace
