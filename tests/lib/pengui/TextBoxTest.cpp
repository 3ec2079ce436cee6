/*
 * Checks a text box inside a test window, from the press that reaches it to the pixels it prints.
 * A press on a plain box goes to the listener, while one on an editable box starts the window's
 * text editor, whose result comes back to the box as new text and an event. The fixture shares one
 * listener, one box and one window, with the box attached at (100, 50), so expected positions are
 * box coordinates plus that offset.
 */
#include "CtrlTestKit.h"

#include "pengui/MouseClick.h"
#include "pengui/TextBox.h"
#include "pengui/TextInputFinished.h"
#include "pengui/UnicolorFont.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using pengui::Coord2D;
using pengui::Rect;
using pengui_test::rgb;

// 128 glyphs one pixel wide, full ink on 4 rows: each character prints as
// one column.
struct ColumnFont
{
	// Declared before the font, so it is destroyed after it: the font is built from a pointer to
	// these bytes.
	std::vector<unsigned char> mask;
	std::unique_ptr<pengui::UnicolorFont> font;

	ColumnFont()
	{
		mask.assign(128 * 4, 255);
		// The fifth row alternates 0 and 1, so its value changes at each column, one column per
		// glyph; with the 4 ink rows it makes up the 128 x 5 size given below.
		for (int x = 0; x < 128; ++x)
		{
			mask.push_back(std::uint8_t(x & 1));
		}
		font = std::make_unique<pengui::UnicolorFont>(Coord2D(128, 5), mask.data());
	}
};

// Keeps the position of each reported click.
class TextClickListener : public pengui_test::RecListener
{
public:
	void send_custom_event(long code, void* data_ptr) override
	{
		RecListener::send_custom_event(code, data_ptr);
		// The data pointer is read as a MouseClick for this code only; the other events recorded
		// here, such as the 2 sent after an edit, must not go through the cast.
		if (code == pengui::TextBox::EVENT_CLICKED)
		{
			_pos_arr.push_back(static_cast<pengui::MouseClick const*>(data_ptr)->get_pos());
		}
	}
	std::vector<Coord2D> _pos_arr;
};

class TextBoxTest : public ::testing::Test
{
protected:
	TextBoxTest()
	{
		_box.set_box(Rect(0, 0, 30, 10));
		_box.set_frame_size(Coord2D(20, 6));
		_box.set_text("7");
		_box.set_legend("Tempo");
		_box.set_listener(&_listener);
		_w.attach(_box, Coord2D(100, 50));
	}

	// Members are destroyed in reverse order: the window goes first, then the box, then the
	// listener the box was given.
	TextClickListener _listener;
	pengui::TextBox _box;
	pengui_test::CtrlWindow _w;
};

TEST_F(TextBoxTest, PressOnAPlainBoxReportsTheClick)
{
	_w._win.mouse_down(Coord2D(105, 55), 1, 2);
	ASSERT_EQ(_listener._event_arr, std::vector<long> { 1 });
	EXPECT_EQ(_listener._pos_arr, std::vector<Coord2D> { Coord2D(105, 55) });
	pengui::MouseClick release(Rect(105, 55, 105, 55), Coord2D(105, 55), pengui::MouseClick::MouseState_RELEASED,
	                           pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	EXPECT_EQ(_box.send_message(release), 0);
	pengui::MouseClick press(Rect(105, 55, 105, 55), Coord2D(105, 55), pengui::MouseClick::MouseState_LEFT,
	                         pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	EXPECT_EQ(_box.send_message(press), 1);
	_box.disable();
	EXPECT_EQ(_box.send_message(press), 0);
	// One event from the press through the window and one from the press sent directly; the
	// release and the press on the disabled box added none.
	EXPECT_EQ(_listener._event_arr.size(), 2u);
}

TEST_F(TextBoxTest, EditableBoxOpensTheEditorOverItsTextFrame)
{
	_box.set_editable_flag(true);
	_box.set_text_hot_point(Coord2D(2, 3));
	_w._win.mouse_down(Coord2D(105, 55), 1, 0);
	EXPECT_TRUE(_box.is_editing());
	EXPECT_TRUE(_listener._event_arr.empty());
	EXPECT_TRUE(_w._win.use_text_editor().is_running());
	// The zone is the text frame in window coordinates: the origin (100, 50) less the hot point
	// (2, 3) gives (98, 47), and the 20 x 6 frame ends at (118, 53).
	EXPECT_EQ(_w._win.use_text_editor().get_zone(), Rect(98, 47, 118, 53));
	EXPECT_EQ(_w._win.use_text_editor().get_legend(), "Tempo");

	// A second press during the edit is ignored (the window's own press
	// handling cancels the edit first, so it is sent straight to the box).
	pengui::MouseClick press(Rect(105, 55, 105, 55), Coord2D(105, 55), pengui::MouseClick::MouseState_LEFT,
	                         pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	EXPECT_EQ(_box.send_message(press), 0);

	ASSERT_TRUE(_w._win.use_text_editor().type_text("12.5", true));
	EXPECT_STREQ(_box.get_text(), "12.5");
	EXPECT_EQ(_listener._event_arr, std::vector<long> { 2 });
	EXPECT_FALSE(_box.is_editing());
}

TEST_F(TextBoxTest, CancelledEditChangesNothingAndEndsTheEdit)
{
	_box.set_editable_flag(true);
	ASSERT_EQ(_box.begin_editing(), 0);
	// The false flag ends the edit as a cancel, so "99" is dropped and no event is sent.
	ASSERT_TRUE(_w._win.use_text_editor().type_text("99", false));
	EXPECT_STREQ(_box.get_text(), "7");
	EXPECT_TRUE(_listener._event_arr.empty());
	EXPECT_FALSE(_box.is_editing());
	// A result that comes when no edit runs is not taken.
	pengui::TextInputFinished late("55", true);
	_box.send_message(late);
	EXPECT_STREQ(_box.get_text(), "7");
}

TEST_F(TextBoxTest, DisablingDuringAnEditAsksTheEditorToStop)
{
	_box.set_editable_flag(true);
	ASSERT_EQ(_box.begin_editing(), 0);
	_box.disable();
	EXPECT_FALSE(_w._win.use_text_editor().is_running());
	EXPECT_FALSE(_box.is_editing());
	EXPECT_STREQ(_box.get_text(), "7");
}

TEST_F(TextBoxTest, RefusedRequestLeavesTheBoxIdle)
{
	// This box is attached to no window, so there is no editor to ask and begin_editing() returns
	// a non-zero code.
	pengui::TextBox loose;
	EXPECT_NE(loose.begin_editing(), 0);
	EXPECT_FALSE(loose.is_editing());
}

TEST_F(TextBoxTest, DrawsBackgroundTextAndMaskInOrder)
{
	ColumnFont font;
	_box.set_font(*font.font);
	_box.set_font_color(0x0000FF);
	_box.set_text_hot_point(Coord2D(-3, -2));
	_box.set_background(_w._pics.make(Coord2D(0, 0), Coord2D(30, 10), rgb(255, 255, 0)));
	_box.set_text("77");
	// Full ink of 255 blends to 254.
	pengui::AlphaRGB const ink = rgb(0, 0, 254);
	// The hot point (-3, -2) puts the text at (103, 52). Two one-pixel characters fill columns 103
	// and 104 on rows 52 to 55, so column 105 and row 56 still show the background.
	EXPECT_EQ(_w.pixel(103, 52), ink);
	EXPECT_EQ(_w.pixel(104, 55), ink);
	EXPECT_EQ(_w.pixel(105, 52), rgb(255, 255, 0));
	EXPECT_EQ(_w.pixel(103, 56), rgb(255, 255, 0));
	_box.set_justification(pengui::TextFrame::Justification_RIGHT);
	// The 20-pixel frame spans columns 103 to 122, so the last character now lands on 122.
	EXPECT_EQ(_w.pixel(122, 52), ink);
	_box.set_mask(_w._pics.make(Coord2D(20, 0), Coord2D(10, 10), rgb(9, 9, 9)));
	_box.invalidate_all();
	EXPECT_EQ(_w.pixel(122, 52), rgb(9, 9, 9));
}

}  // namespace
