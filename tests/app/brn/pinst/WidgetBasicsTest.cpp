#include "WidgetTestKit.h"

#include "brn/pinst/WidgetImage.h"
#include "brn/pinst/WidgetLabel.h"
#include "brn/zani/TextField.h"
#include "brn/zlog/Debugger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using brn::pinst::Engine;
using brn::zwin::NativeEvent;
using pinst_test::near_rgb;
using pinst_test::WidgetTest;

namespace
{

constexpr uint32_t PAGE_WHITE = 0xFFFFFF;

class WidgetImageTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		add_png("ui/red.png", 6, 4, 0xFFFF0000);
		add_png("ui/green.png", 2, 2, 0xFF00FF00);
		create_window();
	}

	std::string image(std::string const& path, int x, int y)
	{
		return cmd(Engine::EventType_GUI_CREATE_IMAGE, { path, int32_t(x), int32_t(y) });
	}
	void set_image(int32_t ref, std::string const& path)
	{
		cmd(Engine::EventType_GUI_SET_IMAGE, { ref, path });
	}
};

}  // namespace

// The path takes ".png"; "rsrc://" names a resource, "file://" a file, and
// any other form loads nothing.
TEST_F(WidgetImageTest, PathsTakeThePngEndingAndAKnownPrefix)
{
	const std::string file = _res.path() + "/ui/red";
	struct Case
	{
		std::string path;
		bool drawn;
	};
	const std::vector<Case> cases = {
		{ "rsrc://ui/red", true },
		{ "file://" + file, true },
		{ "ui/red", false },
		{ "RSRC://ui/red", false },
		{ " rsrc://ui/red", false },
		{ "rsrc://ui/red.png", false },
		{ "rsrc://ui/missing", false },
	};
	int x = 0;
	for (Case const& c : cases)
	{
		EXPECT_NE("0", image(c.path, x, 0)) << c.path;
		x += 10;
	}
	sync();
	frame();
	x = 0;
	for (Case const& c : cases)
	{
		EXPECT_TRUE(near_rgb(c.drawn ? 0xFF0000 : PAGE_WHITE, pixel(float(x + 1), 1))) << c.path;
		// Drawn from the origin at the picture's own size.
		EXPECT_EQ(PAGE_WHITE, pixel(float(x + 7), 1)) << c.path;
		x += 10;
	}
}

// A swap that cannot read keeps the picture; bytes that are no picture
// replace it with an empty one, and the log names the picture.
TEST_F(WidgetImageTest, SetImageSwapsAndAnUnreadablePathKeepsThePicture)
{
	image("rsrc://ui/red", 10, 10);
	sync();
	set_image(2, "rsrc://ui/green");
	frame();
	EXPECT_TRUE(near_rgb(0x00FF00, pixel(10, 10)));
	EXPECT_EQ(PAGE_WHITE, pixel(13, 10)) << "the smaller picture only";
	set_image(2, "rsrc://ui/missing");
	set_image(2, "nowhere");
	frame();
	EXPECT_TRUE(near_rgb(0x00FF00, pixel(10, 10)));
	_res.add("ui/junk.png", "not a picture at all");
	set_image(2, "rsrc://ui/junk");
	frame();
	EXPECT_EQ(PAGE_WHITE, pixel(10, 10));
	EXPECT_TRUE(_log.has(brn::zlog::Debugger::Level_ERROR, "The picture rsrc://ui/junk.png is missing, damaged or not a PNG file: it shows nothing. Download the installer again."));
}

// Pictures stack in creation order, later ones on top; the window's white
// background is under all of them.
TEST_F(WidgetImageTest, LaterPicturesLieOnTop)
{
	image("rsrc://ui/red", 0, 0);
	image("rsrc://ui/green", 1, 1);
	sync();
	frame();
	EXPECT_TRUE(near_rgb(0xFF0000, pixel(0, 0)));
	EXPECT_TRUE(near_rgb(0x00FF00, pixel(1, 1)));
	EXPECT_TRUE(near_rgb(0xFF0000, pixel(4, 1)));
	EXPECT_EQ(PAGE_WHITE, pixel(100, 50));
}

namespace
{

class WidgetClickZoneTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		create_window();
	}

	int32_t zone(int x, int y, int w, int h)
	{
		return std::stoi(cmd(Engine::EventType_GUI_CREATE_CLICK_ZONE, { int32_t(x), int32_t(y), int32_t(w), int32_t(h) }));
	}
	// The reference a click sequence delivered to one wait, or 0.
	int32_t deliver(std::vector<NativeEvent> const& events)
	{
		_engine->_replies.clear();
		cmd(Engine::EventType_GUI_WAIT_SIGNAL);
		for (NativeEvent event : events)
		{
			send(event);
		}
		const int32_t res = _engine->_replies.empty() ? 0 : std::stoi(_engine->_replies.front());
		if (res == 0)
		{
			// Ends the wait for the next case.
			_engine->signal(window());
			_engine->_replies.clear();
		}
		return res;
	}
	static NativeEvent down(float x, float y, uint32_t button = 1) { return plx_test_mouse(NativeEvent::Kind_MOUSE_DOWN, x, y, button); }
	static NativeEvent up(float x, float y, uint32_t button = 1) { return plx_test_mouse(NativeEvent::Kind_MOUSE_UP, x, y, button); }
	static NativeEvent drag(float x, float y) { return plx_test_mouse(NativeEvent::Kind_MOUSE_DRAGGED, x, y, 1); }
	static NativeEvent plx_test_mouse(int32_t kind, float x, float y, uint32_t button)
	{
		NativeEvent event(NativeEvent::Class_MOUSE, kind);
		event._window_location_flag = true;
		event._window_location = brn::zgeo::Point(x, y);
		event._button = button;
		event._click_count = 1;
		return event;
	}
};

}  // namespace

TEST_F(WidgetClickZoneTest, OnlyAPrimaryPressAndReleaseInsideAShownZoneSignals)
{
	const int32_t hidden = zone(100, 0, 20, 20);
	(void) hidden;
	sync();
	const int32_t lower = zone(0, 0, 40, 40);
	const int32_t upper = zone(20, 20, 40, 40);
	const int32_t late = zone(150, 0, 20, 20);
	sync();
	struct Case
	{
		char const* name;
		std::vector<NativeEvent> events;
		int32_t ref;
	};
	const std::vector<Case> cases = {
		{ "click inside", { down(5, 5), up(5, 5) }, lower },
		{ "overlap: the later zone is on top", { down(30, 30), up(30, 30) }, upper },
		{ "press inside, release outside", { down(5, 5), drag(80, 80), up(80, 80) }, 0 },
		{ "out and back in", { down(5, 5), drag(80, 80), drag(6, 6), up(6, 6) }, lower },
		{ "secondary button", { down(5, 5, NativeEvent::Button_SECONDARY), up(5, 5, NativeEvent::Button_SECONDARY) }, 0 },
		{ "press outside, release inside", { down(90, 90), drag(5, 5), up(5, 5) }, 0 },
		{ "a zone made after the first synchronize", { down(155, 5), up(155, 5) }, late },
		{ "a zone shown at the first synchronize", { down(105, 5), up(105, 5) }, 2 },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.ref, deliver(c.events)) << c.name;
	}
}

TEST_F(WidgetClickZoneTest, AZoneTakesNoClickBeforeItIsShown)
{
	sync();
	const int32_t ref = zone(0, 0, 40, 40);
	EXPECT_EQ(0, deliver({ down(5, 5), up(5, 5) }));
	sync();
	EXPECT_EQ(ref, deliver({ down(5, 5), up(5, 5) }));
}

namespace
{

class WidgetLabelTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		create_window(200, 100);
	}

	std::string label(int x, int y, int w, int h, std::string const& text, std::string const& font = "DejaVuSans", int size = 14)
	{
		return cmd(Engine::EventType_GUI_CREATE_TEXT_LABEL,
			{ int32_t(x), int32_t(y), int32_t(w), int32_t(h), text, font, int32_t(size) });
	}

	// Pixels that are not white in a rectangle of the content.
	int inked(int x, int y, int w, int h) const
	{
		int n = 0;
		for (int j = y; j < y + h; ++j)
		{
			for (int i = x; i < x + w; ++i)
			{
				n += (pixel(float(i), float(j)) != PAGE_WHITE) ? 1 : 0;
			}
		}
		return n;
	}
};

}  // namespace

// The text is drawn inside its rectangle and cut at its edges.
TEST_F(WidgetLabelTest, TextIsDrawnInsideTheRectangleAndCutAtItsEdges)
{
	// A word too long for the width, then more lines than the height holds.
	label(10, 10, 60, 30, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM gggg gggg gggg gggg gggg gggg");
	label(10, 60, 100, 30, "");
	sync();
	frame();
	EXPECT_GT(inked(10, 10, 60, 30), 100);
	EXPECT_EQ(0, inked(70, 0, 130, 60)) << "nothing right of the rectangle";
	EXPECT_EQ(0, inked(0, 40, 200, 20)) << "nothing below it";
	EXPECT_EQ(0, inked(0, 0, 200, 10)) << "nothing above it";
	EXPECT_EQ(0, inked(0, 60, 200, 40)) << "an empty text draws nothing";
}

// Labels stay invisible until the synchronize, take no clicks and keep
// the text they were made with.
TEST_F(WidgetLabelTest, ALabelIsInvisibleUntilShownAndTakesNoClicks)
{
	const int32_t zone = std::stoi(cmd(Engine::EventType_GUI_CREATE_CLICK_ZONE, { int32_t(0), int32_t(0), int32_t(100), int32_t(50) }));
	label(0, 0, 100, 50, "Welcome");
	frame();
	EXPECT_EQ(0, inked(0, 0, 100, 50));
	sync();
	frame();
	EXPECT_GT(inked(0, 0, 100, 50), 20);
	cmd(Engine::EventType_GUI_SET_TEXT, { int32_t(3), "" });
	frame();
	EXPECT_GT(inked(0, 0, 100, 50), 20) << "set_text leaves a label alone";
	cmd(Engine::EventType_GUI_WAIT_SIGNAL);
	click(20, 10);
	EXPECT_EQ((std::deque<std::string> { std::to_string(zone) }), _engine->_replies);
	EXPECT_EQ("Welcome", find<brn::pinst::WidgetLabel>(3)->use_text_field().scripture.get_mt_value().get_utf8_str());
}

// A font name without a face is the font manager's to settle (it falls
// back); the label is a widget like any other.
TEST_F(WidgetLabelTest, AnUnknownFontStillMakesALabelThatReleases)
{
	EXPECT_EQ("2", label(0, 0, 100, 50, "Text", "NoSuchFace", 12));
	sync();
	frame();
	cmd(Engine::EventType_GUI_RELEASE, { int32_t(2) });
	sync();
	EXPECT_EQ(nullptr, _engine->find_widget(2));
}
