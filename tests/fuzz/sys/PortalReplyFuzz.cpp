/*
 * Checks the parser that turns a marshalled D-Bus Response into a path. The input goes straight to
 * the parser, and its answer decides whether the path must have been replaced or left alone. The
 * seeds are messages built with libdbus, so mutation starts from well-formed headers and bodies.
 */
#include "fuzz/Targets.h"

#include "sys/sys_linux/PortalReply.h"

#include <dbus/dbus.h>

#include <string>

namespace plx_fuzz
{

namespace
{

// Any bytes as a marshalled portal Response: refused, cancelled, or one
// absolute path without NUL bytes.
void run(uint8_t const* data_ptr, size_t len)
{
	// Not an absolute path, so an untouched value cannot pass for a parsed one.
	std::string path = "kept";
	const int ret = sys::PortalReply::parse_bytes(reinterpret_cast<char const*>(data_ptr), int(len), path);
	require(ret >= -1 && ret <= 1, "portal reply: a known answer");
	if (ret == 1)
	{
		require(!path.empty() && path[0] == '/', "portal reply: an absolute path");
		// A std::string can hold a NUL, but C file calls would stop there and see a shorter path.
		require(path.find('\0') == std::string::npos, "portal reply: no NUL in the path");
	}
	else
	{
		require(path == "kept", "portal reply: the path unchanged on refusal");
	}
}

// The body is a uint32 code, then an array of string-to-variant entries. A null uri leaves that
// array empty but present, so the signature stays ua{sv}.
Bytes marshal_response(dbus_uint32_t code, char const* uri)
{
	DBusMessage* msg_ptr = dbus_message_new_signal("/org/freedesktop/portal/desktop/request/1_5/p",
	                                               "org.freedesktop.portal.Request", "Response");
	DBusMessageIter it;
	DBusMessageIter dict_it;
	DBusMessageIter entry_it;
	DBusMessageIter var_it;
	DBusMessageIter arr_it;
	dbus_message_iter_init_append(msg_ptr, &it);
	dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &code);
	dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &dict_it);
	if (uri != nullptr)
	{
		char const* key = "uris";
		dbus_message_iter_open_container(&dict_it, DBUS_TYPE_DICT_ENTRY, nullptr, &entry_it);
		// libdbus wants the address of the value, which for a string is the address of its
		// pointer.
		dbus_message_iter_append_basic(&entry_it, DBUS_TYPE_STRING, &key);
		dbus_message_iter_open_container(&entry_it, DBUS_TYPE_VARIANT, "as", &var_it);
		dbus_message_iter_open_container(&var_it, DBUS_TYPE_ARRAY, "s", &arr_it);
		dbus_message_iter_append_basic(&arr_it, DBUS_TYPE_STRING, &uri);
		// Containers close innermost first, each through the iterator of its parent.
		dbus_message_iter_close_container(&var_it, &arr_it);
		dbus_message_iter_close_container(&entry_it, &var_it);
		dbus_message_iter_close_container(&dict_it, &entry_it);
	}
	dbus_message_iter_close_container(&it, &dict_it);
	char* buf_ptr = nullptr;
	int len = 0;
	Bytes bytes;
	if (dbus_message_marshal(msg_ptr, &buf_ptr, &len))
	{
		// The marshalled buffer belongs to the caller and goes back through dbus_free, so its
		// bytes are copied first.
		bytes = to_bytes(buf_ptr, size_t(len));
		dbus_free(buf_ptr);
	}
	dbus_message_unref(msg_ptr);
	return bytes;
}

std::vector<Bytes> make_seeds()
{
	return {
		marshal_response(0, "file:///home/u/Banks/a%20b.jxv"),
		marshal_response(0, "file://localhost/s"),
		marshal_response(1, nullptr),
		marshal_response(2, nullptr),
	};
}

}  // namespace

Target const portal_reply { "portal_reply", &run, &make_seeds };

}  // namespace plx_fuzz
