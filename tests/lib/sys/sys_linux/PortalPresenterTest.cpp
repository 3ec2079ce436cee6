// The portal's file chooser end to end, on a private session bus with a
// stand-in portal: the call it gets, the path it answers, cancel, and a
// chooser whose editor closes.

#include "sys/sys_linux/PortalPresenter.h"

#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"
#include "sys/ModalPump.h"
#include "support/EnvVar.h"

#include <gtest/gtest.h>

#include <dbus/dbus.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

// A bus daemon of the test's own; its address is empty when it cannot start.
class PrivateBus
{
public:
	PrivateBus()
	{
		int fd_arr[2];
		// O_CLOEXEC keeps the daemon from inheriting the pipe's own descriptors; the copy that
		// adddup2 makes on descriptor 1 does not carry the flag, and --print-address=1 writes
		// there.
		if (access("/usr/bin/dbus-daemon", X_OK) != 0 || pipe2(fd_arr, O_CLOEXEC) != 0)
		{
			return;
		}
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_adddup2(&actions, fd_arr[1], 1);
		char const* const argv[] = { "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr };
		if (posix_spawn(&_pid, "/usr/bin/dbus-daemon", &actions, nullptr, const_cast<char* const*>(argv), environ) != 0)
		{
			_pid = -1;
		}
		posix_spawn_file_actions_destroy(&actions);
		// The parent's write end must go, or the read below could not see end of file if the
		// daemon dies before printing its address.
		close(fd_arr[1]);
		pollfd pfd { fd_arr[0], POLLIN, 0 };
		char c = 0;
		// Takes the address byte by byte up to the line break, waiting at most 10 s for each byte.
		// A failed spawn skips the loop and leaves the address empty, which makes the fixture skip
		// its tests.
		while (_pid > 0 && poll(&pfd, 1, 10000) > 0 && read(fd_arr[0], &c, 1) == 1 && c != '\n')
		{
			_address += c;
		}
		close(fd_arr[0]);
	}
	~PrivateBus()
	{
		if (_pid > 0)
		{
			kill(_pid, SIGTERM);
			waitpid(_pid, nullptr, 0);
		}
	}
	std::string const& address() const { return _address; }

private:
	pid_t _pid = -1;
	std::string _address;
};

// Serves FileChooser calls on the bus until stopped: answers the request
// handle, then the Response signal with the code and URI it was given
// (none when answer_flag is off).
class FakePortal
{
public:
	struct Seen
	{
		std::string method;
		std::string title;
		std::string current_name;
		std::string current_folder;
		bool directory_flag = false;
		int nbr_filters = 0;
		bool closed_flag = false;
	};

	FakePortal(std::string const& address, dbus_uint32_t code, std::string uri, bool answer_flag = true)
	:	_code(code), _uri(std::move(uri)), _answer_flag(answer_flag)
	{
		DBusError err;
		dbus_error_init(&err);
		// A private connection, since the portal shares the process with the presenter under test
		// and must appear on the bus as a separate client.
		_conn = dbus_connection_open_private(address.c_str(), &err);
		if (_conn != nullptr && dbus_bus_register(_conn, &err))
		{
			// The call waits for the bus's reply, so the name is settled before the constructor
			// returns and the presenter can look for it.
			dbus_bus_request_name(_conn, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err);
		}
		dbus_error_free(&err);
		// Started last: serve() uses _conn from the new thread without a lock.
		_thread = std::thread([this] { serve(); });
	}
	~FakePortal()
	{
		// The thread must have ended before the connection it reads from is closed, and a private
		// connection has to be closed before its last reference is dropped.
		_stop_flag = true;
		_thread.join();
		if (_conn != nullptr)
		{
			dbus_connection_close(_conn);
			dbus_connection_unref(_conn);
		}
	}
	Seen seen()
	{
		std::lock_guard<std::mutex> lock(_mutex);
		return _seen;
	}

private:
	void serve()
	{
		// Waits at most 20 ms per round, so _stop_flag is noticed soon; a lost bus connection ends
		// the loop too.
		while (_conn != nullptr && !_stop_flag && dbus_connection_read_write(_conn, 20))
		{
			while (DBusMessage* msg = dbus_connection_pop_message(_conn))
			{
				handle(msg);
				dbus_message_unref(msg);
			}
		}
	}

	void handle(DBusMessage* msg)
	{
		// Does not look at which property is asked for: the reply is a variant holding the uint32
		// 3.
		if (dbus_message_is_method_call(msg, "org.freedesktop.DBus.Properties", "Get"))
		{
			DBusMessage* reply = dbus_message_new_method_return(msg);
			DBusMessageIter it;
			DBusMessageIter var;
			dbus_uint32_t const version = 3;
			dbus_message_iter_init_append(reply, &it);
			dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "u", &var);
			dbus_message_iter_append_basic(&var, DBUS_TYPE_UINT32, &version);
			dbus_message_iter_close_container(&it, &var);
			send(reply);
		}
		else if (dbus_message_is_method_call(msg, "org.freedesktop.portal.Request", "Close"))
		{
			std::lock_guard<std::mutex> lock(_mutex);
			_seen.closed_flag = true;
		}
		else if (dbus_message_is_method_call(msg, "org.freedesktop.portal.FileChooser", "SaveFile")
		         || dbus_message_is_method_call(msg, "org.freedesktop.portal.FileChooser", "OpenFile"))
		{
			choose(msg);
		}
	}

	// Walks the arguments in order: the first is passed over, the second is the title, the third
	// is the options dictionary. It then replies with the request handle and, if told to answer,
	// emits the Response on that handle.
	void choose(DBusMessage* msg)
	{
		Seen seen;
		seen.method = dbus_message_get_member(msg);
		std::string token;
		DBusMessageIter it;
		dbus_message_iter_init(msg, &it);
		dbus_message_iter_next(&it);
		char const* str = nullptr;
		dbus_message_iter_get_basic(&it, &str);
		seen.title = str;
		dbus_message_iter_next(&it);
		DBusMessageIter dict;
		dbus_message_iter_recurse(&it, &dict);
		for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict))
		{
			DBusMessageIter entry;
			DBusMessageIter var;
			dbus_message_iter_recurse(&dict, &entry);
			char const* key = nullptr;
			dbus_message_iter_get_basic(&entry, &key);
			dbus_message_iter_next(&entry);
			dbus_message_iter_recurse(&entry, &var);
			const int type = dbus_message_iter_get_arg_type(&var);
			if (std::strcmp(key, "handle_token") == 0 || std::strcmp(key, "current_name") == 0)
			{
				dbus_message_iter_get_basic(&var, &str);
				(key[0] == 'h' ? token : seen.current_name) = str;
			}
			else if (std::strcmp(key, "current_folder") == 0 && type == DBUS_TYPE_ARRAY)
			{
				DBusMessageIter arr;
				dbus_message_iter_recurse(&var, &arr);
				char const* bytes = nullptr;
				int len = 0;
				// bytes points into the message and is copied with its given length, so a trailing
				// zero byte sent by the caller is kept.
				dbus_message_iter_get_fixed_array(&arr, &bytes, &len);
				seen.current_folder.assign(bytes, size_t(len));
			}
			else if (std::strcmp(key, "directory") == 0)
			{
				dbus_bool_t flag = FALSE;
				dbus_message_iter_get_basic(&var, &flag);
				seen.directory_flag = flag;
			}
			else if (std::strcmp(key, "filters") == 0)
			{
				seen.nbr_filters = dbus_message_iter_get_element_count(&var);
			}
		}
		{
			// The record is built outside the lock and published in one step, so seen() does not
			// get a half-filled one.
			std::lock_guard<std::mutex> lock(_mutex);
			_seen = seen;
		}
		// The handle path is made from the caller's unique name and token: ":1.42" loses its colon
		// and becomes "1_42", since an object path element may not hold a dot.
		std::string sender = dbus_message_get_sender(msg) + 1;
		for (char& c : sender)
		{
			c = (c == '.') ? '_' : c;
		}
		const std::string handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
		DBusMessage* reply = dbus_message_new_method_return(msg);
		char const* handle_ptr = handle.c_str();
		dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &handle_ptr, DBUS_TYPE_INVALID);
		// The reply goes out before the signal, on the same connection, so the caller has the
		// handle when the Response comes.
		send(reply);
		if (!_answer_flag)
		{
			return;
		}
		DBusMessage* signal = dbus_message_new_signal(handle.c_str(), "org.freedesktop.portal.Request", "Response");
		DBusMessageIter sit;
		DBusMessageIter sdict;
		dbus_message_iter_init_append(signal, &sit);
		dbus_message_iter_append_basic(&sit, DBUS_TYPE_UINT32, &_code);
		// The dictionary is opened and closed even with no URI, as the signal's second argument
		// must be present.
		dbus_message_iter_open_container(&sit, DBUS_TYPE_ARRAY, "{sv}", &sdict);
		if (!_uri.empty())
		{
			DBusMessageIter entry;
			DBusMessageIter var;
			DBusMessageIter arr;
			char const* key = "uris";
			char const* uri = _uri.c_str();
			// libdbus takes no signature for a dictionary entry. The containers have to be closed
			// in the reverse order of opening.
			dbus_message_iter_open_container(&sdict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
			dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
			dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &var);
			dbus_message_iter_open_container(&var, DBUS_TYPE_ARRAY, "s", &arr);
			dbus_message_iter_append_basic(&arr, DBUS_TYPE_STRING, &uri);
			dbus_message_iter_close_container(&var, &arr);
			dbus_message_iter_close_container(&entry, &var);
			dbus_message_iter_close_container(&sdict, &entry);
		}
		dbus_message_iter_close_container(&sit, &sdict);
		send(signal);
	}

	// Takes over the caller's reference: the message must not be used after this. The flush writes
	// it out before returning.
	void send(DBusMessage* msg)
	{
		dbus_connection_send(_conn, msg, nullptr);
		dbus_connection_flush(_conn);
		dbus_message_unref(msg);
	}

	DBusConnection* _conn = nullptr;
	dbus_uint32_t _code;
	std::string _uri;
	bool _answer_flag;
	std::atomic<bool> _stop_flag { false };
	std::mutex _mutex;
	Seen _seen;
	std::thread _thread;
};

class PortalChooser : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The skip belongs in SetUp, where it keeps the test body from running.
		if (_bus.address().empty())
		{
			GTEST_SKIP() << "dbus-daemon is not installed: the portal's round trip is left out.";
		}
	}
	PrivateBus _bus;
};

TEST_F(PortalChooser, SaveSendsTheProposalAndTakesTheChosenPath)
{
	plx_test::EnvVar bus("DBUS_SESSION_BUS_ADDRESS", _bus.address().c_str());
	// The portal has to own its name before presenter looks for it. The %20 of the URI must come
	// back as a space.
	FakePortal portal(_bus.address(), 0, "file:///home/u/My%20Banks/new.jxv");
	sys::PortalPresenter presenter;
	ASSERT_TRUE(presenter.is_available());
	sys::FileSelector sel;
	sel.set_title("Save preset bank");
	sel.set_filter_list({ sys::FileSelector::Filter("Bank", "*.jxv"), sys::FileSelector::Filter("All", "*.*") });
	std::string path;
	EXPECT_EQ(presenter.present_file(sys::FileSelectorImpl::Mode_SAVE, sel, "/home/u", "untitled.jxv", path), 1);
	EXPECT_EQ(path, "/home/u/My Banks/new.jxv");
	const FakePortal::Seen seen = portal.seen();
	EXPECT_EQ(seen.method, "SaveFile");
	EXPECT_EQ(seen.title, "Save preset bank");
	EXPECT_EQ(seen.current_name, "untitled.jxv");
	// Length 8 takes in the zero byte after the seven characters, as the portal expects a
	// zero-terminated byte array.
	EXPECT_EQ(seen.current_folder, std::string("/home/u", 8));
	EXPECT_EQ(seen.nbr_filters, 2);
	EXPECT_FALSE(seen.directory_flag);
	// Questions are not the portal's.
	EXPECT_EQ(presenter.present("t", "m", sys::SimpleMessageBox::Type_OK, 0), -1);
}

TEST_F(PortalChooser, FoldersAskForADirectoryAndCancelKeepsThePath)
{
	plx_test::EnvVar bus("DBUS_SESSION_BUS_ADDRESS", _bus.address().c_str());
	FakePortal portal(_bus.address(), 1, "");
	sys::PortalPresenter presenter;
	sys::DirectorySelector dir;
	dir.set_title("Select your sample directory:");
	std::string path = "kept";
	EXPECT_EQ(presenter.present_directory(dir, path), 0);
	EXPECT_EQ(path, "kept");
	EXPECT_TRUE(portal.seen().directory_flag);
	EXPECT_EQ(portal.seen().method, "OpenFile");
}

unsigned portal_closed_g = 0;
int portal_pumps_g = 0;

unsigned close_editor_soon()
{
	// The close comes on the tenth pump only, which leaves the chooser some rounds to open first.
	if (++portal_pumps_g == 10)
	{
		++portal_closed_g;
	}
	return portal_closed_g;
}

TEST_F(PortalChooser, AChooserWhoseEditorClosesIsClosedAndCancels)
{
	plx_test::EnvVar bus("DBUS_SESSION_BUS_ADDRESS", _bus.address().c_str());
	// With answer_flag off no Response comes, so the dialog has to be ended by the editor's close.
	FakePortal portal(_bus.address(), 0, "file:///never", false);
	sys::ModalPump::set_hook(&close_editor_soon);
	sys::PortalPresenter presenter;
	sys::FileSelector sel;
	std::string path = "kept";
	EXPECT_EQ(presenter.present_file(sys::FileSelectorImpl::Mode_OPEN, sel, "", "", path), 0);
	sys::ModalPump::set_hook(nullptr);
	EXPECT_EQ(path, "kept");
	// The Close call reaches the portal's thread in its own time, so it is awaited for up to 100
	// times 20 ms, two seconds.
	for (int i = 0; i < 100 && !portal.seen().closed_flag; ++i)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	EXPECT_TRUE(portal.seen().closed_flag);
}

TEST(PortalPresenterNoBus, ABusThatIsNotThereOffersNoPortal)
{
	plx_test::EnvVar bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
	sys::PortalPresenter presenter;
	EXPECT_FALSE(presenter.is_available());
	sys::DirectorySelector dir;
	std::string path = "kept";
	// The answer is -1 and not 0: an absent portal is a failure that lets another presenter try,
	// not a cancel.
	EXPECT_EQ(presenter.present_directory(dir, path), -1);
	EXPECT_EQ(path, "kept");
}

}  // namespace
