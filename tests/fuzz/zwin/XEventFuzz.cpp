#include "fuzz/Targets.h"

#include "brn/zwin/headless/NativeEvent.h"
// Xlib's plain macro names come after our headers.
#include "brn/zwin/x11/XEventTranslator.h"

#include <cstring>

using brn::zwin::NativeEvent;
using brn::zwin::XEventTranslator;

namespace plx_fuzz
{

namespace
{

// One pointer event of the X server per 16 bytes: type, button, state,
// time, x, y. Key events are left out: they are read through the server's
// keyboard map.
constexpr size_t RECORD_LEN = 16;

void run(uint8_t const* data_ptr, size_t len)
{
	XEventTranslator translator;
	const int type_arr[] = { ButtonPress, ButtonRelease, MotionNotify, Expose };
	for (size_t pos = 0; pos + RECORD_LEN <= len; pos += RECORD_LEN)
	{
		uint8_t const* rec_ptr = data_ptr + pos;
		XEvent event {};
		event.type = type_arr[rec_ptr[0] % 4];
		event.xbutton.button = rec_ptr[1];
		uint16_t state = 0;
		std::memcpy(&state, rec_ptr + 2, 2);
		event.xbutton.state = state;
		uint32_t time = 0;
		std::memcpy(&time, rec_ptr + 4, 4);
		event.xbutton.time = time;
		int32_t xy[2] = {};
		std::memcpy(xy, rec_ptr + 8, 8);
		event.xbutton.x = xy[0];
		event.xbutton.y = xy[1];
		std::vector<NativeEvent> out;
		translator.translate(event, out);
		require(out.size() <= 1, "x event: at most one record per pointer event");
		for (NativeEvent const& native : out)
		{
			require(native._class == NativeEvent::Class_MOUSE, "x event: pointer events are mouse records");
			if (native._kind == NativeEvent::Kind_MOUSE_DOWN)
			{
				require(native._click_count >= 1, "x event: a press counts at least one click");
			}
			if (native._kind == NativeEvent::Kind_MOUSE_WHEEL_MOVED)
			{
				require(native._wheel_delta == 1 || native._wheel_delta == -1, "x event: one wheel step");
			}
		}
	}
}

// A click, a double click, a drag and wheel steps.
std::vector<Bytes> make_seeds()
{
	struct Rec
	{
		uint8_t type;
		uint8_t button;
		uint16_t state;
		uint32_t time;
		int32_t x;
		int32_t y;
	};
	const Rec rec_arr[] = {
		{ 0, 1, 0, 1000, 10, 10 }, { 1, 1, 0, 1050, 10, 10 },   { 0, 1, 0, 1200, 11, 10 },
		{ 1, 1, 0, 1250, 11, 10 }, { 2, 0, Button1Mask, 1300, 20, 20 }, { 0, 4, 0, 1400, 5, 5 },
		{ 0, 7, 0, 1500, 5, 5 },   { 1, 3, 0, 1600, 5, 5 },
	};
	Bytes seed;
	for (Rec const& rec : rec_arr)
	{
		uint8_t buf[RECORD_LEN] = {};
		buf[0] = rec.type;
		buf[1] = rec.button;
		std::memcpy(buf + 2, &rec.state, 2);
		std::memcpy(buf + 4, &rec.time, 4);
		std::memcpy(buf + 8, &rec.x, 4);
		std::memcpy(buf + 12, &rec.y, 4);
		seed.insert(seed.end(), buf, buf + RECORD_LEN);
	}
	return { seed };
}

}  // namespace

Target const x_pointer_event { "x_pointer_event", &run, &make_seeds };

}  // namespace plx_fuzz
