#pragma once

#include "pengui/Picture.h"
#include "pengui/ScrScrollCtrlInterface.h"

namespace pengui
{

// Disp: the display type, built from the constructor's size and margins.
// Its hit box stays empty until the owner sets it. Instantiated in
// ScrScrollCtrlTpl.cpp.
template <class Disp>
class ScrScrollCtrlTpl : public ScrScrollCtrlInterface
{
public:
	ScrScrollCtrlTpl(Coord2D const& size, Rect const& margin) : _display(size, margin) {}
	~ScrScrollCtrlTpl() override = default;

protected:
	int redraw(Redraw& msg) override;
	void do_set_graduation_pic(Picture const& pic) override;
	void do_remove_graduation_pic() override { _graduation_flag = false; }
	void do_set_screen_pic(Picture const& pic) override;
	void do_remove_screen_pic() override { _screen_flag = false; }
	ScrScrollDispInterface& do_use_display() override { return _display; }

private:
	Disp _display;
	Picture _graduation_pic;
	bool _graduation_flag = false;
	Picture _screen_pic;
	bool _screen_flag = false;
};

}  // namespace pengui
