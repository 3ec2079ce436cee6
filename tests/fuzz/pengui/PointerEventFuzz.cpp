#include "fuzz/Targets.h"

#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/MouseCapture.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseRelease.h"
#include "pengui/headless/WindowImpl.h"

#include <cstring>

namespace plx_fuzz
{

namespace
{

// Captures on every press (the kind of capture chosen by the press's
// button) and releases on every release, as the toolkit's controls do.
class Grabber : public pengui::ControlInterface
{
public:
	Grabber() { set_box(pengui::Rect(0, 0, 1000, 1000)); }

protected:
	int mouse_click(pengui::MouseClick& msg) override
	{
		if (msg.get_state() != pengui::MouseMessage::MouseState_RELEASED && !_held_flag)
		{
			_held_flag = true;
			pengui::MouseCapture capture(*this, pengui::MouseCapture::TrackingType(msg.get_alt_keys() % 3));
			send_message(capture);
		}
		else if (msg.get_state() == pengui::MouseMessage::MouseState_RELEASED && _held_flag)
		{
			_held_flag = false;
			pengui::MouseRelease release(*this);
			send_message(release);
		}
		return 1;
	}

private:
	bool _held_flag = false;
};

// Pointer events as a display reports them, 10 bytes each: type, button,
// x and y (32 bits each), state. Whatever they are, the window takes them
// without fault, and once the last capture is released the pointer shows.
void run(uint8_t const* data_ptr, size_t len)
{
	pengui::CtrlGroupItem root;
	Grabber grabber;
	root.push_back(grabber);
	{
		pengui::headless::WindowImpl win(pengui::Coord2D(64, 48));
		win.set_ctrl_group_root(root);
		root.refresh_coord(pengui::Coord2D(0, 0));
		win.open(nullptr);
		for (size_t pos = 0; pos + 10 <= len; pos += 10)
		{
			pengui::EventTranslator::PointerEvent ev;
			ev._type = pengui::EventTranslator::Type(data_ptr[pos] % 3);
			ev._button = data_ptr[pos + 1];
			std::int32_t x = 0;
			std::int32_t y = 0;
			std::memcpy(&x, data_ptr + pos + 2, 4);
			std::memcpy(&y, data_ptr + pos + 6, 4);
			ev._pos = pengui::Coord2D(x, y);
			ev._state = data_ptr[pos + 1] >> 4;
			win.post_event(ev);
			win.idle();
		}
		// Every button the toolkit knows released.
		for (int button : { 1, 3 })
		{
			pengui::EventTranslator::PointerEvent up;
			up._type = pengui::EventTranslator::Type_RELEASE;
			up._button = button;
			win.post_event(up);
		}
		win.idle();
		require(win.get_mouse_capturer() == nullptr, "pointer events: a capture outlived its release");
		require(win.is_pointer_visible(), "pointer events: the pointer stayed hidden");
		win.close();
	}
	root.erase(grabber);
}

Bytes event(int type, int button, std::int32_t x, std::int32_t y)
{
	Bytes b { uint8_t(type), uint8_t(button) };
	uint8_t buf[8];
	std::memcpy(buf, &x, 4);
	std::memcpy(buf + 4, &y, 4);
	b.insert(b.end(), buf, buf + 8);
	return b;
}

std::vector<Bytes> make_seeds()
{
	Bytes drag;
	for (Bytes const& e : { event(2, 0, 10, 10), event(0, 1 | 0x80, 10, 10), event(2, 0, 15, 8), event(2, 0, 10, 10),
	                        event(1, 1, 10, 10), event(0, 3 | 0x40, 5, 5), event(1, 3, 5, 5), event(0, 4, 1, 1) })
	{
		drag.insert(drag.end(), e.begin(), e.end());
	}
	Bytes clicks;
	for (int i = 0; i < 3; ++i)
	{
		for (Bytes const& e : { event(0, 1 | 0x40, 20, 20), event(1, 1, 20, 20) })
		{
			clicks.insert(clicks.end(), e.begin(), e.end());
		}
	}
	return { drag, clicks };
}

}  // namespace

Target const pointer_event { "pointer_event", &run, &make_seeds };

}  // namespace plx_fuzz
