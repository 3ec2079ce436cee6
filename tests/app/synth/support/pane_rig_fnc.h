#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/Coord2D.h"
#include "pengui/EventTranslator.h"
#include "pengui/headless/PngWriter.h"
#include "pengui/headless/WindowImpl.h"

#include "OwnProcess.h"

#include "mppi/vst2linux/AEffect.h"
#include "mppi/vst2linux/HostOpcode.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// What the pane harnesses of both editions share: a host that records what
// it is told to automate, a DSP root that shows its parameters, pictures of
// the window and pointer drags.
namespace plx_test
{

struct Automation
{
	std::int32_t _index;
	float _val;
};

inline std::vector<Automation>& host_automation()
{
	static std::vector<Automation> list;
	return list;
}

inline intptr_t automation_host_cb(mppi::vst2::AEffect*, std::int32_t opcode, std::int32_t index, intptr_t, void*,
                                   float opt)
{
	if (opcode == mppi::vst2::HostOpcode_AUTOMATE)
	{
		host_automation().push_back(Automation { index, opt });
		return 1;
	}
	return (opcode == mppi::vst2::HostOpcode_VERSION) ? 2400 : 0;
}

// Shows its parameters to the host, which the plug-in itself does not: so
// the adapter passes the editor's changes on as automation.
template <class D>
class ShownParamDsp : public D
{
public:
	double get_property(const char* name_0) const override
	{
		return (name_0 != nullptr && std::string(name_0) == "hide_parameters") ? 0.0 : D::get_property(name_0);
	}
};

// A rectangle of the window as drawn now, opaque.
inline std::vector<pengui::AlphaRGB> grab_window_rect(pengui::headless::WindowImpl& win, int x0, int y0, int w, int h)
{
	win.redraw_pending();
	std::vector<pengui::AlphaRGB> pix;
	pix.reserve(size_t(w * h));
	for (int y = 0; y < h; ++y)
	{
		for (int x = 0; x < w; ++x)
		{
			pengui::AlphaRGB p = win.get_pixel(x0 + x, y0 + y);
			p.a = 255;
			pix.push_back(p);
		}
	}
	return pix;
}

// "" when got equals the committed picture golden to the last bit; else
// what differs, with got written beside the temporary files.
// PLX_UPDATE_GOLDEN=1 writes the picture anew.
inline std::string compare_with_golden_png(std::vector<pengui::AlphaRGB> const& got, pengui::Coord2D const& size,
                                           std::string const& golden, std::string const& name)
{
	char const* const update = std::getenv("PLX_UPDATE_GOLDEN");
	if (update != nullptr && std::string(update) == "1")
	{
		return (pengui::headless::write_png_bgrx(golden, got.data(), size) == 0) ? "" : "cannot write " + golden;
	}
	png_image image {};
	image.version = PNG_IMAGE_VERSION;
	if (png_image_begin_read_from_file(&image, golden.c_str()) == 0)
	{
		return "cannot read " + golden;
	}
	image.format = PNG_FORMAT_BGRA;
	std::vector<std::uint8_t> want(PNG_IMAGE_SIZE(image));
	if (png_image_finish_read(&image, nullptr, want.data(), 0, nullptr) == 0)
	{
		return "cannot decode " + golden;
	}
	if (int(image.width) != size.x || int(image.height) != size.y)
	{
		return "size differs";
	}
	int nbr_diff = 0;
	for (size_t i = 0; i < got.size(); ++i)
	{
		pengui::AlphaRGB const& g = got [i];
		std::uint8_t const* w = &want [i * 4];
		nbr_diff += (g.b != w [0] || g.g != w [1] || g.r != w [2]) ? 1 : 0;
	}
	if (nbr_diff != 0)
	{
		std::string const shot = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name + ".png";
		pengui::headless::write_png_bgrx(shot, got.data(), size);
		return std::to_string(nbr_diff) + " pixels differ, see " + shot;
	}
	return "";
}

// Press at pos, move dy pixels in steps of one, release; the window takes
// it at the host's next idle call.
inline void post_drag(pengui::headless::WindowImpl& win, pengui::Coord2D const& pos, int dy, int button)
{
	using Ev = pengui::EventTranslator;
	Ev::PointerEvent ev;
	ev._type = Ev::Type_PRESS;
	ev._button = button;
	ev._pos = pos;
	win.post_event(ev);
	int const step = (dy < 0) ? -1 : 1;
	for (int k = 1; k <= dy * step; ++k)
	{
		ev._type = Ev::Type_MOTION;
		ev._button = 0;
		ev._pos = pos + pengui::Coord2D(0, k * step);
		win.post_event(ev);
	}
	ev._type = Ev::Type_RELEASE;
	ev._button = button;
	win.post_event(ev);
}

}  // namespace plx_test
