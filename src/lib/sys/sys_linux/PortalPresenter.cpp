/*
 * Shows file and folder choosers through the desktop portal on the session bus. The public calls
 * fill a Call, and run_chooser() sends it over a private connection, then waits for a separate
 * Response signal while ModalPump keeps the host running. The method reply carries a request path,
 * not the user's choice, so the signal is matched by that path. Library calls go through
 * DbusLib::use_loaded(), which is valid because a BusConnection holds a connection only after
 * use_instance() has succeeded. A result of -1 leaves the dialog to another presenter.
 */
#include "sys/sys_linux/PortalPresenter.h"

#include "brn/zlog/LogMsg.h"
#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"
#include "sys/ModalPump.h"
#include "sys/sys_linux/DbusLib.h"
#include "sys/sys_linux/PortalReply.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <unistd.h>

namespace sys
{

namespace
{

char const portal_dest[] = "org.freedesktop.portal.Desktop";
char const portal_path[] = "/org/freedesktop/portal/desktop";
char const chooser_iface[] = "org.freedesktop.portal.FileChooser";
char const request_iface[] = "org.freedesktop.portal.Request";
// The portal may have to be started by the bus first.
constexpr int PORTAL_CALL_MS = 5000;
// The longest wait for bus traffic in one round before the host's events get their turn.
constexpr int PORTAL_READ_MS = 20;

// A private connection to the session bus that the environment names
// now (the library's own lookup keeps the first address it read, and may
// start a bus), closed when it goes.
class BusConnection
{
public:
	// On any failure get() stays null, and the callers test that instead of an error value.
	BusConnection()
	{
		char const* const address_ptr = std::getenv("DBUS_SESSION_BUS_ADDRESS");
		if (address_ptr == nullptr || address_ptr[0] == '\0' || DbusLib::use_instance() == nullptr)
		{
			return;
		}
		DBusError err;
		DbusLib::use_loaded().error_init(&err);
		_conn_ptr = DbusLib::use_loaded().connection_open_private(address_ptr, &err);
		if (_conn_ptr != nullptr)
		{
			// A lost bus must not end the host.
			DbusLib::use_loaded().connection_set_exit_on_disconnect(_conn_ptr, FALSE);
			// A connection opened directly has not yet introduced itself to the bus; without this
			// step it has no unique name and the bus would not route its calls.
			if (!DbusLib::use_loaded().bus_register(_conn_ptr, &err))
			{
				// A private connection must be closed before its last reference is dropped.
				DbusLib::use_loaded().connection_close(_conn_ptr);
				DbusLib::use_loaded().connection_unref(_conn_ptr);
				_conn_ptr = nullptr;
			}
		}
		DbusLib::use_loaded().error_free(&err);
	}
	~BusConnection()
	{
		if (_conn_ptr != nullptr)
		{
			DbusLib::use_loaded().connection_close(_conn_ptr);
			DbusLib::use_loaded().connection_unref(_conn_ptr);
		}
	}
	BusConnection(BusConnection const&) = delete;
	BusConnection& operator=(BusConnection const&) = delete;
	DBusConnection* get() const { return _conn_ptr; }

private:
	DBusConnection* _conn_ptr = nullptr;
};

// Owns one reference to a message and drops it at the end of the scope. Null is accepted, so a
// missing reply can be wrapped and tested afterwards.
class MessageRef
{
public:
	explicit MessageRef(DBusMessage* msg_ptr) : _msg_ptr(msg_ptr) {}
	~MessageRef()
	{
		if (_msg_ptr != nullptr)
		{
			DbusLib::use_loaded().message_unref(_msg_ptr);
		}
	}
	MessageRef(MessageRef const&) = delete;
	MessageRef& operator=(MessageRef const&) = delete;
	DBusMessage* get() const { return _msg_ptr; }

private:
	DBusMessage* _msg_ptr;
};

void append_string(DBusMessageIter& it, std::string const& str)
{
	// The library takes the address of the value, which for a string is the address of the
	// pointer.
	char const* str_ptr = str.c_str();
	DbusLib::use_loaded().message_iter_append_basic(&it, DBUS_TYPE_STRING, &str_ptr);
}

// One a{sv} entry; fill appends the value into the variant.
template <typename F>
void append_option(DBusMessageIter& dict_it, char const* key, char const* sig, F fill)
{
	DBusMessageIter entry_it;
	DBusMessageIter variant_it;
	DbusLib::use_loaded().message_iter_open_container(&dict_it, DBUS_TYPE_DICT_ENTRY, nullptr, &entry_it);
	append_string(entry_it, key);
	DbusLib::use_loaded().message_iter_open_container(&entry_it, DBUS_TYPE_VARIANT, sig, &variant_it);
	fill(variant_it);
	// Containers are closed from the inside out; a parent iterator must not be used while its
	// child is open.
	DbusLib::use_loaded().message_iter_close_container(&entry_it, &variant_it);
	DbusLib::use_loaded().message_iter_close_container(&dict_it, &entry_it);
}

// Checked before appending, because the library demands valid UTF-8 for strings and treats
// anything else as a caller's error.
bool is_valid_utf8(std::string const& str)
{
	return DbusLib::use_loaded().validate_utf8(str.c_str(), nullptr) != FALSE;
}

}  // namespace

// What one chooser needs, independent of the bus. The default method also serves folders, which
// are an OpenFile call with directory_flag set. Each filter is a name with its patterns.
struct PortalPresenter::Call
{
	char const* method = "OpenFile";
	std::string title;
	bool directory_flag = false;
	std::string folder;
	std::string name;
	std::vector<std::pair<std::string, std::vector<std::string>>> filter_arr;
};

bool PortalPresenter::is_available()
{
	if (_available >= 0)
	{
		return _available != 0;
	}
	// Stored before the attempt, so that a missing connection is remembered too. Later calls
	// return the stored result and do not touch the bus again.
	_available = 0;
	BusConnection conn;
	if (conn.get() == nullptr)
	{
		return false;
	}
	MessageRef msg(DbusLib::use_loaded().message_new_method_call(portal_dest, portal_path, "org.freedesktop.DBus.Properties", "Get"));
	DBusMessageIter it;
	DbusLib::use_loaded().message_iter_init_append(msg.get(), &it);
	append_string(it, chooser_iface);
	append_string(it, "version");
	DBusError err;
	DbusLib::use_loaded().error_init(&err);
	MessageRef reply(DbusLib::use_loaded().connection_send_with_reply_and_block(conn.get(), msg.get(), PORTAL_CALL_MS, &err));
	DbusLib::use_loaded().error_free(&err);
	// Any reply will do: the version itself is not read. An error or a timeout gives a null reply.
	_available = (reply.get() != nullptr) ? 1 : 0;
	return _available != 0;
}

// This presenter has choosers but no questions, so every question goes on to the next one.
int PortalPresenter::present(std::string const&, std::string const&, SimpleMessageBox::Type, int)
{
	return -1;
}

int PortalPresenter::present_file(FileSelectorImpl::Mode mode, FileSelector const& selector,
                                  std::string const& folder, std::string const& proposal, std::string& path)
{
	Call call;
	const bool save_flag = (mode == FileSelectorImpl::Mode_SAVE);
	call.method = save_flag ? "SaveFile" : "OpenFile";
	call.title = selector.get_title();
	call.folder = folder;
	call.name = save_flag ? proposal : std::string();
	auto const& filter_list = selector.get_filter_list();
	const int active = selector.get_active_filter();
	for (int i = 0; i < int(filter_list.size()); ++i)
	{
		std::vector<std::string> pattern_arr;
		std::string const& pattern = filter_list[i]._pattern;
		size_t start = 0;
		// Empty pieces are dropped: "*.wav,,*.aif" yields "*.wav" from 0 to 5, nothing at 6, and
		// "*.aif" from 7 to 12. The next start, 13, is past the size of 12 and ends the loop.
		while (start <= pattern.size())
		{
			size_t end = pattern.find(',', start);
			end = (end == std::string::npos) ? pattern.size() : end;
			if (end > start)
			{
				pattern_arr.push_back(pattern.substr(start, end - start));
			}
			start = end + 1;
		}
		auto entry = std::make_pair(filter_list[i]._name, pattern_arr);
		// The portal selects the first filter.
		if (i == active)
		{
			// Filters A, B, C with 2 active are sent as C, A, B; an active index outside the list
			// keeps the original order.
			call.filter_arr.insert(call.filter_arr.begin(), entry);
		}
		else
		{
			call.filter_arr.push_back(entry);
		}
	}
	return run_chooser(call, path);
}

int PortalPresenter::present_directory(DirectorySelector const& selector, std::string& path)
{
	Call call;
	call.title = selector.get_title();
	call.directory_flag = true;
	call.folder = selector.get_dir_path();
	return run_chooser(call, path);
}

// Predicts the path the portal will give the request, so that listening can start before the call.
// Colons and dots are not allowed in an object path: sender ":1.42" with token "plexivo7_1" ends
// in "/request/1_42/plexivo7_1".
std::string PortalPresenter::make_request_path(std::string const& sender, std::string const& token)
{
	std::string name = (!sender.empty() && sender[0] == ':') ? sender.substr(1) : sender;
	for (char& c : name)
	{
		if (c == '.')
		{
			c = '_';
		}
	}
	return std::string(portal_path) + "/request/" + name + "/" + token;
}

// Returns the parsed answer of the portal, 0 when the host's pump ends the dialog, or -1 when the
// chooser could not be shown or the bus was lost. The user's choice has no time limit;
// PORTAL_CALL_MS bounds just the method call.
int PortalPresenter::run_chooser(Call const& call, std::string& path)
{
	BusConnection conn;
	// Texts the bus would refuse: another presenter shows them.
	if (conn.get() == nullptr || !is_valid_utf8(call.title) || !is_valid_utf8(call.name))
	{
		return -1;
	}
	for (auto const& filter : call.filter_arr)
	{
		if (!is_valid_utf8(filter.first))
		{
			return -1;
		}
	}
	// The token becomes part of an object path, so it is made of letters, digits and underscores.
	// The process id and the counter keep requests apart.
	const std::string token = "plexivo" + std::to_string(getpid()) + "_" + std::to_string(++_serial);
	char const* const sender_ptr = DbusLib::use_loaded().bus_get_unique_name(conn.get());
	std::string request_path = make_request_path((sender_ptr != nullptr) ? sender_ptr : "", token);
	// Listening before the call, or a fast answer could pass unseen.
	const std::string rule = std::string("type='signal',interface='") + request_iface
		+ "',member='Response',path='" + request_path + "'";
	// With a null error the rule is sent without waiting for a reply. The bus handles a
	// connection's messages in order, so the rule is in force before the chooser call arrives.
	DbusLib::use_loaded().bus_add_match(conn.get(), rule.c_str(), nullptr);

	MessageRef msg(DbusLib::use_loaded().message_new_method_call(portal_dest, portal_path, chooser_iface, call.method));
	DBusMessageIter it;
	DbusLib::use_loaded().message_iter_init_append(msg.get(), &it);
	append_string(it, "");
	append_string(it, call.title);
	DBusMessageIter dict_it;
	DbusLib::use_loaded().message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &dict_it);
	append_option(dict_it, "handle_token", "s", [&] (DBusMessageIter& v) { append_string(v, token); });
	// The library reads a boolean as a dbus_bool_t, which is wider than a C++ bool, so the address
	// of a plain bool would not do.
	dbus_bool_t const true_val = TRUE;
	append_option(dict_it, "modal", "b", [&] (DBusMessageIter& v) {
		DbusLib::use_loaded().message_iter_append_basic(&v, DBUS_TYPE_BOOLEAN, &true_val);
	});
	if (call.directory_flag)
	{
		append_option(dict_it, "directory", "b", [&] (DBusMessageIter& v) {
			DbusLib::use_loaded().message_iter_append_basic(&v, DBUS_TYPE_BOOLEAN, &true_val);
		});
	}
	// Set by present_file() when saving; an empty name or folder adds no entry at all.
	if (!call.name.empty())
	{
		append_option(dict_it, "current_name", "s", [&] (DBusMessageIter& v) { append_string(v, call.name); });
	}
	if (!call.folder.empty())
	{
		// A byte string ending in NUL: folder names need not be UTF-8.
		append_option(dict_it, "current_folder", "ay", [&] (DBusMessageIter& v) {
			DBusMessageIter arr_it;
			DbusLib::use_loaded().message_iter_open_container(&v, DBUS_TYPE_ARRAY, "y", &arr_it);
			unsigned char const* byte_ptr = reinterpret_cast<unsigned char const*>(call.folder.c_str());
			// The added 1 sends the closing NUL: "/tmp" goes out as 5 bytes.
			DbusLib::use_loaded().message_iter_append_fixed_array(&arr_it, DBUS_TYPE_BYTE, &byte_ptr, int(call.folder.size() + 1));
			DbusLib::use_loaded().message_iter_close_container(&v, &arr_it);
		});
	}
	if (!call.filter_arr.empty() && !call.directory_flag)
	{
		// A list of filters, each a name with a list of kind and pattern pairs: "Audio" with
		// "*.wav" becomes ("Audio", [(0, "*.wav")]).
		append_option(dict_it, "filters", "a(sa(us))", [&] (DBusMessageIter& v) {
			DBusMessageIter list_it;
			DbusLib::use_loaded().message_iter_open_container(&v, DBUS_TYPE_ARRAY, "(sa(us))", &list_it);
			for (auto const& filter : call.filter_arr)
			{
				DBusMessageIter filter_it;
				DBusMessageIter pat_list_it;
				DbusLib::use_loaded().message_iter_open_container(&list_it, DBUS_TYPE_STRUCT, nullptr, &filter_it);
				append_string(filter_it, filter.first);
				DbusLib::use_loaded().message_iter_open_container(&filter_it, DBUS_TYPE_ARRAY, "(us)", &pat_list_it);
				for (std::string const& pattern : filter.second)
				{
					DBusMessageIter pat_it;
					dbus_uint32_t const glob = 0;
					DbusLib::use_loaded().message_iter_open_container(&pat_list_it, DBUS_TYPE_STRUCT, nullptr, &pat_it);
					DbusLib::use_loaded().message_iter_append_basic(&pat_it, DBUS_TYPE_UINT32, &glob);
					// A pattern the bus would refuse widens the filter to all files, whereas a bad
					// filter name gives up the whole chooser above.
					append_string(pat_it, is_valid_utf8(pattern) ? pattern : "*");
					DbusLib::use_loaded().message_iter_close_container(&pat_list_it, &pat_it);
				}
				DbusLib::use_loaded().message_iter_close_container(&filter_it, &pat_list_it);
				DbusLib::use_loaded().message_iter_close_container(&list_it, &filter_it);
			}
			DbusLib::use_loaded().message_iter_close_container(&v, &list_it);
		});
	}
	DbusLib::use_loaded().message_iter_close_container(&it, &dict_it);

	DBusError err;
	DbusLib::use_loaded().error_init(&err);
	// Blocks until the portal has accepted the request, not until the user has chosen. A Response
	// arriving meanwhile stays queued for the loop below.
	MessageRef reply(DbusLib::use_loaded().connection_send_with_reply_and_block(conn.get(), msg.get(), PORTAL_CALL_MS, &err));
	if (reply.get() == nullptr)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "The desktop portal refused the chooser: %1%",
		         (err.message != nullptr) ? err.message : "");
		DbusLib::use_loaded().error_free(&err);
		return -1;
	}
	// Older portals choose the request path themselves.
	char const* handle_ptr = nullptr;
	// handle_ptr points into the reply, so it is copied while the reply is alive. If the arguments
	// cannot be read, the predicted path stays in use.
	if (DbusLib::use_loaded().message_get_args(reply.get(), &err, DBUS_TYPE_OBJECT_PATH, &handle_ptr, DBUS_TYPE_INVALID)
	    && handle_ptr != nullptr && request_path != handle_ptr)
	{
		request_path = handle_ptr;
		const std::string rule_2 = std::string("type='signal',interface='") + request_iface
			+ "',member='Response',path='" + request_path + "'";
		DbusLib::use_loaded().bus_add_match(conn.get(), rule_2.c_str(), nullptr);
	}
	DbusLib::use_loaded().error_free(&err);

	ModalPump pump;
	// Turns false once the connection is lost, which leads to the -1 at the end.
	while (DbusLib::use_loaded().connection_read_write(conn.get(), PORTAL_READ_MS))
	{
		// Empties the queue before the pump runs; messages that do not match are released and
		// ignored.
		while (DBusMessage* const in_ptr = DbusLib::use_loaded().connection_pop_message(conn.get()))
		{
			MessageRef in(in_ptr);
			char const* const in_path_ptr = DbusLib::use_loaded().message_get_path(in_ptr);
			// The path is compared as well, so a Response belonging to another request is not
			// taken for this one.
			if (DbusLib::use_loaded().message_is_signal(in_ptr, request_iface, "Response") && in_path_ptr != nullptr
			    && request_path == in_path_ptr)
			{
				return PortalReply::parse(in_ptr, path);
			}
		}
		if (!pump.run_once())
		{
			// The editor closed: the chooser goes with it.
			MessageRef close(DbusLib::use_loaded().message_new_method_call(portal_dest, request_path.c_str(), request_iface,
			                                              "Close"));
			DbusLib::use_loaded().connection_send(conn.get(), close.get(), nullptr);
			// Sending merely queues the message; without the flush the connection could close on
			// return before the portal hears of it.
			DbusLib::use_loaded().connection_flush(conn.get());
			// A cancel rather than -1, which would make the caller open the next presenter's
			// dialog for an editor that is gone.
			return 0;
		}
	}
	return -1;
}

}  // namespace sys
