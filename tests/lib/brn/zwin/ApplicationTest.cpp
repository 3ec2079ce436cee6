/*
 * Runs the window layer on its headless implementation and checks the result on HeadlessDisplay,
 * which records what the desktop would show. Cursor requests collect in Application by owner and
 * priority and reach the display when apply_cursor runs; links and the cursor manager feed such
 * requests from image files. Clipboard data passes both ways between mime types and display
 * flavours. The remaining tests cover commands, the run loop's quit request and the screen layout.
 * Application, cursor manager and display are shared by the whole process, so tests reset them and
 * withdraw what they requested.
 */
#include "png_write.h"

#include "support/TempEnv.h"

#include "brn/zwin/Application.h"
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/Cursor.h"
#include "brn/zwin/CursorLink.h"
#include "brn/zwin/CursorManager.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/Screens.h"
#include "brn/zwin/headless/ApplicationImpl.h"
#include "brn/zwin/headless/CursorImpl.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/ScreensImpl.h"

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zwin::Application;
using brn::zwin::ApplicationImpl;
using brn::zwin::Bitmap;
using brn::zwin::Cursor;
using brn::zwin::Data;
using brn::zwin::HeadlessDisplay;
using brn::zwin::NativeEvent;

namespace
{

// The pixels are left as resize makes them, since the tests compare cursors by address. The side
// must be at least 2 for the hot spot (1, 1) to lie inside.
std::unique_ptr<Cursor> make_cursor(unsigned long side)
{
	Bitmap bitmap;
	bitmap.resize(side, side);
	return std::make_unique<Cursor>(bitmap, Point(1, 1));
}

Data::Bytes bytes(std::string const& s)
{
	return Data::Bytes(s.begin(), s.end());
}

// The application's cursor requests over a fresh desktop; every test leaves
// no request behind.
class ApplicationCursorTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		HeadlessDisplay::use_instance().reset();
		use_app().apply_cursor();
		// The apply above may itself be recorded, so the record is emptied last and the test
		// starts from none.
		HeadlessDisplay::use_instance().clear_cursor_record();
	}

	void TearDown() override
	{
		for (void* owner_ptr : { &_a, &_b, &_c })
		{
			use_app().release_cursor(owner_ptr);
		}
		// The display keeps the address of the shown cursor, so the arrow has to come back while
		// _one and _two still exist.
		use_app().apply_cursor();
	}

	static Application& use_app() { return Application::use_instance(); }
	static void const* shown() { return HeadlessDisplay::use_instance().get_custom_cursor(); }
	static void const* impl(std::unique_ptr<Cursor> const& c) { return &c->get_impl(); }

	int _a = 0;
	int _b = 0;
	int _c = 0;
	std::unique_ptr<Cursor> _one = make_cursor(4);
	std::unique_ptr<Cursor> _two = make_cursor(8);
};

TEST_F(ApplicationCursorTest, TheHighestPriorityWinsAndTheNextOneShowsWhenItGoes)
{
	use_app().set_cursor(&_a, 1, _one.get());
	use_app().set_cursor(&_b, 2, _two.get());
	use_app().apply_cursor();
	EXPECT_EQ(impl(_two), shown());

	use_app().release_cursor(&_b);
	EXPECT_EQ(impl(_two), shown()) << "nothing changes before the next tick";
	use_app().apply_cursor();
	EXPECT_EQ(impl(_one), shown());
}

TEST_F(ApplicationCursorTest, AmongEqualPrioritiesTheLastSetWins)
{
	use_app().set_cursor(&_a, 0, _one.get());
	use_app().set_cursor(&_b, 0, _two.get());
	use_app().apply_cursor();
	EXPECT_EQ(impl(_two), shown());
	// Setting again renews the owner's place: _a was first, becomes the latest and wins, without
	// adding a second request.
	use_app().set_cursor(&_a, 0, _one.get());
	use_app().apply_cursor();
	EXPECT_EQ(impl(_one), shown());
	EXPECT_EQ(2u, use_app().get_cursor_requests().size()) << "one request per owner";
}

TEST_F(ApplicationCursorTest, AnObscuredRequestStaysObscuredWhenItsCursorChanges)
{
	use_app().set_cursor(&_a, 0, _one.get());
	use_app().obscure_cursor(&_a);
	// Obscuring belongs to the request and not to the cursor, so swapping the cursor does not
	// bring the pointer back into view.
	use_app().set_cursor(&_a, 0, _two.get());
	use_app().apply_cursor();
	EXPECT_TRUE(HeadlessDisplay::use_instance().is_cursor_obscured());
	EXPECT_EQ(impl(_two), shown());

	// An owner without request: nothing happens.
	use_app().obscure_cursor(&_c);
	EXPECT_EQ(nullptr, use_app().find_cursor(&_c));
}

TEST_F(ApplicationCursorTest, WithoutRequestsTheArrowShowsAndTheSameCursorCanComeBack)
{
	use_app().set_cursor(&_a, 0, _one.get());
	use_app().apply_cursor();
	use_app().release_cursor(&_a);
	use_app().apply_cursor();
	EXPECT_EQ("arrow", HeadlessDisplay::use_instance().get_cursor_name());
	EXPECT_TRUE(HeadlessDisplay::use_instance().is_cursor_shown());

	// The arrow came in between, so the same cursor has to be sent to the display again and must
	// not be skipped as already shown.
	use_app().set_cursor(&_a, 0, _one.get());
	use_app().apply_cursor();
	EXPECT_EQ(impl(_one), shown());
	EXPECT_EQ("custom", HeadlessDisplay::use_instance().get_cursor_name());
}

TEST_F(ApplicationCursorTest, ARequestWithoutCursorLeavesTheCurrentOne)
{
	use_app().set_cursor(&_a, 0, _one.get());
	use_app().apply_cursor();
	// Priority 5 wins over 0, but with no cursor to show, the display keeps _one instead of going
	// back to the arrow.
	use_app().set_cursor(&_b, 5, nullptr);
	use_app().apply_cursor();
	EXPECT_EQ(impl(_one), shown());
	// Not dirty: applying again records nothing.
	HeadlessDisplay::use_instance().clear_cursor_record();
	use_app().apply_cursor();
	EXPECT_TRUE(HeadlessDisplay::use_instance().get_cursor_record().empty());
}

// Cursor images from files, through the links of frames.
class CursorManagerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		HeadlessDisplay::use_instance().reset();
		// The manager keeps its cursors between tests; the counts below need it empty.
		brn::zwin::CursorManager::use_instance().release_all();
		// 4 by 4 pixels of 4 bytes, all 0xFF, make an opaque white image; one row takes 4 * 4 = 16
		// bytes.
		std::vector<unsigned char> rows(4 * 4 * 4, 0xFF);
		plx_png_desc desc {};
		desc.width = 4;
		desc.height = 4;
		desc.bit_depth = 8;
		desc.color_type = PNG_COLOR_TYPE_RGBA;
		desc.rows_ptr = rows.data();
		desc.row_bytes = 16;
		_path = _dir.file("cursor.png");
		ASSERT_EQ(0, plx_png_write(_path.c_str(), &desc));
	}

	void TearDown() override
	{
		brn::zwin::CursorManager::use_instance().release_all();
		Application::use_instance().apply_cursor();
	}

	plx_test::TempDir _dir;
	std::string _path;
};

TEST_F(CursorManagerTest, OneCursorPerImageAndHotSpot)
{
	brn::zwin::CursorManager& manager = brn::zwin::CursorManager::use_instance();
	Cursor* const first = manager.get(_path, Point(1, 2));
	ASSERT_NE(nullptr, first);
	EXPECT_EQ(first, manager.get(_path, Point(1, 2)));
	// The hot spot is part of the key: the same file with the coordinates swapped gives a second
	// cursor. The missing file then adds none, which leaves 2.
	Cursor* const other = manager.get(_path, Point(2, 1));
	EXPECT_NE(first, other);
	EXPECT_EQ(Point(2, 1), other->get_impl().get_hot_spot());
	EXPECT_EQ(4u, first->get_impl().get_width());

	EXPECT_EQ(nullptr, manager.get(_dir.file("missing.png"), Point()));
	EXPECT_EQ(2u, manager.get_nbr_cursors()) << "a failed load keeps nothing";
}

TEST_F(CursorManagerTest, LinksRequestShareAndWithdrawTheirCursors)
{
	brn::zwin::CursorLink never;
	never.unset();
	EXPECT_TRUE(Application::use_instance().get_cursor_requests().empty());

	{
		brn::zwin::CursorLink a;
		brn::zwin::CursorLink b;
		a.set(_path, Point(1, 1));
		b.set(_path, Point(1, 1));
		// Two links with the same image and hot spot share one cursor but keep a request each;
		// with the broken link below that makes 3 requests.
		EXPECT_EQ(1u, brn::zwin::CursorManager::use_instance().get_nbr_cursors());
		Application::use_instance().apply_cursor();
		EXPECT_EQ("custom", HeadlessDisplay::use_instance().get_cursor_name());

		// A link whose image cannot load still asks; the shown cursor stays.
		brn::zwin::CursorLink broken;
		broken.set(_dir.file("missing.png"), Point());
		Application::use_instance().apply_cursor();
		EXPECT_EQ("custom", HeadlessDisplay::use_instance().get_cursor_name());
		EXPECT_EQ(3u, Application::use_instance().get_cursor_requests().size());
	}
	EXPECT_TRUE(Application::use_instance().get_cursor_requests().empty()) << "destroyed links withdraw";
	// The links withdrew when the block ended, but the display changes only at this call.
	Application::use_instance().apply_cursor();
	EXPECT_EQ("arrow", HeadlessDisplay::use_instance().get_cursor_name());
}

// The clipboard as the text field uses it, and as other programs fill it.
class ApplicationPasteboardTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		HeadlessDisplay::use_instance().reset();
	}
};

TEST_F(ApplicationPasteboardTest, CopyingWritesTheFirstItemOnly)
{
	Data data;
	data.add_item() [ApplicationImpl::_mime_text_plain] = bytes("hello");
	data.add_item() [ApplicationImpl::_mime_text_plain] = bytes("ignored");
	Application::use_instance().set_pasteboard(data);

	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	ASSERT_EQ(1u, display.get_nbr_clip_items());
	// The mime type is translated to the display's UTF-8 flavour on the way out and back to
	// text/plain on the way in.
	EXPECT_EQ(bytes("hello"), display.get_clip_item(0).at(ApplicationImpl::_flavour_text_utf8)._data);

	Data pasted;
	Application::use_instance().get_pasteboard(pasted);
	ASSERT_EQ(1u, pasted.get_items().size());
	EXPECT_EQ(bytes("hello"), pasted.get_items() [0].at(ApplicationImpl::_mime_text_plain));
}

TEST_F(ApplicationPasteboardTest, PrivateBytesAreWrittenForThisProcessOnlyAndNeverReadAsText)
{
	Data data;
	Data::Item& item = data.add_item();
	item [ApplicationImpl::_mime_octet_stream] = bytes("\x01\x02");
	Application::use_instance().set_pasteboard(data);
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	ASSERT_EQ(1u, display.get_nbr_clip_items());
	// Bytes of the octet-stream type go out under the data flavour, marked for the sender only;
	// reading looks for text, so it returns the item with nothing in it.
	EXPECT_TRUE(display.get_clip_item(0).at(ApplicationImpl::_flavour_data)._sender_only_flag);

	Data pasted;
	Application::use_instance().get_pasteboard(pasted);
	ASSERT_EQ(1u, pasted.get_items().size());
	EXPECT_TRUE(pasted.get_items() [0].empty()) << "an item without text is an empty item";
}

TEST_F(ApplicationPasteboardTest, DataWithoutKnownTypesLeavesTheClipboardEmpty)
{
	HeadlessDisplay::use_instance().add_clip_flavour(0, ApplicationImpl::_flavour_text_utf8, bytes("old"), false);
	Data data;
	data.add_item() ["image/png"] = bytes("png");
	// The old text goes although nothing replaces it: setting clears the clipboard even when no
	// type can be written.
	Application::use_instance().set_pasteboard(data);
	EXPECT_EQ(0u, HeadlessDisplay::use_instance().get_nbr_clip_items());
}

TEST_F(ApplicationPasteboardTest, PastingAfterAnotherProgramGivesEachOfItsItemsAfterTheOldOnes)
{
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	display.clear_clipboard(nullptr);
	display.add_clip_flavour(0, ApplicationImpl::_flavour_text_utf8, bytes("one"), false);
	display.add_clip_flavour(1, ApplicationImpl::_flavour_text_utf8, bytes("two"), false);
	display.add_clip_flavour(1, "public.html", bytes("<b>two</b>"), false);

	Data pasted;
	pasted.add_item() ["text/plain"] = bytes("kept");
	// Pasting appends: one item kept plus two from the clipboard make 3. Of the last item's two
	// flavours just the text is taken, so its size is 1.
	Application::use_instance().get_pasteboard(pasted);
	ASSERT_EQ(3u, pasted.get_items().size());
	EXPECT_EQ(bytes("kept"), pasted.get_items() [0].at("text/plain"));
	EXPECT_EQ(bytes("one"), pasted.get_items() [1].at("text/plain"));
	EXPECT_EQ(bytes("two"), pasted.get_items() [2].at("text/plain"));
	EXPECT_EQ(1u, pasted.get_items() [2].size());
}

TEST(ApplicationCommandTest, OnlyCommandsWithAStringAreHandled)
{
	struct Case
	{
		int32_t source;
		char const* command;
		int32_t result;
	};
	// Source and string both count: a menu command with an empty string is refused, and so is a
	// named command with source NONE.
	for (Case const& c : {
		Case { NativeEvent::CommandSource_MENU, "", NativeEvent::Result_NOT_HANDLED },
		Case { NativeEvent::CommandSource_MENU, "about", NativeEvent::Result_HANDLED },
		Case { NativeEvent::CommandSource_CONTROL, "about", NativeEvent::Result_HANDLED },
		Case { NativeEvent::CommandSource_NONE, "about", NativeEvent::Result_NOT_HANDLED } })
	{
		NativeEvent event(NativeEvent::Class_COMMAND, NativeEvent::Kind_COMMAND_PROCESS);
		event._command_source = c.source;
		event._command = c.command;
		EXPECT_EQ(c.result, ApplicationImpl::handle_event_proc(event, nullptr)) << c.source << " " << c.command;
	}
}

TEST(ApplicationRunTest, AQuitRequestReturnsAtOnceOnceTheLoopHasEnded)
{
	Application& app = Application::use_instance();
	EXPECT_FALSE(app.is_running());
	EXPECT_TRUE(app.request_quit()) << "no loop: nothing to wait for";

	// From another thread while the loop runs: the loop ends, run returns.
	std::thread quitter([&app] {
		// Waiting for the loop makes the request meet a running loop and not the case without one
		// checked above.
		while (! app.is_running())
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		app.request_quit();
	});
	app.run();
	quitter.join();
	EXPECT_FALSE(app.is_running());
	EXPECT_TRUE(app.request_quit());
}

// Work started with the loop may end before the loop takes its first event;
// its quit request must still end the loop.
TEST(ApplicationRunTest, AQuitFromWorkStartedWithTheLoopIsNotLost)
{
	Application& app = Application::use_instance();
	for (int i = 0; i < 20; ++i)
	{
		std::thread worker;
		// The worker is declared outside the start function so that it can be joined after run
		// returns. The outcome depends on timing, hence the 20 rounds.
		app.run([&app, &worker] { worker = std::thread([&app] { app.request_quit(); }); });
		worker.join();
		EXPECT_FALSE(app.is_running());
	}
}

TEST(ScreensTest, TheLayoutListsTheDisplaysInTheSystemsOrder)
{
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	display.reset();
	EXPECT_EQ(Rect(0, 0, 1440, 900), brn::zwin::ScreensImpl::get_main_screen_without_decorations());

	// The 1 is the index of the main display, which here comes second; the other lies to its left
	// at x = -1280.
	display.set_layout({ Rect(-1280, 0, 1280, 1024), Rect(0, 0, 1440, 900) }, 1);
	// A strip of 24 at the top is taken off the main display: 900 - 24 = 876.
	display.set_main_available(Rect(0, 24, 1440, 876));
	std::vector<Rect> const layout = brn::zwin::ScreensImpl::get_layout();
	ASSERT_EQ(2u, layout.size());
	EXPECT_EQ(Rect(-1280, 0, 1280, 1024), layout [0]) << "the first one is not the main one";
	EXPECT_EQ(Rect(0, 24, 1440, 876), brn::zwin::ScreensImpl::get_main_screen_without_decorations());
	// Back to the default desktop, so the two-display layout does not reach later tests.
	display.reset();
	EXPECT_FALSE(brn::zwin::Screens::use_instance().get_layout().empty());
}

}  // namespace
