#pragma once

#include "PinstTestSupport.h"

#include "lib/brn/zani/TreeWindow.h"
#include "lib/brn/zani/ZaniTestKit.h"
#include "lib/brn/zwin/png_write.h"

#include "brn/pinst/Engine.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zwin/FrameBin.h"
#include "brn/zwin/Key.h"
#include "brn/zwin/View.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pinst_test
{

// An opaque picture of one colour, written into the resources as name.
inline void write_png(Resources const& res, std::string const& name, unsigned width, unsigned height, uint32_t rgba = 0x4080C0FFu)
{
	std::vector<unsigned char> rows(size_t(width) * height * 4);
	for (size_t i = 0; i < rows.size(); i += 4)
	{
		rows [i] = uint8_t(rgba >> 24);
		rows [i + 1] = uint8_t(rgba >> 16);
		rows [i + 2] = uint8_t(rgba >> 8);
		rows [i + 3] = uint8_t(rgba);
	}
	plx_png_desc desc {};
	desc.width = width;
	desc.height = height;
	desc.bit_depth = 8;
	desc.color_type = 6;  // RGBA
	desc.rows_ptr = rows.data();
	desc.row_bytes = width * 4;
	ASSERT_EQ(0, plx_png_write((res.path() + "/" + name).c_str(), &desc));
}

// A headless window of 400 x 300 with its views on the test video thread,
// the GUI loop current and an engine over resources of the test's own.
// Input goes through the window view's input calls, in view coordinates.
class FrameStage
{
public:
	FrameStage()
	:	_engine(make_setup(_res))
	,	_window("widgets", brn::zgeo::Point(0, 0), brn::zgeo::Size(400, 300))
	{
		frame();
	}

	~FrameStage()
	{
		pump();
		frame();
	}

	static brn::pinst::Engine::Setup make_setup(Resources const& res)
	{
		brn::pinst::Engine::Setup setup;
		setup._loader_ptr = &res.loader();
		return setup;
	}

	brn::zwin::View& view() { return _window.window_view(); }
	brn::zwin::Frame& root() { return view().use_root_frame(); }

	// Runs postponed requests (focus hand-overs) and empties the frame bin.
	void pump()
	{
		brn::task::RunLoopGui::use_instance().req_process();
		brn::zwin::FrameBin::use_instance().recycle();
	}
	// Ships the pending primitive changes and draws a refresh.
	void frame() { plx_test::ZaniVideo::frame(_t += 0.25); }

	void move(float x, float y)
	{
		view().mouse_moved(brn::zgeo::Point(x, y), brn::zgeo::Point(x - _x, y - _y));
		_x = x;
		_y = y;
	}
	void press(float x, float y, int clicks = 1)
	{
		move(x, y);
		view().mouse_button_pressed(1, clicks);
	}
	void release() { view().mouse_button_released(1); }
	void click(float x, float y, int clicks = 1)
	{
		press(x, y, clicks);
		release();
	}
	void wheel(float dx, float dy)
	{
		view().mouse_wheel_moved(brn::zgeo::Point(dx, dy));
	}
	bool key(int32_t code, bool shift_flag = false, bool command_flag = false)
	{
		brn::zwin::Key k;
		k.set_key_code(code);
		k.set_shift_modifier(shift_flag);
		k.set_command_modifier(command_flag);
		const bool blocked_flag = view().key_pressed(k);
		view().key_released(k);
		pump();
		return blocked_flag;
	}
	bool type(std::string const& text) { return view().characters_typed(text); }

	plx_test::GuiLoopScope _loop;
	Resources _res;
	brn::pinst::Engine _engine;
	plx_test::TreeWindow _window;
	double _t = plx_test::ZaniVideo::fresh_time();
	float _x = 0;
	float _y = 0;
};

}  // namespace pinst_test
