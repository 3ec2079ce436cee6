#pragma once

#include "brn/zwin/x11/XDisplay.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brn::zwin
{

class Data;

// The CLIPBOARD selection: UTF-8 text for every client, and bytes readable
// by this process only (answered only to requests from our own windows).
// Reading another client's selection waits at most a second on the GUI
// thread. GUI thread only.
class XClipboard : public XEventClient
{
public:
	static constexpr double READ_TIMEOUT_S = 1.0;
	static constexpr char const* _private_type = "application/x-brn-private-data";

	explicit XClipboard(XDisplay& display);
	~XClipboard() override;
	XClipboard(XClipboard const& other) = delete;
	XClipboard& operator=(XClipboard const& other) = delete;

	// The first item's text and bytes; takes the selection.
	void set(Data const& data);
	void set_text(std::string const& text);
	// Appends one item with the text of the selection when there is some;
	// false when none could be read in time.
	bool get(Data& data);
	bool get_text(std::string& text);
	bool is_owner() const;

	void handle_x_event(XEvent& event) override;

private:
	void answer(XSelectionRequestEvent const& request);
	bool store(XSelectionRequestEvent const& request, Atom target, Atom property);

	XDisplay& _display;
	::Window _x_window = 0;
	Atom _clipboard = 0;
	Atom _utf8 = 0;
	Atom _targets = 0;
	Atom _private = 0;
	Atom _property = 0;
	std::string _text;
	std::vector<uint8_t> _private_bytes;
	bool _owner_flag = false;
};

}  // namespace brn::zwin
