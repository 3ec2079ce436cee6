#include "WidgetTestKit.h"

#include "brn/pinst/WidgetClickZone.h"
#include "brn/pinst/WidgetFactory.h"
#include "brn/pinst/WidgetImage.h"
#include "brn/pinst/WidgetLabel.h"
#include "brn/pinst/WidgetWindow.h"
#include "brn/zani/Bitmap.h"
#include "brn/zani/TextField.h"
#include "brn/zlog/Debugger.h"
#include "brn/zwin/MenuBar.h"
#include "brn/zwin/MenuItem.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/Key.h"
#include "brn/zwin/Key_KeyMap.h"
#include "brn/zwin/headless/MenuBarImpl.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/WindowImpl.h"
#include "sys/DialogScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <new>
#include <stdexcept>
#include <limits>
#include <string>
#include <vector>

using brn::pinst::Engine;
using brn::pinst::WidgetClickZone;
using brn::pinst::WidgetImage;
using brn::pinst::WidgetLabel;
using brn::pinst::WidgetWindow;
using brn::zwin::NativeEvent;
using pinst_test::Item;
using pinst_test::WidgetTest;

namespace
{

typedef brn::zlog::Debugger Dbg;
typedef std::vector<Item> Items;

class EngineHandlersTest : public WidgetTest
{
protected:
	std::string image(std::string const& path = "rsrc://none", int x = 0, int y = 0)
	{
		return cmd(Engine::EventType_GUI_CREATE_IMAGE, { path, int32_t(x), int32_t(y) });
	}
	std::string zone(int x, int y, int w, int h)
	{
		return cmd(Engine::EventType_GUI_CREATE_CLICK_ZONE, { int32_t(x), int32_t(y), int32_t(w), int32_t(h) });
	}
	std::string label(std::string const& text = "label")
	{
		return cmd(Engine::EventType_GUI_CREATE_TEXT_LABEL,
			{ int32_t(0), int32_t(0), int32_t(50), int32_t(20), text, "DejaVuSans", int32_t(12) });
	}
	std::string release(int32_t ref) { return cmd(Engine::EventType_GUI_RELEASE, { ref }); }
	std::string wait() { return cmd(Engine::EventType_GUI_WAIT_SIGNAL); }
};

}  // namespace

// Every create answers: a reference from 1 up, never reused, whatever the
// kind; 0, logged, when there is no window or the kind cannot be built.
TEST_F(EngineHandlersTest, CreatesAnswerReferencesFromOneOrZero)
{
	EXPECT_EQ("0", image()) << "no window yet";
	EXPECT_EQ("0", zone(0, 0, 5, 5));
	EXPECT_TRUE(_log.has(Dbg::Level_ERROR, "Engine : widget of kind 1 created without a window"));
	EXPECT_EQ(1, create_window());
	EXPECT_EQ("2", image());
	EXPECT_EQ("3", zone(0, 0, 5, 5));
	EXPECT_EQ("4", label());
	EXPECT_EQ("", release(3));
	sync();
	EXPECT_EQ(nullptr, _engine->find_widget(3));
	EXPECT_EQ("5", zone(0, 0, 5, 5)) << "3 is not given again";
	EXPECT_EQ(5, _engine->get_last_ref());
	EXPECT_NE(nullptr, find<WidgetClickZone>(5));
	EXPECT_NE(nullptr, find<WidgetImage>(2));
	EXPECT_NE(nullptr, find<WidgetLabel>(4));
	EXPECT_EQ(&window(), find<WidgetWindow>(1));
}

// A widget that cannot be built, or a kind without a maker, answers 0 and
// takes no reference; the next one takes the reference it would have had.
TEST_F(EngineHandlersTest, AWidgetThatCannotBeBuiltAnswersZero)
{
	create_window();
	_engine->_maker_map [Engine::EventType_GUI_CREATE_BUTTON] =
		[](Engine&, int32_t, brn::task::Event&) -> std::unique_ptr<brn::pinst::WidgetBase> { throw std::bad_alloc(); };
	_engine->_maker_map [Engine::EventType_GUI_CREATE_FLIP_FLOP] =
		[](Engine&, int32_t, brn::task::Event&) -> std::unique_ptr<brn::pinst::WidgetBase> { throw std::runtime_error("no picture"); };
	_engine->_maker_map [Engine::EventType_GUI_CREATE_PROGRESS] = nullptr;
	EXPECT_EQ("0", cmd(Engine::EventType_GUI_CREATE_BUTTON, { "rsrc://b", int32_t(0), int32_t(0) }));
	EXPECT_EQ("0", cmd(Engine::EventType_GUI_CREATE_FLIP_FLOP, { "rsrc://f", int32_t(0), int32_t(0) }));
	EXPECT_EQ("0", cmd(Engine::EventType_GUI_CREATE_PROGRESS, { "rsrc://p", int32_t(0), int32_t(0), int32_t(1), int32_t(1),
		int32_t(0), int32_t(0), int32_t(10), int32_t(10) }));
	EXPECT_EQ(0, _engine->get_progress_ref());
	EXPECT_TRUE(_log.has(Dbg::Level_ERROR, "Engine : widget of kind 5 cannot be built: no picture"));
	EXPECT_TRUE(_log.has(Dbg::Level_ERROR, "Engine : no widget of kind 8"));
	EXPECT_EQ(1u, _engine->get_nbr_pending()) << "the window's show only";
	EXPECT_EQ("2", image());
}

// Shows and releases wait for the next synchronize, which applies them in
// the order they came.
TEST_F(EngineHandlersTest, ShowAndReleaseWaitForTheSynchronize)
{
	add_png("red.png", 4, 4, 0xFFFF0000);
	create_window();
	ASSERT_EQ("2", image("rsrc://red", 10, 10));
	ASSERT_EQ("3", zone(0, 0, 50, 50));
	WidgetImage* const img = find<WidgetImage>(2);
	WidgetClickZone* const z = find<WidgetClickZone>(3);
	EXPECT_FALSE(img->use_primitive().visibility.get_mt_value());
	EXPECT_FALSE(z->use_frame().is_active());
	EXPECT_EQ(3u, _engine->get_nbr_pending());
	EXPECT_EQ("", cmd(Engine::EventType_GUI_SYNCHRONIZE)) << "answered with an empty event";
	EXPECT_EQ(0u, _engine->get_nbr_pending());
	EXPECT_TRUE(img->use_primitive().visibility.get_mt_value());
	EXPECT_TRUE(z->use_frame().is_active());
	EXPECT_TRUE(window().use_zwin_window().use_impl().is_shown());
	frame();
	EXPECT_TRUE(pinst_test::near_rgb(0xFF0000u, pixel(11, 11)));

	// Released but not yet synchronized: still there and reachable.
	release(2);
	EXPECT_EQ(img, find<WidgetImage>(2));
	add_png("blue.png", 4, 4, 0xFF0000FF);
	cmd(Engine::EventType_GUI_SET_IMAGE, { int32_t(2), "rsrc://blue" });
	frame();
	EXPECT_TRUE(pinst_test::near_rgb(0x0000FFu, pixel(11, 11)));
	sync();
	frame();
	EXPECT_EQ(nullptr, _engine->find_widget(2));
	EXPECT_EQ(0xFFFFFFu, pixel(11, 11)) << "the white background again";
}

// Created and released before one synchronize: shown, then destroyed in it.
// A second release, or one of a reference never made, is skipped.
TEST_F(EngineHandlersTest, ReleasesOfGoneOrUnknownReferencesAreSkipped)
{
	create_window();
	image();
	release(2);
	release(2);
	release(77);
	release(-1);
	EXPECT_EQ(6u, _engine->get_nbr_pending()) << "two shows, four releases";
	EXPECT_EQ("", cmd(Engine::EventType_GUI_SYNCHRONIZE));
	EXPECT_EQ(nullptr, _engine->find_widget(2));
	release(2);
	EXPECT_EQ("", cmd(Engine::EventType_GUI_SYNCHRONIZE));
	EXPECT_NE(nullptr, _engine->find_widget(1));
}

// A command for another kind of widget, or a reference nobody holds, does
// nothing; those with a reply still answer.
TEST_F(EngineHandlersTest, WrongKindsAndUnknownReferencesAreIgnored)
{
	add_png("red.png", 2, 2, 0xFFFF0000);
	create_window();
	image("rsrc://red", 0, 0);  // 2
	zone(0, 0, 10, 10);         // 3
	label("fixed");             // 4
	sync();
	const std::string text_before = find<WidgetLabel>(4)->use_text_field().scripture.get_mt_value().get_utf8_str();
	struct Case
	{
		int32_t code;
		Items items;
		std::string reply;
	};
	const std::vector<Case> cases = {
		{ Engine::EventType_GUI_SET_IMAGE, { int32_t(3), "rsrc://red" }, "" },
		{ Engine::EventType_GUI_SET_IMAGE, { int32_t(4), "rsrc://red" }, "" },
		{ Engine::EventType_GUI_SET_IMAGE, { int32_t(99), "rsrc://red" }, "" },
		{ Engine::EventType_GUI_SET_TEXT, { int32_t(4), "changed" }, "" },
		{ Engine::EventType_GUI_SET_TEXT, { int32_t(2), "changed" }, "" },
		{ Engine::EventType_GUI_GET_TEXT, { int32_t(4) }, "text|" },
		{ Engine::EventType_GUI_GET_TEXT, { int32_t(99) }, "text|" },
		{ Engine::EventType_GUI_SET_FLIP_FLOP, { int32_t(2), true }, "" },
		{ Engine::EventType_GUI_PROGRESS_STOP_GLOWING, { int32_t(2) }, "" },
		{ Engine::EventType_GUI_SET_NEXT_FOCUS, { int32_t(3), int32_t(3) }, "" },
		{ Engine::EventType_GUI_SET_NEXT_FOCUS, { int32_t(3), int32_t(99) }, "" },
		{ Engine::EventType_PRIV_PROGRESS, { 0.5f }, "" },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.reply, cmd(c.code, c.items)) << c.code;
	}
	EXPECT_EQ(text_before, find<WidgetLabel>(4)->use_text_field().scripture.get_mt_value().get_utf8_str());
	EXPECT_EQ("fixed", text_before);
	EXPECT_EQ(0u, _engine->get_nbr_pending());
}

// Codes from 22 up, and negative ones, get no reply and change nothing.
TEST_F(EngineHandlersTest, CodesOutsideTheTableAreIgnored)
{
	create_window();
	for (int32_t code : { 22, 23, 1000, -1, std::numeric_limits<int32_t>::max() })
	{
		EXPECT_EQ("", cmd(code, { int32_t(1), "x" })) << code;
		EXPECT_TRUE(_engine->_replies.empty());
	}
	EXPECT_EQ(1, _engine->get_last_ref());
	EXPECT_EQ(1u, _engine->get_nbr_pending());
}

// A click answers a pending wait_signal with the zone's reference; without
// one it is lost, and the next wait waits for a new click.
TEST_F(EngineHandlersTest, ClicksAnswerAPendingWaitOrAreLost)
{
	create_window();
	zone(10, 10, 20, 20);  // 2
	zone(40, 10, 20, 20);  // 3
	sync();
	click(15, 15);
	EXPECT_TRUE(_engine->_replies.empty()) << "lost: nobody waits";
	EXPECT_EQ("", wait());
	EXPECT_TRUE(_engine->is_waiting_signal());
	EXPECT_EQ("", wait()) << "a second wait changes nothing";
	click(45, 15);
	ASSERT_EQ(1u, _engine->_replies.size());
	EXPECT_EQ("3", _engine->_replies.front());
	_engine->_replies.clear();
	EXPECT_FALSE(_engine->is_waiting_signal());
	// A double click is two clicks; one wait takes one of them.
	wait();
	click(15, 15, 1);
	click(15, 15, 2);
	EXPECT_EQ((std::deque<std::string> { "2" }), _engine->_replies);
}

// The alert runs through the message box; the script goes on once it is
// dismissed.
TEST_F(EngineHandlersTest, TheAlertIsAModalNoteWithOneButton)
{
	sys::DialogScript dialogs;
	EXPECT_EQ("", cmd(Engine::EventType_SYS_DIALOG_OK, { "Setvane", "Installed.", "Fine" }));
	ASSERT_EQ(1u, dialogs.use_seen().size());
	EXPECT_EQ("ask", dialogs.use_seen() [0].kind);
	EXPECT_EQ("Setvane", dialogs.use_seen() [0].title);
	EXPECT_EQ("Installed.", dialogs.use_seen() [0].text);
	EXPECT_EQ(int(sys::SimpleMessageBox::Type_OK), dialogs.use_seen() [0].type);
}

TEST_F(EngineHandlersTest, TheDirectorySelectorAnswersZeroAndAnEmptyPath)
{
	EXPECT_EQ("0|", cmd(Engine::EventType_SYS_DIRECTORY_SELECTOR, { "Pick", "/tmp" }));
	EXPECT_TRUE(_log.has(Dbg::Level_ERROR, "Open Directory Selector not implemented on Linux"));
}

// Releasing a window first releases the widgets inside it; creations that
// follow, with no window left, answer 0.
TEST_F(EngineHandlersTest, ReleasingAWindowReleasesItsWidgetsFirst)
{
	create_window();              // 1
	image();                      // 2
	EXPECT_EQ(3, create_window()); // 3
	zone(0, 0, 5, 5);             // 4
	label();                      // 5
	sync();
	release(3);
	sync();
	for (int32_t ref : { 3, 4, 5 })
	{
		EXPECT_EQ(nullptr, _engine->find_widget(ref)) << ref;
	}
	EXPECT_NE(nullptr, _engine->find_widget(1));
	EXPECT_NE(nullptr, _engine->find_widget(2));
	EXPECT_EQ(nullptr, _engine->use_window());
	EXPECT_EQ("0", image()) << "the first window is not current again";
	// Released in the same synchronize after their window: skipped.
	create_window();  // 6
	image();          // 7
	release(6);
	release(7);
	sync();
	EXPECT_EQ(nullptr, _engine->find_widget(7));
}

// Each window brings a "File" menu (Cancel, Quit) and an "Edit" menu, with
// Control shortcuts; they stay when the window goes.
TEST_F(EngineHandlersTest, EachWindowAddsTheEditMenu)
{
	brn::zwin::MenuRoot& root = brn::zwin::MenuBar::use_instance().use_root();
	const size_t nbr_before = root.size();
	create_window();
	ASSERT_EQ(nbr_before + 2, root.size());
	auto& edit = static_cast<brn::zwin::MenuItem&>(*root.begin().get_ptr());
	(void) edit;
	brn::zwin::MenuItem* last_ptr = nullptr;
	for (auto it = root.begin(); it != root.end(); ++it)
	{
		last_ptr = dynamic_cast<brn::zwin::MenuItem*>(&*it);
	}
	ASSERT_NE(nullptr, last_ptr);
	EXPECT_EQ("Edit", last_ptr->get_title());
	EXPECT_EQ("edit", last_ptr->get_identifier());
	struct Expected
	{
		char const* title;
		char const* id;
		brn::zwin::MenuStdId std_id;
		char letter;
	};
	const Expected expected [] = {
		{ "Cut", "cut", brn::zwin::MenuStdId_CUT, 'X' },
		{ "Copy", "copy", brn::zwin::MenuStdId_COPY, 'C' },
		{ "Paste", "paste", brn::zwin::MenuStdId_PASTE, 'V' },
		{ "Select All", "select_all", brn::zwin::MenuStdId_SELECT_ALL, 'A' },
	};
	ASSERT_EQ(4u, last_ptr->size());
	size_t i = 0;
	for (auto it = last_ptr->begin(); it != last_ptr->end(); ++it, ++i)
	{
		auto& item = dynamic_cast<brn::zwin::MenuItem&>(*it);
		EXPECT_EQ(expected [i].title, item.get_title());
		EXPECT_EQ(expected [i].id, item.get_identifier());
		EXPECT_EQ(expected [i].std_id, item.get_std_id());
		EXPECT_EQ(expected [i].letter - 'A', item.get_keystroke().get_key_char());
		EXPECT_TRUE(item.get_keystroke().has_command_modifier()) << "Control on this platform";
		EXPECT_FALSE(item.get_keystroke().has_shift_modifier());
	}
	create_window();
	release(1);
	sync();
	EXPECT_EQ(nbr_before + 4, root.size());
}

// Centred on the first display; the display's own origin is not added.
TEST(WidgetWindowTest, TheOriginCentresTheWindowOnTheMainDisplay)
{
	using brn::zgeo::Point;
	using brn::zgeo::Rect;
	struct Case
	{
		std::vector<Rect> layout;
		int width;
		int height;
		Point origin;
	};
	const std::vector<Case> cases = {
		{ { Rect(0, 0, 1440, 900) }, 400, 300, Point(520, 300) },
		{ { Rect(0, 0, 1440, 900) }, 401, 301, Point(520, 300) },
		{ { Rect(0, 0, 1440, 900) }, 1600, 1000, Point(-80, -50) },
		{ { Rect(0, 0, 1440, 900) }, 1441, 901, Point(0, 0) },
		{ { Rect(100, 50, 800, 600), Rect(0, 0, 2000, 2000) }, 200, 100, Point(300, 250) },
		{ {}, 400, 300, Point(0, 0) },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.origin, WidgetWindow::compute_origin(c.layout, c.width, c.height)) << c.width;
	}
}

TEST_F(EngineHandlersTest, AWindowIsSizedCentredAndShownOnlyAtTheSynchronize)
{
	create_window(400, 300, "Setvane");
	brn::zwin::WindowImpl& impl = window().use_zwin_window().use_impl();
	EXPECT_EQ(brn::zgeo::Point(520, 300), impl.get_origin());
	EXPECT_EQ(brn::zgeo::Size(400, 300), impl.get_bounds());
	EXPECT_EQ("Setvane", impl.get_title());
	EXPECT_FALSE(impl.is_shown());
	sync();
	EXPECT_TRUE(impl.is_shown());
	// Its first frame is drawn already: white.
	EXPECT_EQ(0xFFFFFFu, pixel(200, 150));
}

namespace
{

// Every way out asks the engine to cancel and answers a pending wait: the
// script's cancel widget with its reference, the window's close, Escape
// (also from a focused field) and Ctrl+Q with the window's; the window stays
// for the script to close.
TEST_F(EngineHandlersTest, EveryWayOutAnswersTheWaitAsACancel)
{
	create_window();       // 1
	zone(10, 10, 20, 20);  // 2
	zone(40, 10, 20, 20);  // 3
	cmd(Engine::EventType_GUI_SET_CANCEL, { int32_t(2) });
	sync();
	EXPECT_FALSE(_engine->is_cancel_requested());
	wait();
	click(45, 15);
	EXPECT_EQ((std::deque<std::string> { "3" }), _engine->_replies) << "another widget cancels nothing";
	EXPECT_FALSE(_engine->is_cancel_requested());
	_engine->_replies.clear();

	wait();
	click(15, 15);
	EXPECT_EQ((std::deque<std::string> { "2" }), _engine->_replies);
	EXPECT_TRUE(_engine->is_cancel_requested());
	_engine->_replies.clear();

	brn::zwin::Key escape;
	escape.set_key_code(brn::zwin::Key_KeyMap::ESCAPE_CODE);
	brn::zwin::Key ctrl_q('Q' - 'A');
	ctrl_q.set_command_modifier(true);
	const std::function<void()> ways [] = {
		[this] { EXPECT_FALSE(window().use_zwin_window().req_close()) << "the window stays"; },
		[&escape] { brn::zwin::MenuBarImpl::use_instance().handle_key(escape, true); },
		[&ctrl_q] { brn::zwin::MenuBarImpl::use_instance().handle_key(ctrl_q, true); },
	};
	for (auto const& way : ways)
	{
		wait();
		way();
		EXPECT_EQ((std::deque<std::string> { "1" }), _engine->_replies);
		_engine->_replies.clear();
		// Asked while the script is busy, the next wait answers at once.
		way();
		EXPECT_TRUE(_engine->_replies.empty());
		EXPECT_EQ("1", wait());
		EXPECT_FALSE(_engine->is_waiting_signal());
		_engine->_replies.clear();
	}
	EXPECT_NE(nullptr, find<WidgetWindow>(1));
}

}  // namespace
