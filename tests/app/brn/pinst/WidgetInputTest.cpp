/*
 * Drives text inputs and a scroll image in a headless window by engine commands and hand-made
 * native events, then checks editing state, texts, animated values and pixels. A create command
 * replies with the widget's reference, which find() turns into the widget. A sync() has to come
 * before input, as a field takes no click until it is shown. Text primitives are checked on the
 * video thread, after frame() has shipped the changes to them.
 */
#include "WidgetTestKit.h"

#include "lib/brn/zani/ZaniTestKit.h"
#include "lib/brn/zwin/HeadlessTestKit.h"

#include "brn/pinst/BundleImage.h"
#include "brn/pinst/BundleScrollBar.h"
#include "brn/pinst/FrameScrollBar.h"
#include "brn/pinst/WidgetScrollImage.h"
#include "brn/pinst/WidgetTextField.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zani/TextField.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/View.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/WindowImpl.h"
#include "brn/pinst/WidgetWindow.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zwin/Window.h"

#include <gtest/gtest.h>

#include <string>

using brn::pinst::Engine;
using brn::pinst::WidgetScrollImage;
using brn::pinst::WidgetTextField;
using brn::zwin::NativeEvent;
using plx_test::ZaniVideo;

namespace
{

constexpr uint32_t KEYSYM_TAB = 0xFF09;
constexpr uint32_t CONTROL = 1u << 2;

// Text inputs and scroll images as scripts make them, in a 400 x 300 window.
class WidgetInputTest : public pinst_test::WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		add_png("field.png", 12, 12, 0xFFC0C0C0);
		add_png("tall.png", 10, 1000, 0xFF2040A0);
		add_png("thumb.png", 12, 12, 0xFF00FF00);
		create_window(400, 300);
	}

	// A field at (x, y), 200 x 30, in DejaVu Sans 12.
	int32_t create_field(int x, int y)
	{
		// The reply is the new widget's reference as decimal text; std::stoi throws on an empty
		// reply.
		return std::stoi(cmd(Engine::EventType_GUI_CREATE_TEXT_INPUT, {
			"rsrc://field", 4, 4, 4, 4, int32_t(x), int32_t(y), 200, 30, "DejaVuSans", 12 }));
	}

	std::string get_text(int32_t ref) { return cmd(Engine::EventType_GUI_GET_TEXT, { ref }); }

	void send_key(uint32_t keysym, uint32_t modifiers = 0)
	{
		for (int32_t kind : { NativeEvent::Kind_KEY_DOWN, NativeEvent::Kind_KEY_UP })
		{
			NativeEvent event = plx_test::make_key(kind, keysym, modifiers);
			window().use_zwin_window().use_impl().dispatch(event);
		}
		brn::task::RunLoopGui::use_instance().req_process();
	}

	void send_text(std::string const& text)
	{
		NativeEvent event(NativeEvent::Class_TEXT, NativeEvent::Kind_TEXT_UNICODE_FOR_KEY);
		event._text_flag = true;
		event._text = text;
		window().use_zwin_window().use_impl().dispatch(event);
	}
};

}  // namespace

TEST_F(WidgetInputTest, ATextInputEditsOnlyOnceShownAndAnswersItsText)
{
	const int32_t ref = create_field(20, 20);
	ASSERT_GT(ref, 0);
	WidgetTextField* const field_ptr = find<WidgetTextField>(ref);
	ASSERT_NE(nullptr, field_ptr);
	// (30, 30) lies inside the field, which covers x 20 to 220 and y 20 to 50, so being hidden is
	// what keeps it from editing.
	click(30, 30);
	EXPECT_FALSE(field_ptr->use_frame().is_editing()) << "not shown yet";

	sync();
	EXPECT_EQ("text|", get_text(ref));
	cmd(Engine::EventType_GUI_SET_TEXT, { ref, "caf\xC3\xA9" });
	EXPECT_EQ("text|caf\xC3\xA9", get_text(ref));
	click(30, 30);
	ASSERT_TRUE(field_ptr->use_frame().is_editing());
	// A hex escape runs on over any hex digits that follow; j is none, so \xA9 ends before it and
	// the bytes stay valid UTF-8.
	send_text("d\xC3\xA9j\xC3\xA0");
	EXPECT_EQ("text|d\xC3\xA9j\xC3\xA0", get_text(ref)) << "typing replaced the selected text";
	// The field goes on editing through this: the caret drops to 0 and the "name" typed next goes
	// in without another click.
	cmd(Engine::EventType_GUI_SET_TEXT, { ref, "" });
	EXPECT_EQ("text|", get_text(ref));
	EXPECT_EQ(0u, field_ptr->use_frame().get_caret_pos());

	// What the text primitive is told.
	send_text("name");
	frame();
	ZaniVideo::run_on_video([field_ptr] {
		brn::zani::TextField& prim = field_ptr->use_text_prim();
		// Anchor and caret both stand behind the fourth character of "name", so nothing is
		// selected.
		EXPECT_EQ(4, prim.anchor_pos.get_cur_value());
		EXPECT_EQ(4, prim.caret_pos.get_cur_value());
		EXPECT_EQ("name", prim.scripture.get_cur_value().get_utf8_str());
		EXPECT_TRUE(prim.caret_color.a.is_looping()) << "the caret blinks while editing";
		EXPECT_FLOAT_EQ(1.f, prim.selection_color.r.get_cur_value());
		EXPECT_NEAR(213.f / 255, prim.selection_color.g.get_cur_value(), 1e-6);
		EXPECT_FLOAT_EQ(6.f, prim.origin.x.get_cur_value()) << "clear of the field's frame";
		EXPECT_FLOAT_EQ(5.f, prim.origin.y.get_cur_value());
	}, _t += 1);

	// Leaving the field hides the caret.
	click(350, 250);
	EXPECT_FALSE(field_ptr->use_frame().is_editing());
	frame();
	ZaniVideo::run_on_video([field_ptr] {
		EXPECT_FALSE(field_ptr->use_text_prim().caret_color.a.is_looping());
		EXPECT_FLOAT_EQ(0.f, field_ptr->use_text_prim().caret_color.a.get_cur_value());
	}, _t += 1);
}

TEST_F(WidgetInputTest, TheScriptsFocusChainLeadsTabFromFieldToFieldAndControlShortcutsReachTheEditMenu)
{
	const int32_t a = create_field(20, 20);
	const int32_t b = create_field(20, 80);
	const int32_t c = create_field(20, 140);
	// Only fields chain: a link to the window is ignored.
	cmd(Engine::EventType_GUI_SET_NEXT_FOCUS, { a, b });
	cmd(Engine::EventType_GUI_SET_NEXT_FOCUS, { b, a });
	cmd(Engine::EventType_GUI_SET_NEXT_FOCUS, { c, int32_t(1) });
	sync();
	cmd(Engine::EventType_GUI_SET_TEXT, { a, "first" });
	cmd(Engine::EventType_GUI_SET_TEXT, { b, "second" });

	click(30, 30);
	ASSERT_TRUE(find<WidgetTextField>(a)->use_frame().is_editing());
	send_key(KEYSYM_TAB);
	EXPECT_FALSE(find<WidgetTextField>(a)->use_frame().is_editing());
	EXPECT_TRUE(find<WidgetTextField>(b)->use_frame().is_editing());

	// Control+C and Control+V: the window's Edit menu, bound to b.
	send_key('c', CONTROL);
	// a and b link to each other, so the chain leads from b to a whichever way it is walked.
	send_key(KEYSYM_TAB, 1u << 0);
	EXPECT_TRUE(find<WidgetTextField>(a)->use_frame().is_editing());
	send_key('v', CONTROL);
	// a held "first" and now holds "second" alone. Arriving by Tab therefore selects the whole
	// text: the copy took all of b, and the paste replaced all of a.
	EXPECT_EQ("text|second", get_text(a));

	// c is in no chain: the window's own order takes Tab on, past the last
	// control to the first.
	click(30, 150);
	send_key(KEYSYM_TAB);
	EXPECT_FALSE(find<WidgetTextField>(c)->use_frame().is_editing());
	EXPECT_TRUE(find<WidgetTextField>(a)->use_frame().is_editing());
}

TEST_F(WidgetInputTest, ReleasingAFieldWhileItEditsLetsGoOfTheFocus)
{
	const int32_t a = create_field(20, 20);
	sync();
	click(30, 30);
	ASSERT_TRUE(find<WidgetTextField>(a)->use_frame().is_editing());
	cmd(Engine::EventType_GUI_RELEASE, { a });
	// The widget is gone after this synchronize, so a pointer got from find() earlier must not be
	// used past it.
	sync();
	EXPECT_EQ(nullptr, find<WidgetTextField>(a));
	brn::zgeo::BundleView& bundle_view = static_cast<brn::zgeo::BundleView&>(window().use_bundle());
	EXPECT_EQ(nullptr, bundle_view.use_window_view().get_keyboard_focus_frame_ptr());
	// Nothing is checked from here on: typing, a click at the field's old place and a frame just
	// have to run through with the field gone.
	send_text("lost");
	click(30, 30);
	frame();
}

TEST_F(WidgetInputTest, AScrollImageShowsThePictureTopAndScrollsByWheelAndThumb)
{
	// 160 wide with a bar of 20: the view is 140 x 200 at (50, 40).
	const int32_t ref = std::stoi(cmd(Engine::EventType_GUI_CREATE_SCROLL_IMAGE, {
		"rsrc://tall", "rsrc://thumb", 50, 40, 160, 200, 20, 4, 4, 4, 4 }));
	ASSERT_GT(ref, 0);
	WidgetScrollImage* const widget_ptr = find<WidgetScrollImage>(ref);
	ASSERT_NE(nullptr, widget_ptr);
	brn::pinst::FrameScrollBar const& bar = widget_ptr->use_scroll_bar().use_frame();
	EXPECT_FLOAT_EQ(1000, bar.get_content_length());
	EXPECT_FLOAT_EQ(200, bar.get_visible_length());
	// 200 of 1000 are visible on a bar 200 long: 200 * 200 / 1000 = 40.
	EXPECT_FLOAT_EQ(40, bar.get_thumb_length());
	EXPECT_EQ(brn::zgeo::Point(140, 0), bar.get_origin());
	create_field(250, 20);
	sync();
	frame();
	frame();
	EXPECT_TRUE(pinst_test::near_rgb(0xC0C0C0, pixel(300, 30))) << "a text input's background";
	EXPECT_TRUE(pinst_test::near_rgb(0x2040A0, pixel(55, 100))) << "the picture";
	// The bar covers x 190 to 210 from y 40 down, and the thumb its first 40, so y 60 is the
	// thumb's middle.
	EXPECT_TRUE(pinst_test::near_rgb(0x00FF00, pixel(200, 20 + 40))) << "the thumb at the top of the bar";
	EXPECT_TRUE(pinst_test::near_rgb(0xFFFFFF, pixel(200, 40 + 150))) << "the track shows the window";

	// Three wheel steps down, then the thumb dragged to the end.
	send_mouse(NativeEvent::Kind_MOUSE_MOVED, 100, 100);
	NativeEvent wheel = plx_test::make_mouse(NativeEvent::Kind_MOUSE_WHEEL_MOVED, 100, 100, 0, 0);
	wheel._wheel_axis = 1;
	wheel._wheel_delta = -3;
	window().use_zwin_window().use_impl().dispatch(wheel);
	// 84 for three steps is 28 a step; the picture moves up, so its origin turns negative.
	EXPECT_FLOAT_EQ(-84, widget_ptr->use_image().get_origin()._y);
	// At position 84 of 800 the thumb has moved 84 / 800 * 160 = 16.8 down its travel and covers
	// about y 57 to 97, so a press at 70 grabs it. The drag ends at 299, below the bar's end at
	// 240, and the position stops at 1000 - 200 = 800.
	send_mouse(NativeEvent::Kind_MOUSE_DOWN, 200, 40 + 30);
	send_mouse(NativeEvent::Kind_MOUSE_DRAGGED, 200, 299);
	send_mouse(NativeEvent::Kind_MOUSE_UP, 200, 299);
	EXPECT_FLOAT_EQ(-800, widget_ptr->use_image().get_origin()._y);
	EXPECT_FLOAT_EQ(800, bar.get_visible_position());
	frame();
	frame();
	EXPECT_TRUE(pinst_test::near_rgb(0x00FF00, pixel(200, 40 + 190))) << "the thumb at the bottom";

	cmd(Engine::EventType_GUI_RELEASE, { ref });
	sync();
	frame();
	EXPECT_TRUE(pinst_test::near_rgb(0xFFFFFF, pixel(55, 100)));
}
