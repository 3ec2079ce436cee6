/*
 * Carries out the application's cursor, clipboard and event requests on two targets:
 * HeadlessDisplay, which keeps the simulated state, and the NativeDesktop, when one is active.
 * Cursor calls update the display first and then the desktop, whose visibility is worked out from
 * the display's flags. The clipboard instead lives in one place at a time, on the desktop if there
 * is one and otherwise in the display. Events enter through handle_event_proc, which passes them
 * to the single instance and lets no exception out; commands go on from there to Application.
 */
#include "brn/zwin/headless/ApplicationImpl.h"

#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/NativeDesktop.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/WindowImpl.h"

#include <exception>
#include <vector>

namespace brn::zwin
{

ApplicationImpl& ApplicationImpl::use_instance()
{
	// Built at the first call; later calls return the same object.
	static ApplicationImpl instance;
	return instance;
}

void ApplicationImpl::set_default_cursor()
{
	HeadlessDisplay::use_instance().set_cursor_name("arrow", nullptr);
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		desktop_ptr->set_cursor(StandardMouseCursor_ARROW);
	}
}

void ApplicationImpl::show_cursor()
{
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	// The display records every call it gets, so repeated requests are held back here and only
	// real changes reach its record. The desktop is updated in any case, which also brings one
	// that became active later into line.
	if (! display.is_cursor_shown())
	{
		display.show_cursor();
	}
	update_desktop_cursor_visibility();
}

void ApplicationImpl::hide_cursor()
{
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	if (display.is_cursor_shown())
	{
		display.hide_cursor();
	}
	update_desktop_cursor_visibility();
}

void ApplicationImpl::obscure_cursor()
{
	// Obscuring has its own flag beside the shown one, so unobscuring does not bring back a cursor
	// that hide_cursor has hidden.
	HeadlessDisplay::use_instance().obscure_cursor(true);
	update_desktop_cursor_visibility();
}

void ApplicationImpl::unobscure_cursor()
{
	HeadlessDisplay::use_instance().obscure_cursor(false);
	update_desktop_cursor_visibility();
}

// The desktop has no pointer that hides until it moves: an obscured cursor
// is hidden until it is unobscured.
void ApplicationImpl::update_desktop_cursor_visibility()
{
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		HeadlessDisplay const& display = HeadlessDisplay::use_instance();
		// Both conditions are needed: a cursor that is shown but obscured gives false, and so does
		// one that is unobscured but hidden.
		desktop_ptr->show_cursor(display.is_cursor_shown() && ! display.is_cursor_obscured());
	}
}

void ApplicationImpl::set_cursor(StandardMouseCursor kind)
{
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	switch (kind)
	{
	case StandardMouseCursor_ARROW:
		display.set_cursor_name("arrow", nullptr);
		break;
	case StandardMouseCursor_IBEAM:
		display.set_cursor_name("ibeam", nullptr);
		break;
	case StandardMouseCursor_POINTING_HAND:
		display.set_cursor_name("hand", nullptr);
		break;
	default:
		// Other kinds leave the current cursor as it is, on the display and on the desktop alike.
		return;
	}
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		desktop_ptr->set_cursor(kind);
	}
}

void ApplicationImpl::drop_pending_input()
{
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		desktop_ptr->drop_pending_input();
	}
}

void ApplicationImpl::set_system_pasteboard(Data const& data)
{
	// With a desktop active the display's clipboard is neither written nor cleared, so it may
	// still hold older content.
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		desktop_ptr->set_clipboard(data);
		return;
	}
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	// Clearing comes before the check for empty data, so setting empty data empties the clipboard.
	// It also makes this object the owner of what follows.
	display.clear_clipboard(this);
	if (data.empty())
	{
		return;
	}
	Data::Item const& item = data.get_items().front();
	auto const bytes_it = item.find(_mime_octet_stream);
	if (bytes_it != item.end())
	{
		// Index 0 is free because the clipboard has just been cleared. The last argument marks the
		// bytes as readable by the sender only; the text below is open to others.
		display.add_clip_flavour(0, _flavour_data, bytes_it->second, true);
	}
	auto const text_it = item.find(_mime_text_plain);
	if (text_it != item.end())
	{
		display.add_clip_flavour(0, _flavour_text_utf8, text_it->second, false);
	}
}

void ApplicationImpl::get_system_pasteboard(Data& data)
{
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		desktop_ptr->get_clipboard(data);
		return;
	}
	HeadlessDisplay const& display = HeadlessDisplay::use_instance();
	for (size_t index = 0; index < display.get_nbr_clip_items(); ++index)
	{
		// The item is added before its flavours are looked at, so a clipboard item without text
		// still yields an empty one and the items keep their order. Items already in the caller's
		// data stay.
		Data::Item& item = data.add_item();
		for (auto const& flavour : display.get_clip_item(index))
		{
			if (flavour.first == _flavour_text_utf8)
			{
				// Only text is carried over; the byte flavour written by set_system_pasteboard is
				// not returned here.
				item [_mime_text_plain] = flavour.second._data;
			}
		}
	}
}

int32_t ApplicationImpl::handle_event(NativeEvent& event)
{
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	if (event._class == NativeEvent::Class_APPLICATION && event._kind == NativeEvent::Kind_APP_ACTIVATED)
	{
		// Frames under a still pointer learn where it is.
		NativeEvent moved(NativeEvent::Class_MOUSE, NativeEvent::Kind_MOUSE_MOVED);
		moved._global_location_flag = true;
		moved._global_location = display.get_mouse_location();
		moved._button = NativeEvent::Button_PRIMARY;
		// Finds the frontmost shown window under the pointer; with none there, the made-up move is
		// dropped.
		if (WindowImpl* const window_ptr = display.find_window(moved._global_location))
		{
			window_ptr->dispatch(moved);
		}
		// The activation counts as not handled even when a window took the move, whose own result
		// is ignored.
		return NativeEvent::Result_NOT_HANDLED;
	}
	if (event._class == NativeEvent::Class_APPLICATION && event._kind == NativeEvent::Kind_APP_DEACTIVATED)
	{
		// A copy of the list is walked, so a window that comes to the front or leaves the list
		// during user_input_lost does not upset the loop.
		std::vector<WindowImpl*> const window_arr = display.get_window_list();
		for (WindowImpl* window_ptr : window_arr)
		{
			window_ptr->user_input_lost();
		}
		return NativeEvent::Result_NOT_HANDLED;
	}
	if (event._class == NativeEvent::Class_COMMAND)
	{
		return handle_command_event(event);
	}
	return NativeEvent::Result_NOT_HANDLED;
}

int32_t ApplicationImpl::handle_command_event(NativeEvent& event)
{
	if (event._kind != NativeEvent::Kind_COMMAND_PROCESS)
	{
		return NativeEvent::Result_NOT_HANDLED;
	}
	// Commands from other sources are left unhandled, as are those with an empty name below.
	if (event._command_source != NativeEvent::CommandSource_MENU
	    && event._command_source != NativeEvent::CommandSource_CONTROL)
	{
		return NativeEvent::Result_NOT_HANDLED;
	}
	if (event._command.empty())
	{
		return NativeEvent::Result_NOT_HANDLED;
	}
	Application::use_instance().process_command(event._command);
	return NativeEvent::Result_HANDLED;
}

// Static so that it can serve as a plain callback; the user pointer is not needed because the
// instance is reached through use_instance.
int32_t ApplicationImpl::handle_event_proc(NativeEvent& event, void* /*user_ptr*/)
{
	try
	{
		return use_instance().handle_event(event);
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in the application event handler: %1%", e.what());
	}
	catch (...)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in the application event handler.");
	}
	// Reached only after an exception: the event counts as handled, though its processing was cut
	// short.
	return NativeEvent::Result_HANDLED;
}

}  // namespace brn::zwin
