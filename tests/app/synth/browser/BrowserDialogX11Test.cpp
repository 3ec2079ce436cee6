// The browser's "save as" and root folder choice through the project's own
// dialog window on a private X server, played with real clicks and keys:
// the bank file is written where the user went, the chosen root fills the
// browser, the conflict question answers through its buttons, and Cancel
// changes nothing.

#include "app/synth/support/BrowserRig.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "lib/pengui/DialogDriver.h"

#include "synth/browser/BrowserRootTbListener.h"
#include "synth/browser/PresetSaveAsListener.h"

#include "pengui/TextBox.h"
#include "pengui/TreeView.h"
#include "pengui/x11/DialogModel.h"
#include "pengui/x11/DialogPresenter.h"
#include "pengui/x11/DialogWindow.h"
#include "sys/FileSelector.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace
{

using pengui::x11::DialogModel;
using pengui::x11::DialogWindow;
using pengui_test::DialogDriver;

// The browser over a root folder with one bank in a sub-folder; dialogs
// shown in the project's own window.
struct DialogRig : plx_test::BrowserRig
{
	pengui::TreeView view;
	sys::FileSelector selector;
	PresetSaveAsListener save_as { selector };
	BrowserRootTbListener root;
	std::string pads_path;
	pengui::x11::DialogPresenter presenter;

	DialogRig()
	{
		EXPECT_EQ(0, ::mkdir(dir.file("Sub").c_str(), 0755));
		pads_path = save_file("Sub/Pads.jxv", plx_test::make_part_bank(30, "Pad "));
		save_as.set_toolkit(toolkit);
		root.set_toolkit(toolkit);
		toolkit.set_save_as_listener(save_as);
		tree.set_tree_view(view, dir.path());
		tree.set_ui_level_expert(true);
		sys::SimpleMessageBox::set_presenter(&presenter);
	}
	~DialogRig()
	{
		sys::SimpleMessageBox::set_presenter(&dialogs);
	}
};

class BrowserDialogX11 : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		XInitThreads();
		DialogDriver::tolerate_gone_windows();
		_server_ptr = new plx_test::XvfbServer;
		if (!_server_ptr->start())
		{
			delete _server_ptr;
			_server_ptr = nullptr;
			return;
		}
		// The server resets when its last client leaves: one stays.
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
			GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): dialog tests skipped.";
		}
		setenv("DISPLAY", _server_ptr->get_name().c_str(), 1);
	}

	// The editor's call runs here while the user acts from a thread.
	static void with_user(std::function<void(DialogDriver&)> user, std::function<void()> call)
	{
		std::thread t([&] {
			DialogDriver drv;
			ASSERT_TRUE(drv.is_connected());
			user(drv);
		});
		call();
		t.join();
	}

	static DialogWindow::Layout layout_of(DialogModel::Kind kind, int nbr_lines = 1)
	{
		DialogModel shape;
		if (kind == DialogModel::Kind_MESSAGE)
		{
			shape.set_message("", 1, 1);
		}
		else
		{
			shape.set_chooser(kind, "/", "", nullptr);
		}
		DialogDriver drv;
		return DialogWindow::lay_out(shape, drv.get_fixed_row_h(DialogWindow::ROW_PAD), nbr_lines);
	}

	// The row of a sub-folder in the folder list of parent.
	static int folder_row(std::string const& parent, std::string const& name)
	{
		DialogModel m;
		m.set_chooser(DialogModel::Kind_FOLDER, parent, "", nullptr);
		auto const& arr = m.use_folders();
		return int(std::find(arr.begin(), arr.end(), name) - arr.begin());
	}

	static void double_click_folder(DialogDriver& drv, DialogWindow::Layout const& l, int row, int nbr = 2)
	{
		drv.click(l.folder_list.left + 20, l.folder_list.top + 1 + row * l.row_h + l.row_h / 2, nbr);
	}

	static void click_mid(DialogDriver& drv, pengui::Rect const& r)
	{
		drv.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
	}

	static inline plx_test::XvfbServer* _server_ptr = nullptr;
	static inline Display* _keeper_ptr = nullptr;
};

// A new selector opens in the home folder: the user walks up to the
// browser's folder, into "Sub", names the file and presses OK.
TEST_F(BrowserDialogX11, SaveAsWritesTheBankWhereTheUserWent)
{
	DialogRig rig;
	const std::string home = std::getenv("HOME");
	const std::string parent = home.substr(0, home.rfind('/'));
	ASSERT_EQ(parent, rig.dir.path().substr(0, rig.dir.path().rfind('/')));
	const std::string rig_name = rig.dir.path().substr(parent.size() + 1);
	const DialogWindow::Layout l = layout_of(DialogModel::Kind_SAVE);
	with_user([&] (DialogDriver& drv) {
		ASSERT_TRUE(drv.wait_for("Save preset bank"));
		double_click_folder(drv, l, 0);
		double_click_folder(drv, l, folder_row(parent, rig_name));
		double_click_folder(drv, l, folder_row(rig.dir.path(), "Sub"));
		click_mid(drv, l.name_field);
		for (int i = 0; i < 16; ++i)
		{
			drv.key(XK_BackSpace);
		}
		drv.type("mine.jxv");
		drv.key(XK_Return);
	}, [&] { rig.save_as.send_custom_event(0, nullptr); });
	const std::string path = rig.dir.file("Sub/mine.jxv");
	EXPECT_EQ(path, rig.selector.get_filename());
	const mppi::BankManager saved = rig.read_file(path);
	ASSERT_EQ(rig.st.bank.get_nbr_prog(), saved.get_nbr_prog());
	for (int p = 0; p < saved.get_nbr_prog(); ++p)
	{
		EXPECT_STREQ(rig.st.bank[p].get_name(), saved[p].get_name()) << p;
	}
}

// Saving over a bank asks; Cancel keeps the file, OK writes it.
TEST_F(BrowserDialogX11, TheConflictQuestionsButtonsDecideAndCancelChangesNothing)
{
	for (int button : { 1, 0 })
	{
		SCOPED_TRACE(button);
		DialogRig rig;
		rig.selector.set_filename(rig.pads_path);
		const std::vector<char> before = plx_test::file_bytes(rig.pads_path);
		const DialogWindow::Layout panel = layout_of(DialogModel::Kind_SAVE);
		int question_pixels = -1;
		with_user([&] (DialogDriver& drv) {
			ASSERT_TRUE(drv.wait_for("Save preset bank"));
			click_mid(drv, panel.button_arr[0]);
			ASSERT_TRUE(drv.wait_for("Conflict"));
			// The path and the question take two lines or more.
			const DialogWindow::Layout q = layout_of(DialogModel::Kind_MESSAGE, 2);
			question_pixels = drv.count_pixels(q.text.left, q.text.top, q.text.right - q.text.left,
			                                   q.text.bottom - q.text.top, 0x1E1E1E);
			click_mid(drv, q.button_arr[size_t(button)]);
		}, [&] { rig.save_as.send_custom_event(0, nullptr); });
		EXPECT_GT(question_pixels, 20);
		if (button == 1)
		{
			EXPECT_EQ(before, plx_test::file_bytes(rig.pads_path));
		}
		else
		{
			EXPECT_NE(before, plx_test::file_bytes(rig.pads_path));
			EXPECT_EQ(rig.st.bank.get_nbr_prog(), rig.read_file(rig.pads_path).get_nbr_prog());
		}
	}

	// Cancel in the panel: nothing written, nothing asked.
	DialogRig rig;
	const std::vector<char> before = plx_test::file_bytes(rig.pads_path);
	rig.selector.set_filename(rig.pads_path);
	with_user([&] (DialogDriver& drv) {
		ASSERT_TRUE(drv.wait_for("Save preset bank"));
		drv.key(XK_Escape);
	}, [&] { rig.save_as.send_custom_event(0, nullptr); });
	EXPECT_EQ(before, plx_test::file_bytes(rig.pads_path));
	EXPECT_EQ(rig.pads_path, rig.selector.get_filename());
}

TEST_F(BrowserDialogX11, ChoosingARootFolderFillsTheBrowser)
{
	DialogRig rig;
	pengui::TextBox root_tb;
	rig.tree.set_root_tb(root_tb, 51);
	const std::string sub = rig.dir.file("Sub");
	const DialogWindow::Layout l = layout_of(DialogModel::Kind_FOLDER);
	// Cancel first: the root stays.
	with_user([&] (DialogDriver& drv) {
		ASSERT_TRUE(drv.wait_for("Select the root directory:"));
		double_click_folder(drv, l, folder_row(rig.dir.path(), "Sub"), 1);
		click_mid(drv, l.button_arr[1]);
	}, [&] { rig.root.send_custom_event(1, nullptr); });
	EXPECT_EQ(rig.dir.path(), rig.tree.get_root());

	with_user([&] (DialogDriver& drv) {
		ASSERT_TRUE(drv.wait_for("Select the root directory:"));
		double_click_folder(drv, l, folder_row(rig.dir.path(), "Sub"), 1);
		click_mid(drv, l.button_arr[0]);
	}, [&] { rig.root.send_custom_event(1, nullptr); });
	EXPECT_EQ(sub, rig.tree.get_root());
	EXPECT_EQ(sub, rig.tree.use_bank_file_tree().get_root_path());
	ASSERT_EQ(1u, rig.tree.use_bank_file_tree().use_root()->use_child_list().size());
	EXPECT_TRUE(rig.tree.use_bank_file_tree().use_root()->use_child_list()[0]->is_bank());
}

}  // namespace
