#pragma once

#include "lib/brn/zani/TreeWindow.h"
#include "lib/brn/zani/ZaniTestKit.h"

#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/RectFilled.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/PixArgbLE.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pinst_test
{

// An opaque colour as the window shows it: 0xRRGGBB.
constexpr uint32_t RED = 0xDC1E1E;
constexpr uint32_t GREEN = 0x1EA01E;
constexpr uint32_t BLUE = 0x1E1EC8;
constexpr uint32_t YELLOW = 0xF0C800;
constexpr uint32_t WHITE = 0xFFFFFF;

// w x h pixels of one opaque colour.
std::vector<brn::zwin::PixArgbLE> make_solid(uint32_t w, uint32_t h, uint32_t rgb);

// A headless window with a white background whose pixels the test reads:
// the window is drawn on the video thread at the times the test gives.
class PictureWindow
{
public:
	static constexpr int X = 300;
	static constexpr int Y = 200;
	static constexpr int W = 240;
	static constexpr int H = 60;

	PictureWindow();
	~PictureWindow();

	brn::zani::Layer& layer() { return _w->view().use_root_layer(); }
	// Draws the frame at the next time step, twice so the frame's own
	// changes are in the picture.
	void shot();
	double time() const { return _t; }
	void advance_to(double t);

	// 0xRRGGBB of a window pixel.
	uint32_t pixel(int x, int y) const;
	// The run of non-white pixels of row y that starts at x0.
	int run_x(int x0, int y) const;
	int run_y(int x, int y0) const;

private:
	plx_test::GuiLoopScope _loop;
	std::unique_ptr<plx_test::TreeWindow> _w;
	brn::zani::AutoPrimPtr<brn::zani::RectFilled> _background;
	double _t = 0;
};

}  // namespace pinst_test
