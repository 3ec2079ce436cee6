/*
 * Offers and reads the CLIPBOARD selection through a 1 by 1 window that stands for this client
 * towards the server. While we own the selection, the data stays in this object: each
 * SelectionRequest goes to answer, which has store write the requestor's property and then sends
 * the notification. Reading from another client runs the other way, with a conversion request and
 * a bounded wait for its SelectionNotify. Our own selection is read straight from the stored text,
 * without a round of events.
 */
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/headless/ApplicationImpl.h"
// Xlib defines None and other plain names: it comes after our headers.
#include "brn/zwin/x11/XClipboard.h"

#include <X11/Xatom.h>

#include <chrono>

namespace brn::zwin
{

// The display must already be open, since the window and the atoms are made through its
// connection.
XClipboard::XClipboard(XDisplay& display)
:	_display(display)
{
	::Display* const dpy = _display.use_display();
	_x_window = XCreateSimpleWindow(dpy, _display.get_root(), 0, 0, 1, 1, 0, 0, 0);
	_clipboard = _display.intern("CLIPBOARD");
	_utf8 = _display.intern("UTF8_STRING");
	_targets = _display.intern("TARGETS");
	_private = _display.intern(_private_type);
	_property = _display.intern("BRN_SELECTION");
	_display.add_client(_x_window, *this);
}

XClipboard::~XClipboard()
{
	// On a closed or lost connection there is nothing to undo: XDisplay has dropped its clients by
	// then.
	if (_display.is_open() && !_display.is_lost())
	{
		_display.remove_client(_x_window);
		XDestroyWindow(_display.use_display(), _x_window);
	}
}

void XClipboard::set(Data const& data)
{
	// Cleared first, so data without text or bytes leaves nothing of the previous contents,
	// although the selection is still taken.
	_text.clear();
	_private_bytes.clear();
	if (!data.empty())
	{
		Data::Item const& item = data.get_items().front();
		const auto text_it = item.find(ApplicationImpl::_mime_text_plain);
		if (text_it != item.end())
		{
			_text.assign(text_it->second.begin(), text_it->second.end());
		}
		const auto bytes_it = item.find(ApplicationImpl::_mime_octet_stream);
		if (bytes_it != item.end())
		{
			_private_bytes = bytes_it->second;
		}
	}
	XSetSelectionOwner(_display.use_display(), _clipboard, _x_window, CurrentTime);
	// XSetSelectionOwner does not report whether it succeeded, so the owner is read back.
	_owner_flag = XGetSelectionOwner(_display.use_display(), _clipboard) == _x_window;
	XFlush(_display.use_display());
}

void XClipboard::set_text(std::string const& text)
{
	// Going through set also clears the private bytes, which would no longer belong to the new
	// text.
	Data data;
	Data::Item& item = data.add_item();
	item[ApplicationImpl::_mime_text_plain] = Data::Bytes(text.begin(), text.end());
	set(data);
}

bool XClipboard::is_owner() const
{
	// The flag saves a round trip when it is off. When it is on, the server is asked as well,
	// because a SelectionClear may still wait in the queue.
	return _owner_flag && XGetSelectionOwner(_display.use_display(), _clipboard) == _x_window;
}

bool XClipboard::get(Data& data)
{
	std::string text;
	if (!get_text(text))
	{
		return false;
	}
	Data::Item& item = data.add_item();
	item[ApplicationImpl::_mime_text_plain] = Data::Bytes(text.begin(), text.end());
	// Another owner's text must not be paired with our bytes, so they are added only while the
	// selection is ours.
	if (is_owner() && !_private_bytes.empty())
	{
		item[ApplicationImpl::_mime_octet_stream] = _private_bytes;
	}
	return true;
}

bool XClipboard::get_text(std::string& text)
{
	if (is_owner())
	{
		text = _text;
		return true;
	}
	::Display* const dpy = _display.use_display();
	if (XGetSelectionOwner(dpy, _clipboard) == None)
	{
		return false;
	}
	// Removes what a late answer to an earlier request may have left in the property.
	XDeleteProperty(dpy, _x_window, _property);
	XConvertSelection(dpy, _clipboard, _utf8, _property, _x_window, CurrentTime);
	XFlush(dpy);
	// A foreign owner that never answers must not hang the GUI thread.
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(READ_TIMEOUT_S);
	XEvent event;
	// Takes only the notification out of the queue; other events stay there for the GUI loop.
	while (!XCheckTypedWindowEvent(dpy, _x_window, SelectionNotify, &event))
	{
		const double left_s = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
		if (left_s <= 0 || _display.is_lost())
		{
			BRN_ZLOG(zlog::Debugger::Level_WARNING, "The clipboard owner did not answer in time.");
			return false;
		}
		_display.wait_readable(left_s);
	}
	// The owner refused the conversion.
	if (event.xselection.property == None)
	{
		return false;
	}
	Atom type = None;
	int format = 0;
	unsigned long nbr_items = 0;
	unsigned long left = 0;
	unsigned char* prop_ptr = nullptr;
	// The length counts 32-bit units, so up to 64 MiB are read. True deletes the property once it
	// has been read to its end.
	const int status = XGetWindowProperty(
		dpy, _x_window, _property, 0, 16 * 1024 * 1024, True, AnyPropertyType, &type, &format, &nbr_items, &left,
		&prop_ptr);
	bool ok_flag = false;
	if (status == Success && prop_ptr != nullptr && format == 8 && (type == _utf8 || type == XA_STRING))
	{
		text.assign(reinterpret_cast<char const*>(prop_ptr), nbr_items);
		ok_flag = true;
	}
	// Xlib allocated the buffer, so it is freed even when its type or format was refused.
	if (prop_ptr != nullptr)
	{
		XFree(prop_ptr);
	}
	return ok_flag;
}

void XClipboard::handle_x_event(XEvent& event)
{
	// The stored text remains, but answer refuses requests once the flag is off.
	if (event.type == SelectionClear && event.xselectionclear.selection == _clipboard)
	{
		_owner_flag = false;
	}
	else if (event.type == SelectionRequest)
	{
		answer(event.xselectionrequest);
	}
}

void XClipboard::answer(XSelectionRequestEvent const& request)
{
	// Old clients name no property: the target's name is used then.
	const Atom property = (request.property == None) ? request.target : request.property;
	const bool ok_flag = _owner_flag && request.selection == _clipboard && store(request, request.target, property);
	XEvent reply {};
	reply.xselection.type = SelectionNotify;
	reply.xselection.display = request.display;
	reply.xselection.requestor = request.requestor;
	reply.xselection.selection = request.selection;
	reply.xselection.target = request.target;
	// A refusal is also sent, with None as the property; otherwise the requestor would wait for an
	// answer that never comes.
	reply.xselection.property = ok_flag ? property : None;
	reply.xselection.time = request.time;
	XSendEvent(_display.use_display(), request.requestor, False, NoEventMask, &reply);
	XFlush(_display.use_display());
}

bool XClipboard::store(XSelectionRequestEvent const& request, Atom target, Atom property)
{
	::Display* const dpy = _display.use_display();
	// The private bytes are for this process's windows only.
	const bool own_flag = _display.is_own_window(request.requestor);
	if (target == _targets)
	{
		// The private type is listed under the same conditions as it is served below, so a client
		// is not offered what it would be refused. Xlib takes format 32 data as an array of longs,
		// which is what Atom values are.
		std::vector<Atom> target_arr { _targets, _utf8, XA_STRING };
		if (own_flag && !_private_bytes.empty())
		{
			target_arr.push_back(_private);
		}
		XChangeProperty(
			dpy, request.requestor, property, XA_ATOM, 32, PropModeReplace,
			reinterpret_cast<unsigned char const*>(target_arr.data()), int(target_arr.size()));
		return true;
	}
	if (target == _utf8 || target == XA_STRING)
	{
		XChangeProperty(
			dpy, request.requestor, property, target, 8, PropModeReplace,
			reinterpret_cast<unsigned char const*>(_text.data()), int(_text.size()));
		return true;
	}
	if (target == _private && own_flag && !_private_bytes.empty())
	{
		XChangeProperty(
			dpy, request.requestor, property, _private, 8, PropModeReplace, _private_bytes.data(),
			int(_private_bytes.size()));
		return true;
	}
	return false;
}

}  // namespace brn::zwin
