/*
 * Checks how a portal Response signal becomes a local path, using messages built in memory.
 * make_response() builds a signal, the local parse() hands it to PortalReply::parse() and drops
 * the reference, and the tests compare answer and path. The answer is 1 for a path found, 0 for
 * response code 1 and -1 for the other replies tried; without a path the caller's string must stay
 * as it was. Further tests cover URI decoding, the request path and damaged input.
 */
#include "sys/sys_linux/PortalPresenter.h"
#include "sys/sys_linux/PortalReply.h"

#include "fuzz/Targets.h"
#include "support/FuzzCases.h"

#include <gtest/gtest.h>

#include <dbus/dbus.h>

#include <string>
#include <vector>

namespace
{

using sys::PortalReply;

// A Response signal as the portal sends it: the code, then results that
// hold "uris" (as) when uri_arr is given, or one entry of another type.
DBusMessage* make_response(dbus_uint32_t code, std::vector<std::string> const* uri_arr_ptr, bool uris_as_string = false)
{
	// The message is returned with one reference, which the caller must drop; the local parse()
	// does so.
	DBusMessage* msg_ptr = dbus_message_new_signal("/org/freedesktop/portal/desktop/request/1_2/t",
	                                               "org.freedesktop.portal.Request", "Response");
	DBusMessageIter it;
	DBusMessageIter dict_it;
	DBusMessageIter entry_it;
	DBusMessageIter var_it;
	DBusMessageIter arr_it;
	dbus_message_iter_init_append(msg_ptr, &it);
	// libdbus takes the address of the value, for a string the address of a char pointer, hence
	// the named locals below.
	dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &code);
	dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &dict_it);
	// An entry the reader must pass over.
	{
		char const* key = "current_filter_index";
		dbus_uint32_t const val = 3;
		dbus_message_iter_open_container(&dict_it, DBUS_TYPE_DICT_ENTRY, nullptr, &entry_it);
		dbus_message_iter_append_basic(&entry_it, DBUS_TYPE_STRING, &key);
		dbus_message_iter_open_container(&entry_it, DBUS_TYPE_VARIANT, "u", &var_it);
		dbus_message_iter_append_basic(&var_it, DBUS_TYPE_UINT32, &val);
		// Containers close from the inside out; a parent iterator can't be used again while its
		// child is open.
		dbus_message_iter_close_container(&entry_it, &var_it);
		dbus_message_iter_close_container(&dict_it, &entry_it);
	}
	if (uri_arr_ptr != nullptr)
	{
		char const* key = "uris";
		dbus_message_iter_open_container(&dict_it, DBUS_TYPE_DICT_ENTRY, nullptr, &entry_it);
		dbus_message_iter_append_basic(&entry_it, DBUS_TYPE_STRING, &key);
		if (uris_as_string)
		{
			char const* val = uri_arr_ptr->empty() ? "" : (*uri_arr_ptr)[0].c_str();
			dbus_message_iter_open_container(&entry_it, DBUS_TYPE_VARIANT, "s", &var_it);
			dbus_message_iter_append_basic(&var_it, DBUS_TYPE_STRING, &val);
		}
		else
		{
			dbus_message_iter_open_container(&entry_it, DBUS_TYPE_VARIANT, "as", &var_it);
			dbus_message_iter_open_container(&var_it, DBUS_TYPE_ARRAY, "s", &arr_it);
			for (std::string const& uri : *uri_arr_ptr)
			{
				char const* val = uri.c_str();
				dbus_message_iter_append_basic(&arr_it, DBUS_TYPE_STRING, &val);
			}
			dbus_message_iter_close_container(&var_it, &arr_it);
		}
		dbus_message_iter_close_container(&entry_it, &var_it);
		dbus_message_iter_close_container(&dict_it, &entry_it);
	}
	dbus_message_iter_close_container(&it, &dict_it);
	return msg_ptr;
}

int parse(DBusMessage* msg_ptr, std::string& path)
{
	const int ret = PortalReply::parse(msg_ptr, path);
	dbus_message_unref(msg_ptr);
	return ret;
}

TEST(PortalReply, ResponsesGiveTheFirstLocalPathOrNothing)
{
	typedef std::vector<std::string> Uris;
	Uris const one { "file:///home/u/My%20Banks/a%25b.jxv" };
	Uris const two { "file://localhost/x", "file:///y" };
	Uris const none {};
	Uris const remote { "file://other.host/x" };
	Uris const web { "https://example.org/x" };
	struct Case { dbus_uint32_t code; Uris const* uris; bool as_string; int answer; char const* path; };
	// In the first row %20 becomes a space and %25 a percent sign. In the second both URIs are
	// local and the first wins. Code 1 gives 0 even with a usable URI, so the code outranks the
	// results.
	Case const case_arr[] = {
		{ 0, &one, false, 1, "/home/u/My Banks/a%b.jxv" },
		{ 0, &two, false, 1, "/x" },
		{ 1, &one, false, 0, "kept" },
		{ 1, nullptr, false, 0, "kept" },
		{ 2, &one, false, -1, "kept" },
		{ 7, &one, false, -1, "kept" },
		{ 0, nullptr, false, -1, "kept" },
		{ 0, &none, false, -1, "kept" },
		{ 0, &one, true, -1, "kept" },
		{ 0, &remote, false, -1, "kept" },
		{ 0, &web, false, -1, "kept" },
	};
	for (Case const& c : case_arr)
	{
		std::string path = "kept";
		EXPECT_EQ(parse(make_response(c.code, c.uris, c.as_string), path), c.answer) << c.code;
		EXPECT_EQ(path, c.path) << c.code;
	}
	std::string path = "kept";
	DBusMessage* empty_ptr = dbus_message_new_signal("/a", "org.freedesktop.portal.Request", "Response");
	EXPECT_EQ(parse(empty_ptr, path), -1);
	// Called directly, since the helper above would also pass the null to dbus_message_unref().
	EXPECT_EQ(PortalReply::parse(nullptr, path), -1);
	EXPECT_EQ(path, "kept");
}

TEST(PortalReply, FileUrisDecodeOnlyToPathsOfThisHost)
{
	struct Case { char const* uri; bool ok; char const* path; };
	// %2f and %00 are well-formed but refused: decoded, they would add a path separator or a
	// terminating NUL. %4 and %zz lack two hex digits.
	Case const case_arr[] = {
		{ "file:///a/b", true, "/a/b" },
		{ "file://localhost/a", true, "/a" },
		{ "file:///%C3%A9t%C3%A9", true, "/\xC3\xA9t\xC3\xA9" },
		{ "file:///a%2fb", false, "" },
		{ "file:///a%00b", false, "" },
		{ "file:///a%4", false, "" },
		{ "file:///a%zz", false, "" },
		{ "file:///a?q=1", false, "" },
		{ "file://host/a", false, "" },
		{ "file://", false, "" },
		{ "FILE:///a", false, "" },
		{ "/a/b", false, "" },
	};
	for (Case const& c : case_arr)
	{
		std::string path;
		EXPECT_EQ(PortalReply::decode_file_uri(c.uri, path), c.ok) << c.uri;
		if (c.ok)
		{
			EXPECT_EQ(path, c.path) << c.uri;
		}
	}
}

TEST(PortalReply, TheRequestPathFollowsTheSenderAndToken)
{
	// The unique bus name loses its leading colon and its dot becomes an underscore.
	EXPECT_EQ(sys::PortalPresenter::make_request_path(":1.234", "plexivo7_1"),
	          "/org/freedesktop/portal/desktop/request/1_234/plexivo7_1");
}

TEST(PortalReply, DamagedRepliesAreReadOrRefusedCleanly)
{
	plx_test::run_mutation_cases(plx_fuzz::portal_reply, 11);
}

}  // namespace
