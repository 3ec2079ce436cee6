/*
 * Drives a three-key keyboard through a test window and checks the note events it sends and the
 * pixels it draws. Mouse positions are in window coordinates, 20 more than the keyboard's own on
 * both axes. The events end up as text in a listener's log, and reading the log empties it, so an
 * expectation covers just the steps since the previous reading. The last tests call the velocity
 * mappers directly, without a keyboard or window.
 */
#include "CtrlTestKit.h"

#include "pengui/KeyVelocityCustomMapper.h"
#include "pengui/KeyVelocityDefaultMapper.h"
#include "pengui/MouseCaptureLost.h"
#include "pengui/PianoKeyboard.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

using pengui::Coord2D;
using pengui::PianoKeyboard;
using pengui::Rect;
using pengui_test::rgb;

// Logs note events as "+60u1.50 -60u": sign, code, user or owner, velocity.
class NoteListener : public pengui_test::RecListener
{
public:
	// Any code other than note-on is logged as a note-off, without a velocity.
	void send_custom_event(long code, void* data_ptr) override
	{
		auto const& evt = *static_cast<PianoKeyboard::NoteEvent const*>(data_ptr);
		char txt[64];
		if (code == PianoKeyboard::EVENT_NOTE_ON)
		{
			std::snprintf(txt, sizeof(txt), "+%d%c%.2f ", evt.note_code, evt.user_flag ? 'u' : 'o',
			              double(evt.velocity));
		}
		else
		{
			std::snprintf(txt, sizeof(txt), "-%d%c ", evt.note_code, evt.user_flag ? 'u' : 'o');
		}
		_log += txt;
	}

	std::string take()
	{
		std::string s;
		s.swap(_log);
		return s;
	}

	std::string _log;
};

// The values index the keyboard's picture sets. The fixture fills the first two; OVERLAY stays
// without pictures until a test supplies them.
enum Type { WHITE = 0, BLACK = 1, OVERLAY = 2 };

pengui::AlphaRGB const white_up = rgb(250, 250, 250);
pengui::AlphaRGB const white_down = rgb(200, 200, 0);
pengui::AlphaRGB const black_up = rgb(0, 0, 0);
pengui::AlphaRGB const black_down = rgb(0, 0, 200);

// Two white keys (60 at x 0, 62 at x 10) under a black one (61 at x 7)
// that is listed first, so it lies on top; the keyboard sits at (20, 20).
class PianoKeyboardTest : public ::testing::Test
{
protected:
	PianoKeyboardTest()
	{
		_kb.set_box(Rect(0, 0, 20, 40));
		set_type(WHITE, Coord2D(10, 40), white_up, white_down);
		set_type(BLACK, Coord2D(6, 20), black_up, black_down);
		// The count comes before the key data, because set_key_info ignores an index outside it.
		_kb.set_nbr_keys(3);
		// The third argument is an overlay type drawn over the key's own type, with -1 for none.
		_kb.set_key_info(0, BLACK, -1, 61, 7, 0);
		_kb.set_key_info(1, WHITE, -1, 60, 0, 0);
		_kb.set_key_info(2, WHITE, -1, 62, 10, 0);
		_kb.set_listener(&_listener);
		_w.attach(_kb, Coord2D(20, 20));
	}

	void set_type(int type, Coord2D const& size, pengui::AlphaRGB up, pengui::AlphaRGB down)
	{
		// The frame count comes first, since a picture for a frame outside it is ignored. Frame 0
		// shows the key released and the last frame shows it fully pressed.
		_kb.set_key_nbr_frames(type, 2);
		_kb.set_key_pic(type, 0, _w._pics.make(Coord2D(0, 0), size, up));
		_kb.set_key_pic(type, 1, _w._pics.make(Coord2D(0, 0), size, down));
		_kb.set_key_hit_box(type, pengui::BoundingBoxDefaultChecker(size));
		_kb.set_velocity_mapper(type, pengui::KeyVelocityDefaultMapper(size));
	}

	// Declared before the keyboard, so it is destroyed after it and the pointer given to
	// set_listener stays valid for the keyboard's whole life.
	NoteListener _listener;
	PianoKeyboard _kb;
	pengui_test::CtrlWindow _w;
};

TEST_F(PianoKeyboardTest, GlissandoReleasesEachKeyBeforePressingTheNext)
{
	// Window (22, 50) is keyboard (2, 30), and the velocity runs from 0 at the top of the key to 2
	// at the bottom: 2 * 30 / 40 = 1.50.
	_w._win.mouse_down(Coord2D(22, 50), 1, 0);   // white 60, 30 of 40 pixels down
	EXPECT_EQ(_listener.take(), "+60u1.50 ");
	EXPECT_TRUE(_kb.is_capturing());
	EXPECT_EQ(_w.pixel(22, 50), white_down);
	_w._win.mouse_moved(Coord2D(24, 51));         // same key
	EXPECT_EQ(_listener.take(), "");
	_w._win.mouse_moved(Coord2D(34, 40));         // white 62, half way down
	EXPECT_EQ(_listener.take(), "-60u +62u1.00 ");
	_w._win.mouse_moved(Coord2D(150, 100));       // over nothing: 62 stays held
	EXPECT_EQ(_listener.take(), "");
	// The release lands outside the keyboard and still arrives, because the keyboard captured the
	// mouse on the press.
	_w._win.mouse_up(Coord2D(150, 100), 0);
	EXPECT_EQ(_listener.take(), "-62u ");
	EXPECT_FALSE(_kb.is_capturing());
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
	EXPECT_EQ(_kb.get_latest_key(), -1);
	EXPECT_EQ(_w.pixel(34, 40), white_up);
}

TEST_F(PianoKeyboardTest, EarlierKeyIsHitAndDrawnOnTop)
{
	EXPECT_EQ(_w.pixel(28, 25), black_up);
	// Keyboard (8, 5) lies inside both 60 and 61, and the lower index wins. The velocity uses the
	// black key's height: 2 * 5 / 20 = 0.50.
	_w._win.mouse_down(Coord2D(28, 25), 1, 0);
	EXPECT_EQ(_listener.take(), "+61u0.50 ");
	EXPECT_EQ(_w.pixel(28, 25), black_down);
	EXPECT_EQ(_w.pixel(22, 25), white_up);
	_w._win.mouse_up(Coord2D(28, 25), 0);
	EXPECT_EQ(_listener.take(), "-61u ");
}

TEST_F(PianoKeyboardTest, PressOnAKeyLitByTheOwnerSendsOnlyTheNoteOff)
{
	_kb.set_note_on_code(60);
	EXPECT_EQ(_listener.take(), "+60o1.00 ");
	// The key is already down, so no second note-on is sent, but the press still makes it the
	// latest key and the mouse release will turn it off.
	_w._win.mouse_down(Coord2D(22, 50), 1, 0);
	EXPECT_EQ(_listener.take(), "");
	EXPECT_EQ(_kb.get_latest_key(), 1);
	_w._win.mouse_up(Coord2D(22, 50), 0);
	EXPECT_EQ(_listener.take(), "-60u ");
}

TEST_F(PianoKeyboardTest, NoteCodeOperationsActOnTheFirstKeyWithTheCode)
{
	// Gives key 2 the same code as key 1, so a search by code has two candidates.
	_kb.set_key_info(2, WHITE, -1, 60, 10, 0);
	_kb.set_note_on_off_code(60, true);
	EXPECT_TRUE(_kb.get_key_info(1)->pressed_flag);
	EXPECT_FALSE(_kb.get_key_info(2)->pressed_flag);
	_kb.set_note_on_code(99);
	_kb.set_note_off_code(99);
	EXPECT_EQ(_listener.take(), "+60o1.00 ");
	// A key lit by its code does not count as the latest pressed one, so there is nothing to
	// release here.
	EXPECT_FALSE(_kb.release_latest_pressed_key());
	EXPECT_EQ(_listener.take(), "");
	_kb.set_note_on_code(61);
	// Keys are released in index order, not in the order they were lit: 61 is key 0 and goes
	// before 60, which is key 1. The result tells whether a key was released, hence false on the
	// second call.
	EXPECT_TRUE(_kb.release_all_keys(true));
	EXPECT_EQ(_listener.take(), "+61o1.00 -61u -60u ");
	EXPECT_FALSE(_kb.release_all_keys(true));
	_kb.set_all_notes_off();
	EXPECT_EQ(_listener.take(), "");
}

TEST_F(PianoKeyboardTest, ToggleModeFlipsKeysWithoutCapture)
{
	_kb.set_toggle_mode(true);
	// The first click turns 60 on and the second turns it off. Without capture, the drag to 62 and
	// the release there change nothing.
	for (int k = 0; k < 2; ++k)
	{
		_w._win.mouse_down(Coord2D(22, 40), 1, 0);
		EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
		_w._win.mouse_moved(Coord2D(34, 40));
		_w._win.mouse_up(Coord2D(34, 40), 0);
	}
	EXPECT_EQ(_listener.take(), "+60u1.00 -60u ");
}

TEST_F(PianoKeyboardTest, LostCaptureReleasesTheHeldKey)
{
	_w._win.mouse_down(Coord2D(34, 40), 1, 0);
	pengui::MouseCaptureLost lost(Rect(0, 0, 0, 0));
	_kb.send_message(lost);
	EXPECT_EQ(_listener.take(), "+62u1.00 -62u ");
	EXPECT_FALSE(_kb.is_capturing());
	// Hiding in mid-gesture gives the mouse back and releases the key too.
	_w._win.mouse_down(Coord2D(34, 40), 1, 0);
	_w.detach(_kb);
	EXPECT_EQ(_listener.take(), "+62u1.00 -62u ");
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
}

TEST_F(PianoKeyboardTest, FramesFollowTheDisplayValueAndOverlaysTheirIntensity)
{
	_kb.set_key_nbr_frames(WHITE, 3);
	_kb.set_key_pic(WHITE, 0, _w._pics.make(Coord2D(0, 0), Coord2D(10, 40), white_up));
	_kb.set_key_pic(WHITE, 1, _w._pics.make(Coord2D(0, 0), Coord2D(10, 40), rgb(1, 2, 3)));
	_kb.set_key_pic(WHITE, 2, _w._pics.make(Coord2D(0, 0), Coord2D(10, 40), white_down));
	_kb.invalidate_all();
	EXPECT_EQ(_w.pixel(22, 50), white_up);
	_kb.set_note_on(1, 1.0f, false);
	EXPECT_EQ(_w.pixel(22, 50), white_down);

	_kb.set_key_nbr_frames(OVERLAY, 2);
	_kb.set_key_pic(OVERLAY, 1, _w._pics.make(Coord2D(0, 0), Coord2D(10, 40), rgb(0, 0, 100)));
	_kb.change_type(1, WHITE, OVERLAY);
	_kb.set_overlay_intensity(1, 0.99f);
	_kb.invalidate_all();
	EXPECT_EQ(_w.pixel(22, 50), rgb(0, 0, 100));
	// Half of the overlay (0, 0, 100) over white_down (200, 200, 0) is about (100, 100, 50); the
	// tolerance of 2 leaves room for rounding in the blend.
	_kb.set_overlay_intensity(1, 0.5f);
	_kb.invalidate_all();
	pengui::AlphaRGB const half = _w.pixel(22, 50);
	EXPECT_NEAR(half.r, 100, 2);
	EXPECT_NEAR(half.g, 100, 2);
	EXPECT_NEAR(half.b, 50, 2);
	// Without an overlay type the intensity has no effect, so the plain pressed picture shows
	// again.
	_kb.change_type(1, WHITE, -1);
	_kb.set_overlay_intensity(1, 1.0f);
	_kb.invalidate_all();
	EXPECT_EQ(_w.pixel(22, 50), white_down);
	// A released key shows the overlay's absent frame 0: nothing.
	_kb.change_type(1, WHITE, OVERLAY);
	_kb.set_note_off(1, false);
	EXPECT_EQ(_w.pixel(22, 50), white_up);
}

TEST_F(PianoKeyboardTest, BadIndexesAreIgnored)
{
	_kb.set_key_info(3, WHITE, -1, 70, 0, 0);
	_kb.set_key_info(-1, WHITE, -1, 70, 0, 0);
	_kb.set_key_pic(36, 0, pengui::Picture());
	_kb.set_key_pic(WHITE, 7, pengui::Picture());
	_kb.set_key_info(1, 40, 50, 60, 0, 0);   // types that do not exist
	_kb.set_note_on(5, 1.0f, true);
	_kb.invalidate_all();
	// The colour is not checked; reading it makes the keyboard draw a key whose types do not
	// exist.
	_w.pixel(22, 50);
	// Key 1 was the one under this point, and with an unknown type it has no hit box to match.
	_w._win.mouse_down(Coord2D(22, 50), 1, 0);
	_w._win.mouse_up(Coord2D(22, 50), 0);
	EXPECT_EQ(_listener.take(), "");
	_kb.set_nbr_keys(1);
	EXPECT_EQ(_kb.get_nbr_keys(), 1);
	EXPECT_EQ(_kb.get_key_info(0)->note_code, 61);
}

TEST(KeyVelocityMapperTest, VelocityFromTheHeightOfTheClick)
{
	// The velocity is 2 * (y - 10) / 20 held within 0 to 2, so y = 15 gives 0.5, y = 40 gives 2
	// and y = 5 gives 0.
	pengui::KeyVelocityDefaultMapper m(Rect(0, 10, 10, 30));
	struct Case { int y; float v; };
	Case const case_arr[] = { { 10, 0.0f }, { 20, 1.0f }, { 30, 2.0f }, { 40, 2.0f }, { 5, 0.0f }, { 15, 0.5f } };
	for (Case const& c : case_arr)
	{
		EXPECT_FLOAT_EQ(m.map_velocity(Coord2D(3, c.y)), c.v) << c.y;
	}
	// A box without height would divide by zero, so the mapper answers the middle velocity 1, as
	// it does with no box at all.
	EXPECT_FLOAT_EQ(pengui::KeyVelocityDefaultMapper(Rect(0, 10, 10, 10)).map_velocity(Coord2D(0, 50)), 1.0f);
	EXPECT_FLOAT_EQ(pengui::KeyVelocityDefaultMapper().map_velocity(Coord2D(0, 50)), 1.0f);
}

TEST(KeyVelocityMapperTest, CustomMapperDecidesAndKnowsItsDefault)
{
	struct Fixed : pengui::KeyVelocityCustomMapper
	{
		float do_map_velocity(Coord2D const& p) const override { return float(p.x) / 100; }
	} custom;
	pengui::KeyVelocityDefaultMapper m(Coord2D(10, 40));
	m.set_custom_mapper(custom);
	EXPECT_EQ(custom.get_def(), &m);
	EXPECT_FLOAT_EQ(m.map_velocity(Coord2D(42, 0)), 0.42f);
	// The copy shares the custom mapper by address, so that object must outlive both. Copying does
	// not change which default mapper the custom one refers to.
	pengui::KeyVelocityDefaultMapper copy(m);
	EXPECT_EQ(copy.get_custom_mapper(), &custom);
	EXPECT_EQ(custom.get_def(), &m);
}

}  // namespace
