/*
 * Opens a headless window on a freshly reset display, covers it with a white rectangle and reads
 * back what was drawn. Changes to the layer show once shot() or advance_to() has drawn them, so
 * one of these comes before pixel() and the run measurements built on it.
 */
#include "PictureWindow.h"

#include "brn/zwin/Color.h"
#include "brn/zwin/headless/HeadlessDisplay.h"

namespace pinst_test
{

std::vector<brn::zwin::PixArgbLE> make_solid(uint32_t w, uint32_t h, uint32_t rgb)
{
	brn::zwin::PixArgbLE p;
	p._r = uint8_t(rgb >> 16);
	p._g = uint8_t(rgb >> 8);
	p._b = uint8_t(rgb);
	p._a = 255;
	return std::vector<brn::zwin::PixArgbLE>(size_t(w) * h, p);
}

PictureWindow::PictureWindow()
{
	using brn::zgeo::Point;
	using brn::zgeo::Size;
	brn::zwin::HeadlessDisplay::use_instance().reset();
	_t = plx_test::ZaniVideo::fresh_time();
	plx_test::ZaniVideo::frame(_t);
	_w = std::make_unique<plx_test::TreeWindow>("pictures", Point(X, Y), Size(W, H));
	_background.reset(new brn::zani::RectFilled);
	_background->size = Size(W, H);
	_background->color = brn::zwin::Color(1.f, 1.f, 1.f, 1.f);
	layer().push_back(*_background);
	_w->view().run();
}

PictureWindow::~PictureWindow()
{
	// The rectangle sits in the window's layer, so it is let go before the window.
	_background.reset();
	_w.reset();
	plx_test::ZaniVideo::frame(_t += 1);
}

void PictureWindow::shot()
{
	advance_to(_t + 0.25);
}

void PictureWindow::advance_to(double t)
{
	_t = t;
	plx_test::ZaniVideo::frame(_t);
	plx_test::ZaniVideo::frame(_t);
}

uint32_t PictureWindow::pixel(int x, int y) const
{
	return brn::zwin::HeadlessDisplay::use_instance().get_pixel(X + x, Y + y) & 0xFFFFFF;
}

int PictureWindow::run_x(int x0, int y) const
{
	int x = x0;
	// The edge of the window ends the run too; a white start gives 0.
	while (x < W && pixel(x, y) != WHITE)
	{
		++ x;
	}
	return x - x0;
}

int PictureWindow::run_y(int x, int y0) const
{
	int y = y0;
	while (y < H && pixel(x, y) != WHITE)
	{
		++ y;
	}
	return y - y0;
}

}  // namespace pinst_test
