#pragma once

#include <dbus/dbus.h>

namespace sys
{

// The session bus library, loaded when a chooser first asks for the desktop
// portal instead of with the plug-in: most instances never open a chooser,
// and the library brings a string of others into every host process.
// Host's main thread.
class DbusLib
{
public:
	// The loaded library, or null when it cannot be had (the portal is then
	// unavailable and the callers choose another way).
	static DbusLib const* use_instance();
	// The loaded library, where use_instance() has answered it: a message or
	// a connection exists only through it.
	static DbusLib const& use_loaded() { return *use_instance(); }

	// Every call of the list from the named library, or none: false and all
	// null when the library or one of its calls is missing.
	bool load(char const* so_name_0);

#define SYS_DBUSLIB_FNC(name) decltype(&::dbus_##name) name = nullptr;
#define SYS_DBUSLIB_FNC_LIST(X) \
	X(error_init) X(error_free) \
	X(connection_open_private) X(connection_set_exit_on_disconnect) X(connection_close) X(connection_unref) \
	X(connection_send_with_reply_and_block) X(connection_send) X(connection_flush) \
	X(connection_read_write) X(connection_pop_message) \
	X(bus_register) X(bus_get_unique_name) X(bus_add_match) \
	X(message_new_method_call) X(message_unref) X(message_get_args) X(message_get_path) X(message_is_signal) \
	X(message_demarshal) X(message_demarshal_bytes_needed) \
	X(message_iter_init) X(message_iter_init_append) X(message_iter_next) X(message_iter_recurse) \
	X(message_iter_get_arg_type) X(message_iter_get_element_type) X(message_iter_get_basic) \
	X(message_iter_append_basic) X(message_iter_append_fixed_array) \
	X(message_iter_open_container) X(message_iter_close_container) \
	X(validate_utf8)
	SYS_DBUSLIB_FNC_LIST(SYS_DBUSLIB_FNC)
#undef SYS_DBUSLIB_FNC
};

}  // namespace sys
