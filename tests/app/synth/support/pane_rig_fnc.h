#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/Coord2D.h"
#include "pengui/EventTranslator.h"
#include "pengui/headless/PngWriter.h"
#include "pengui/headless/WindowImpl.h"

#include "OwnProcess.h"

#include "lib/pengui/ApicBytes.h"

#include "mppi/GraphRscMixinPicRef.h"
#include "mppi/vst2linux/AEffect.h"
#include "mppi/vst2linux/HostOpcode.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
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

// Puts a tiny picture for each row of a picture table, and its fonts, into
// a bundle's skin folder: what editor tests read unless they read the skin
// as the build draws it.
inline void put_tiny_skin(std::string const& bundle, mppi::GraphRscMixinPicRef const* pic_arr, int nbr_pic,
                          char const* const* font_arr, int nbr_font)
{
	std::string const dir = bundle + "/Contents/Resources/apic2/";
	::mkdir(dir.c_str(), 0755);
	auto write = [&dir] (char const* name, std::vector<std::uint8_t> const& b)
	{
		std::ofstream out(dir + name + ".apic", std::ios::binary);
		out.write(reinterpret_cast<char const*>(b.data()), std::streamsize(b.size()));
	};
	pengui_test::ApicHeader pic;
	pic.width = 4;
	pic.height = 2;
	for (int k = 0; k < nbr_pic; ++k)
	{
		write(pic_arr [k].name, pic.bytes(36 + 4 * 2 * 4));
	}
	pengui_test::ApicHeader font;
	font.type = 2;
	font.depth = 0;
	font.width = 3;
	font.height = 2;
	std::vector<std::uint8_t> fb = font.bytes(42);
	fb [41] = 255;
	for (int k = 0; k < nbr_font; ++k)
	{
		write(font_arr [k], fb);
	}
}

}  // namespace plx_test
