// The project's own dialog window on a private X server, played through
// real clicks and keys: questions answer the message box's values, the
// chooser saves where the user went, Cancel hands back nothing, and a
// dialog whose editor closes ends as cancelled.

#include "DialogDriver.h"
#include "lib/brn/zwin/XvfbServer.h"

#include "pengui/x11/DialogModel.h"
#include "pengui/x11/DialogPresenter.h"
#include "pengui/x11/DialogWindow.h"
#include "pengui/x11/WindowImpl.h"
#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"
#include "sys/ModalPump.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace
{

using pengui::x11::DialogModel;
using pengui::x11::DialogWindow;
using pengui_test::DialogDriver;
using B = sys::SimpleMessageBox;

class DialogWindowX11 : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		// The user plays from a thread of its own, on its own connection.
		XInitThreads();
		DialogDriver::tolerate_gone_windows();
		_server_ptr = new plx_test::XvfbServer;
		if (!_server_ptr->start())
		{
			delete _server_ptr;
			_server_ptr = nullptr;
			return;
		}
		// The server resets when its last client leaves, and refuses
		// connections meanwhile: one stays for the whole suite.
		_keeper_ptr = XOpenDisplay(_server_ptr->get_name().c_str());
	}
	static void TearDownTestSuite()
	{
		if (_keeper_ptr != nullptr)
		{
			XCloseDisplay(_keeper_ptr);
			_keeper_ptr = nullptr;
		}
		delete _server_ptr;
		_server_ptr = nullptr;
	}
	void SetUp() override
	{
		if (_server_ptr == nullptr)
		{
			GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): dialog window tests skipped.";
		}
		setenv("DISPLAY", _server_ptr->get_name().c_str(), 1);
	}

	// Runs the dialog here while the user acts in a thread of its own.
	template <typename D>
	void with_user(std::function<void(DialogDriver&)> user, D dialog)
	{
		std::thread t([&] {
			DialogDriver drv;
			ASSERT_TRUE(drv.is_connected());
			user(drv);
		});
		dialog();
		t.join();
	}

	static DialogWindow::Layout layout_of(DialogModel const& model, int nbr_lines = 1)
	{
		DialogDriver drv;
		return DialogWindow::lay_out(model, drv.get_fixed_row_h(DialogWindow::ROW_PAD), nbr_lines);
	}

	static pengui::Coord2D mid(pengui::Rect const& r)
	{
		return pengui::Coord2D((r.left + r.right) / 2, (r.top + r.bottom) / 2);
	}

	static inline plx_test::XvfbServer* _server_ptr = nullptr;
	static inline Display* _keeper_ptr = nullptr;
};

TEST_F(DialogWindowX11, QuestionsShowTheirTextAndButtonsAnswerTheirValues)
{
	struct Case { B::Type type; int def; int action; int answer; };
	// action: 0 and 1 click that button, 2 Return, 3 Escape.
	Case const case_arr[] = {
		{ B::Type_OK, 0, 0, 1 },
		{ B::Type_OK_CANCEL, 1, 0, 0 },
		{ B::Type_OK_CANCEL, 1, 1, 1 },
		{ B::Type_OK_CANCEL, 1, 2, 1 },
		{ B::Type_YES_NO, 0, 2, 0 },
		{ B::Type_YES_NO, 0, 1, 1 },
		{ B::Type_YES_NO, 0, 3, 1 },
	};
	for (Case const& c : case_arr)
	{
		DialogModel model;
		model.set_message("m", c.type, c.def);
		const DialogWindow::Layout l = layout_of(model, 2);
		int answer = -7;
		int text_pixels = -1;
		with_user([&] (DialogDriver& drv) {
			ASSERT_TRUE(drv.wait_for("Conflict"));
			text_pixels = drv.count_pixels(l.text.left, l.text.top, l.text.right - l.text.left,
			                               l.text.bottom - l.text.top, 0x1E1E1E);
			if (c.action <= 1)
			{
				const pengui::Coord2D at = mid(l.button_arr[size_t(c.action)]);
				drv.click(at.x, at.y);
			}
			else
			{
				drv.key((c.action == 2) ? XK_Return : XK_Escape);
			}
		}, [&] {
			pengui::x11::DialogPresenter presenter;
			answer = presenter.present("Conflict", "/x/y.jxv\nalready exists. Overwrite ?", c.type, c.def);
		});
		EXPECT_EQ(answer, c.answer) << c.type << " " << c.def << " " << c.action;
		EXPECT_GT(text_pixels, 20) << "the question's text shows";
	}
}

TEST_F(DialogWindowX11, SaveGoesIntoTheFolderClickedAndTakesTheTypedName)
{
	plx_test::TempDir dir;
	std::filesystem::create_directories(dir.file("Banks"));
	std::ofstream(dir.file("old.jxv")) << "x";
	sys::FileSelector sel;
	sel.set_title("Save bank");
	sel.set_filter_list({ sys::FileSelector::Filter("Bank", "*.jxv") });
	DialogModel shape;
	shape.set_chooser(DialogModel::Kind_SAVE, dir.path(), "", nullptr);
	const DialogWindow::Layout l = layout_of(shape);
	std::string path;
	int answer = -7;
	with_user([&] (DialogDriver& drv) {
		ASSERT_TRUE(drv.wait_for("Save bank"));
		// Row 1 of the folder list is "Banks" (row 0 is "..").
		drv.click(l.folder_list.left + 20, l.folder_list.top + 1 + l.row_h + l.row_h / 2, 2);
		drv.click(mid(l.name_field).x, mid(l.name_field).y);
		for (int i = 0; i < 20; ++i)
		{
			drv.key(XK_BackSpace);
		}
		drv.type("mybank.jxv");
		drv.click(mid(l.button_arr[0]).x, mid(l.button_arr[0]).y);
	}, [&] {
		pengui::x11::DialogPresenter presenter;
		answer = presenter.present_file(sys::FileSelectorImpl::Mode_SAVE, sel, dir.path(), "untitled.jxv", path);
	});
	EXPECT_EQ(answer, 1);
	EXPECT_EQ(path, dir.file("Banks/mybank.jxv"));
}

// Control+A in the name field selects the proposed name: BackSpace and the
// typed name replace it whole, whatever the caret's place.
TEST_F(DialogWindowX11, ControlASelectsTheWholeNameThatTheTypedOneReplaces)
{
	plx_test::TempDir dir;
	sys::FileSelector sel;
	sel.set_title("Save bank");
	sel.set_filter_list({ sys::FileSelector::Filter("Bank", "*.jxv") });
	std::string path;
	int answer = -7;
	with_user([&] (DialogDriver& drv) {
		ASSERT_TRUE(drv.wait_for("Save bank"));
		drv.key_with_control(XK_a);
		drv.key(XK_BackSpace);
		drv.type("zeta bank.jxv");
		drv.key(XK_Return);
	}, [&] {
		pengui::x11::DialogPresenter presenter;
		answer = presenter.present_file(sys::FileSelectorImpl::Mode_SAVE, sel, dir.path(), "untitled.jxv", path);
	});
	EXPECT_EQ(answer, 1);
	EXPECT_EQ(path, dir.file("zeta bank.jxv"));
}

TEST_F(DialogWindowX11, KeysAloneChooseAFolderAndCancelHandsBackNothing)
{
	plx_test::TempDir dir;
	std::filesystem::create_directories(dir.file("a"));
	std::filesystem::create_directories(dir.file("b"));
	sys::DirectorySelector sel;
	sel.set_title("Select the root directory:");
	sel.set_dir_path(dir.path());
	std::string path;
	int answer = -7;
	with_user([&] (DialogDriver& drv) {
		ASSERT_TRUE(drv.wait_for("Select the root directory:"));
		// "..", "a", "b": down three times, into "b", then to OK.
		for (KeySym k : { XK_Down, XK_Down, XK_Down, XK_Return, XK_Tab, XK_Return })
		{
			drv.key(k);
		}
	}, [&] {
		pengui::x11::DialogPresenter presenter;
		answer = presenter.present_directory(sel, path);
	});
	EXPECT_EQ(answer, 1);
	EXPECT_EQ(path, dir.file("b"));

	DialogModel shape;
	shape.set_chooser(DialogModel::Kind_FOLDER, dir.path(), "", nullptr);
	const DialogWindow::Layout l = layout_of(shape);
	path = "kept";
	with_user([&] (DialogDriver& drv) {
		ASSERT_TRUE(drv.wait_for("Select the root directory:"));
		drv.click(l.folder_list.left + 20, l.folder_list.top + 1 + l.row_h + l.row_h / 2);
		drv.click(mid(l.button_arr[1]).x, mid(l.button_arr[1]).y);
	}, [&] {
		pengui::x11::DialogPresenter presenter;
		answer = presenter.present_directory(sel, path);
	});
	EXPECT_EQ(answer, 0);
	EXPECT_EQ(path, "kept");
}

// The user names a new folder, makes it with Return and chooses it with
// Return again; the New folder button makes the next one.
TEST_F(DialogWindowX11, TheFolderChooserMakesTheFolderItChooses)
{
	plx_test::TempDir dir;
	std::filesystem::create_directories(dir.file("a"));
	sys::DirectorySelector sel;
	sel.set_title("Choose a folder in your VST folder");
	sel.set_dir_path(dir.path());
	std::string path;
	int answer = -7;
	with_user([&] (DialogDriver& drv) {
		ASSERT_TRUE(drv.wait_for("Choose a folder in your VST folder"));
		drv.type("studio");
		drv.key(XK_Return);
		drv.key(XK_Return);
	}, [&] {
		pengui::x11::DialogPresenter presenter;
		answer = presenter.present_directory(sel, path);
	});
	EXPECT_EQ(answer, 1);
	EXPECT_EQ(path, dir.file("studio"));
	EXPECT_TRUE(std::filesystem::is_directory(dir.file("studio")));

	DialogModel shape;
	shape.set_chooser(DialogModel::Kind_FOLDER, dir.path(), "", nullptr);
	const DialogWindow::Layout l = layout_of(shape);
	ASSERT_EQ(3u, l.button_arr.size());
	with_user([&] (DialogDriver& drv) {
		ASSERT_TRUE(drv.wait_for("Choose a folder in your VST folder"));
		drv.click(l.name_field.left + 10, (l.name_field.top + l.name_field.bottom) / 2);
		drv.type("live");
		drv.click(mid(l.button_arr[2]).x, mid(l.button_arr[2]).y);
		drv.click(mid(l.button_arr[0]).x, mid(l.button_arr[0]).y);
	}, [&] {
		pengui::x11::DialogPresenter presenter;
		answer = presenter.present_directory(sel, path);
	});
	EXPECT_EQ(answer, 1);
	EXPECT_EQ(path, dir.file("live"));
}

std::atomic<int> nbr_pumps_g { 0 };
std::atomic<unsigned> closed_g { 0 };
std::atomic<bool> shown_at_count_g { false };

// The first call takes the count of closed editors: the dialog must not
// show yet, or an editor closing in between would go unnoticed.
unsigned count_pumps()
{
	if (nbr_pumps_g++ == 0)
	{
		DialogDriver drv;
		shown_at_count_g = drv.is_shown("Error");
	}
	return closed_g;
}

// The editor is served while the dialog waits; when it closes, the
// dialog goes as cancelled.
TEST_F(DialogWindowX11, ADialogWhoseEditorClosesIsCancelled)
{
	nbr_pumps_g = 0;
	closed_g = 0;
	shown_at_count_g = true;
	sys::ModalPump::set_hook(&count_pumps);
	int answer = -7;
	bool gone_flag = false;
	int pumps_while_open = 0;
	with_user([&] (DialogDriver& drv) {
		const bool shown_flag = drv.wait_for("Error");
		// A few rounds of the editor while the dialog shows, then it closes,
		// also when no dialog came: the call must end.
		const int pumps_at_show = nbr_pumps_g;
		for (int i = 0; i < 500 && nbr_pumps_g < pumps_at_show + 4; ++i)
		{
			DialogDriver::pause(20);
		}
		pumps_while_open = nbr_pumps_g - pumps_at_show;
		++closed_g;
		gone_flag = shown_flag && drv.wait_gone("Error");
	}, [&] {
		pengui::x11::DialogPresenter presenter;
		answer = presenter.present("Error", "Can't load bank file", B::Type_OK_CANCEL, 0);
	});
	sys::ModalPump::set_hook(nullptr);
	EXPECT_EQ(answer, 1);
	EXPECT_TRUE(gone_flag);
	EXPECT_GE(pumps_while_open, 4);
	EXPECT_FALSE(shown_at_count_g) << "the count of closed editors is taken before the dialog shows";
}

// The editor's own window serves the dialog's waits: when the host
// destroys its window under it, the dialog ends as cancelled.
TEST_F(DialogWindowX11, AHostWindowDestroyedUnderTheEditorCancelsTheDialog)
{
	Display* const host_ptr = XOpenDisplay(nullptr);
	ASSERT_NE(host_ptr, nullptr);
	::Window const parent = XCreateSimpleWindow(host_ptr, DefaultRootWindow(host_ptr), 0, 0, 200, 100, 0, 0, 0);
	XMapWindow(host_ptr, parent);
	XSync(host_ptr, False);
	int answer = -7;
	bool gone_flag = false;
	{
		pengui::x11::WindowImpl editor(pengui::Coord2D(200, 100));
		ASSERT_EQ(0, editor.open(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent))));
		with_user([&] (DialogDriver& drv) {
			ASSERT_TRUE(drv.wait_for("Sample loading failed"));
			XDestroyWindow(host_ptr, parent);
			XSync(host_ptr, False);
			gone_flag = drv.wait_gone("Sample loading failed");
		}, [&] {
			pengui::x11::DialogPresenter presenter;
			answer = presenter.present("Sample loading failed", "Would you like to locate it manually ?",
			                           B::Type_YES_NO, 0);
		});
		EXPECT_TRUE(editor.is_broken());
		editor.close();
	}
	XCloseDisplay(host_ptr);
	EXPECT_EQ(answer, 1);
	EXPECT_TRUE(gone_flag);
}

// A dialog belongs to the editor the user last pressed in, not to the one
// opened last: it opens centred over it, transient for the host's window,
// and its heading says what it asks.
TEST_F(DialogWindowX11, ADialogOpensOverTheEditorItCameFromAndSaysWhatItAsks)
{
	Display* const host_ptr = XOpenDisplay(nullptr);
	ASSERT_NE(host_ptr, nullptr);
	pengui::Rect const zone_a(40, 60, 540, 360);
	::Window const parent_a = XCreateSimpleWindow(host_ptr, DefaultRootWindow(host_ptr), zone_a.left, zone_a.top,
	                                              500, 300, 0, 0, 0);
	::Window const parent_b = XCreateSimpleWindow(host_ptr, DefaultRootWindow(host_ptr), 250, 280, 500, 300, 0, 0, 0);
	XMapWindow(host_ptr, parent_a);
	XMapWindow(host_ptr, parent_b);
	XSync(host_ptr, False);
	{
		pengui::x11::WindowImpl editor_a(pengui::Coord2D(500, 300));
		pengui::x11::WindowImpl editor_b(pengui::Coord2D(500, 300));
		ASSERT_EQ(0, editor_a.open(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent_a))));
		ASSERT_EQ(0, editor_b.open(reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent_b))));
		XTestFakeMotionEvent(host_ptr, DefaultScreen(host_ptr), 100, 100, CurrentTime);
		XTestFakeButtonEvent(host_ptr, 1, True, CurrentTime);
		XTestFakeButtonEvent(host_ptr, 1, False, CurrentTime);
		XSync(host_ptr, False);
		for (int i = 0; i < 3; ++i)
		{
			XSync(editor_a.use_display(), False);
			editor_a.idle();
		}
		pengui::Rect shown;
		::Window owner = 0;
		int heading_pixels = -1;
		DialogModel shape;
		shape.set_message("m", B::Type_YES_NO, 0);
		const DialogWindow::Layout l = layout_of(shape, 2);
		with_user([&] (DialogDriver& drv) {
			ASSERT_TRUE(drv.wait_for("Overwrite File?"));
			drv.get_rect(shown.left, shown.top, shown.right, shown.bottom);
			owner = drv.get_transient_for();
			heading_pixels = drv.count_pixels(l.heading.left, l.heading.top, l.heading.right - l.heading.left,
			                                  l.heading.bottom - l.heading.top, 0x1E1E1E);
			drv.key(XK_Escape);
		}, [&] {
			pengui::x11::DialogPresenter presenter;
			presenter.present("Overwrite File?", "the bank you are saving to already exists.\n Overwrite?",
			                  B::Type_YES_NO, 0);
		});
		EXPECT_EQ(shown.left + shown.right, zone_a.left + zone_a.right);
		EXPECT_NEAR(shown.top + shown.bottom, zone_a.top + zone_a.bottom, 1);
		EXPECT_EQ(owner, parent_a);
		EXPECT_GT(heading_pixels, 20) << "the title shows in the dialog";
		editor_b.close();
		editor_a.close();
	}
	XCloseDisplay(host_ptr);
}

TEST(DialogWindowNoDisplay, WithoutADisplayThePresenterFails)
{
	char const* const old_ptr = std::getenv("DISPLAY");
	const std::string old = (old_ptr != nullptr) ? old_ptr : "";
	setenv("DISPLAY", ":65000", 1);
	pengui::x11::DialogPresenter presenter;
	EXPECT_EQ(presenter.present("t", "m", B::Type_OK, 0), -1);
	sys::DirectorySelector sel;
	std::string path = "kept";
	EXPECT_EQ(presenter.present_directory(sel, path), -1);
	EXPECT_EQ(path, "kept");
	if (old_ptr != nullptr)
	{
		setenv("DISPLAY", old.c_str(), 1);
	}
	else
	{
		unsetenv("DISPLAY");
	}
}

}  // namespace
