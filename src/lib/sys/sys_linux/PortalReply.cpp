/*
 * Turns the answer of a file chooser into a local path and treats each departure from the expected
 * shape as a failure. A message goes through parse, which checks the response code, walks the
 * results for the "uris" entry and hands its first URI to decode_file_uri; raw bytes are first
 * made into a message. The caller's path is set as the last step, so a cancelled or failed answer
 * leaves it unchanged. DbusLib::use_instance is tested for null before use_loaded is called.
 */
#include "sys/sys_linux/PortalReply.h"

#include "sys/sys_linux/DbusLib.h"

#include <cstring>

namespace sys
{

namespace
{

int hex_digit_value(char c)
{
	if (c >= '0' && c <= '9')
	{
		return c - '0';
	}
	if (c >= 'a' && c <= 'f')
	{
		return c - 'a' + 10;
	}
	if (c >= 'A' && c <= 'F')
	{
		return c - 'A' + 10;
	}
	return -1;
}

// The first string of an "as" inside a variant.
bool read_first_uri(DBusMessageIter& variant_it, std::string& uri)
{
	if (DbusLib::use_loaded().message_iter_get_arg_type(&variant_it) != DBUS_TYPE_ARRAY
	    || DbusLib::use_loaded().message_iter_get_element_type(&variant_it) != DBUS_TYPE_STRING)
	{
		return false;
	}
	DBusMessageIter arr_it;
	DbusLib::use_loaded().message_iter_recurse(&variant_it, &arr_it);
	// An empty array still reports string as its element type; the missing first item shows up
	// here.
	if (DbusLib::use_loaded().message_iter_get_arg_type(&arr_it) != DBUS_TYPE_STRING)
	{
		return false;
	}
	char const* str_ptr = nullptr;
	DbusLib::use_loaded().message_iter_get_basic(&arr_it, &str_ptr);
	// The pointer refers to memory of the message, so the string is copied before the message is
	// released.
	uri = (str_ptr != nullptr) ? str_ptr : "";
	return !uri.empty();
}

bool find_uri(DBusMessageIter& dict_it, std::string& uri)
{
	DBusMessageIter entry_arr_it;
	DbusLib::use_loaded().message_iter_recurse(&dict_it, &entry_arr_it);
	while (DbusLib::use_loaded().message_iter_get_arg_type(&entry_arr_it) == DBUS_TYPE_DICT_ENTRY)
	{
		DBusMessageIter entry_it;
		DbusLib::use_loaded().message_iter_recurse(&entry_arr_it, &entry_it);
		char const* key_ptr = nullptr;
		if (DbusLib::use_loaded().message_iter_get_arg_type(&entry_it) == DBUS_TYPE_STRING)
		{
			DbusLib::use_loaded().message_iter_get_basic(&entry_it, &key_ptr);
		}
		// The step to the value comes after the key has matched, since it moves entry_it off the
		// key.
		if (key_ptr != nullptr && std::strcmp(key_ptr, "uris") == 0 && DbusLib::use_loaded().message_iter_next(&entry_it)
		    && DbusLib::use_loaded().message_iter_get_arg_type(&entry_it) == DBUS_TYPE_VARIANT)
		{
			DBusMessageIter variant_it;
			DbusLib::use_loaded().message_iter_recurse(&entry_it, &variant_it);
			return read_first_uri(variant_it, uri);
		}
		DbusLib::use_loaded().message_iter_next(&entry_arr_it);
	}
	return false;
}

}  // namespace

int PortalReply::parse(DBusMessage* msg_ptr, std::string& path)
{
	DBusMessageIter it;
	if (msg_ptr == nullptr || DbusLib::use_instance() == nullptr || !DbusLib::use_loaded().message_iter_init(msg_ptr, &it)
	    || DbusLib::use_loaded().message_iter_get_arg_type(&it) != DBUS_TYPE_UINT32)
	{
		return -1;
	}
	dbus_uint32_t response = 0;
	DbusLib::use_loaded().message_iter_get_basic(&it, &response);
	// 1: the user cancelled; 2: the chooser ended another way.
	if (response == 1)
	{
		return 0;
	}
	if (response != 0 || !DbusLib::use_loaded().message_iter_next(&it) || DbusLib::use_loaded().message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY
	    || DbusLib::use_loaded().message_iter_get_element_type(&it) != DBUS_TYPE_DICT_ENTRY)
	{
		return -1;
	}
	std::string uri;
	std::string decoded;
	if (!find_uri(it, uri) || !decode_file_uri(uri, decoded))
	{
		return -1;
	}
	path = decoded;
	return 1;
}

bool PortalReply::decode_file_uri(std::string const& uri, std::string& path)
{
	static char const scheme[] = "file://";
	if (uri.compare(0, sizeof(scheme) - 1, scheme) != 0)
	{
		return false;
	}
	const size_t host_start = sizeof(scheme) - 1;
	// With an empty host the path starts at 7; with localhost, nine characters more, at 16.
	const size_t path_start = uri.find('/', host_start);
	if (path_start == std::string::npos)
	{
		return false;
	}
	const std::string host = uri.substr(host_start, path_start - host_start);
	if (!host.empty() && host != "localhost")
	{
		return false;
	}
	std::string decoded;
	for (size_t pos = path_start; pos < uri.size(); ++pos)
	{
		char c = uri[pos];
		if (c == '%')
		{
			// Both digits must lie inside the URI: "%20" gives 2 * 16 + 0 = 32, a space, while a
			// URI that ends in "%2" is refused.
			const int hi = (pos + 2 < uri.size()) ? hex_digit_value(uri[pos + 1]) : -1;
			const int lo = (hi >= 0) ? hex_digit_value(uri[pos + 2]) : -1;
			if (lo < 0)
			{
				return false;
			}
			c = char(hi * 16 + lo);
			// A decoded '/' would add a folder level, and a NUL would end the path early in C
			// calls.
			if (c == '\0' || c == '/')
			{
				return false;
			}
			pos += 2;
		}
		else if (c == '?' || c == '#')
		{
			// Unescaped, these start a query or a fragment; in a file name they come as %3F and
			// %23 and take the branch above.
			return false;
		}
		decoded += c;
	}
	path = decoded;
	return true;
}

int PortalReply::parse_bytes(char const* data_ptr, int len, std::string& path)
{
	if (data_ptr == nullptr || len <= 0 || DbusLib::use_instance() == nullptr)
	{
		return -1;
	}
	// The library checks the whole message before it makes one.
	if (DbusLib::use_loaded().message_demarshal_bytes_needed(data_ptr, len) != len)
	{
		// A cut message and one with further bytes behind it are both refused, as the length must
		// match exactly.
		return -1;
	}
	DBusError err;
	DbusLib::use_loaded().error_init(&err);
	DBusMessage* msg_ptr = DbusLib::use_loaded().message_demarshal(data_ptr, len, &err);
	if (msg_ptr == nullptr)
	{
		DbusLib::use_loaded().error_free(&err);
		return -1;
	}
	const int ret = parse(msg_ptr, path);
	DbusLib::use_loaded().message_unref(msg_ptr);
	return ret;
}

}  // namespace sys
