#pragma once

#include "brn/zwin/StandardMouseCursor.h"

#include <cstdint>

namespace brn::zwin
{

class Data;
class NativeEvent;

// The application's side of the headless desktop: the system cursor, the
// clipboard and the application's own events (activation, deactivation,
// commands). GUI thread.
class ApplicationImpl
{
public:
	// Flavours of the system clipboard.
	static constexpr char const* _flavour_data = "public.data";
	static constexpr char const* _flavour_text_utf8 = "public.utf8-plain-text";
	// Type names in Data items.
	static constexpr char const* _mime_octet_stream = "application/octet-stream";
	static constexpr char const* _mime_text_plain = "text/plain";

	static ApplicationImpl& use_instance();

	ApplicationImpl() = default;
	virtual ~ApplicationImpl() = default;

	ApplicationImpl(ApplicationImpl const&) = delete;
	ApplicationImpl& operator=(ApplicationImpl const&) = delete;

	bool is_system_pasteboard_external_available() const { return true; }
	void set_default_cursor();
	void show_cursor();
	void hide_cursor();
	void obscure_cursor();
	void unobscure_cursor();
	void set_cursor(StandardMouseCursor kind);

	// Only the first item is written: its bytes as data readable by this
	// process only, then its text.
	void set_system_pasteboard(Data const& data);
	// Appends one item per clipboard item, with its text when it has some.
	void get_system_pasteboard(Data& data);

	// Input the desktop holds for the windows and that no window has seen
	// yet is dropped.
	void drop_pending_input();

	int32_t handle_event(NativeEvent& event);
	int32_t handle_command_event(NativeEvent& event);
	static int32_t handle_event_proc(NativeEvent& event, void* user_ptr);

private:
	void update_desktop_cursor_visibility();
};

}  // namespace brn::zwin
