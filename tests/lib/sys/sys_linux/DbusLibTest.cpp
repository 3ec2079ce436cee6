/*
 * Checks that DbusLib fills its function pointers from a shared library completely or leaves them
 * null, and that the shared instance works with the real bus library. The first test tries three
 * library names and counts the pointers set; the second builds a message through the pointers and
 * reads it back with the directly linked dbus functions.
 */
#include "sys/sys_linux/DbusLib.h"

#include <gtest/gtest.h>

namespace
{

using sys::DbusLib;

// How many calls of the list are set; nbr_calls receives the list's length.
int count_set(DbusLib const& lib, int& nbr_calls)
{
	int nbr_set = 0;
	nbr_calls = 0;
// Expanded once per name in SYS_DBUSLIB_FNC_LIST, so a call added to the list is counted without
// touching this test.
#define DBUSLIB_TEST_COUNT(name) ++nbr_calls; nbr_set += (lib.name != nullptr) ? 1 : 0;
	SYS_DBUSLIB_FNC_LIST(DBUSLIB_TEST_COUNT)
#undef DBUSLIB_TEST_COUNT
	return nbr_set;
}

TEST(DbusLib, a_library_is_taken_whole_or_not_at_all)
{
	struct Case { char const* so_name_0; bool ok; };
	for (Case const& c : {
		Case { "libdbus-1.so.3", true },
		Case { "libplexivo-no-such-library.so.1", false },
		// Loads, but holds none of the bus calls.
		Case { "libz.so.1", false },
	})
	{
		DbusLib lib;
		EXPECT_EQ(c.ok, lib.load(c.so_name_0)) << c.so_name_0;
		int nbr_calls = 0;
		const int nbr_set = count_set(lib, nbr_calls);
		EXPECT_EQ(c.ok ? nbr_calls : 0, nbr_set) << c.so_name_0;
	}
}

TEST(DbusLib, the_shared_instance_makes_messages_the_bus_library_reads)
{
	DbusLib const* const lib_ptr = DbusLib::use_instance();
	ASSERT_NE(nullptr, lib_ptr);
	EXPECT_EQ(lib_ptr, DbusLib::use_instance());
	DBusMessage* const msg_ptr = lib_ptr->message_new_method_call("org.example.Dest", "/org/example/obj",
	                                                               "org.example.Iface", "Call");
	ASSERT_NE(nullptr, msg_ptr);
	DBusMessageIter it;
	lib_ptr->message_iter_init_append(msg_ptr, &it);
	char const* const text_0 = "\xc3\xa9t\xc3\xa9";
	EXPECT_TRUE(lib_ptr->message_iter_append_basic(&it, DBUS_TYPE_STRING, &text_0));
	EXPECT_STREQ("/org/example/obj", dbus_message_get_path(msg_ptr));
	char const* got_0 = nullptr;
	DBusError err;
	dbus_error_init(&err);
	EXPECT_TRUE(dbus_message_get_args(msg_ptr, &err, DBUS_TYPE_STRING, &got_0, DBUS_TYPE_INVALID));
	// got_0 points into the message, so it is compared before the unref.
	EXPECT_STREQ(text_0, got_0);
	dbus_error_free(&err);
	lib_ptr->message_unref(msg_ptr);
}

}  // namespace
