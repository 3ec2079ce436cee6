// The whole second-edition editor as the window shows it, compared with its
// committed pictures. PLX_UPDATE_GOLDEN=1 writes the pictures anew.
#include "support/Edition2RootFixture.h"

#include "app/synth/support/OwnProcess.h"

#include "synth/edition2/JxvGuiLayout.h"

#include "pengui/headless/PngWriter.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>

#include <string>
#include <vector>

namespace
{

using plx_test::Edition2RootFixture;

constexpr int W = edition2::JXVarnixGui::WINDOW_W;
constexpr int H = edition2::JXVarnixGui::WINDOW_H;

// The whole window as drawn now, opaque.
std::vector<pengui::AlphaRGB> grab_window(pengui::headless::WindowImpl& win)
{
	win.redraw_pending();
	std::vector<pengui::AlphaRGB> pix;
	pix.reserve(size_t(W * H));
	for (int y = 0; y < H; ++y)
	{
		for (int x = 0; x < W; ++x)
		{
			pengui::AlphaRGB p = win.get_pixel(x, y);
			p.a = 255;
			pix.push_back(p);
		}
	}
	return pix;
}

// "" when got equals the committed picture to the last bit; else what
// differs, with got written to the temporary folder. PLX_UPDATE_GOLDEN=1
// writes the picture anew.
std::string compare_with_golden(std::vector<pengui::AlphaRGB> const& got, std::string const& name)
{
	pengui::Coord2D const size(W, H);
	std::string const golden = std::string(PLX_COMPACT_GOLDEN_DIR) + "/" + name + ".png";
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
	if (int(image.width) != W || int(image.height) != H)
	{
		return "size differs";
	}
	int nbr_diff = 0;
	for (size_t i = 0; i < got.size(); ++i)
	{
		std::uint8_t const* const w = &want [i * 4];
		nbr_diff += (got [i].b != w [0] || got [i].g != w [1] || got [i].r != w [2]) ? 1 : 0;
	}
	if (nbr_diff == 0)
	{
		return "";
	}
	char const* const tmp = std::getenv("TMPDIR");
	std::string const shot = std::string((tmp != nullptr) ? tmp : "/tmp") + "/" + name + ".png";
	pengui::headless::write_png_bgrx(shot, got.data(), size);
	return std::to_string(nbr_diff) + " pixels differ, see " + shot;
}

// Open at the user level asked, with no sound running: the meters rest at
// silence. Each timer ticks once, so what they show is fixed; the scopes,
// though built, draw nothing into the window.
std::string check_editor_snapshot(bool expert_flag, char const* name_0)
{
	// The child shares the run's home, where earlier tests leave settings
	// such as the browser's folder: the picture is of a first start.
	plx_test::FreshHome const home;
	Edition2RootFixture f;
	if (f.gui->open(nullptr) != 0)
	{
		return "open failed";
	}
	f.gui->set_ui_level_expert(expert_flag);
	std::vector<int> ids;
	for (auto const& t : f.win.get_running_timers())
	{
		ids.push_back(t.first);
	}
	for (int id : ids)
	{
		f.win.fire_timer(id);
	}
	edition2::JxvGuiLayout& l = f.gui->use_gui_layout();
	l.use_bks(0).invalidate_all();
	l.use_cgs(0).invalidate_all();
	std::string const err = compare_with_golden(grab_window(f.win), name_0);
	f.gui->close();
	return err;
}

// Pictures once read stay for the process's life: each picture is taken in
// a process of its own, with nothing read before.
TEST(Edition2JXVarnixGuiSnapshot, the_editor_in_the_expert_level_matches_the_golden_picture)
{
	plx_test::expect_in_own_process([] { return check_editor_snapshot(true, "editor_expert"); });
}

TEST(Edition2JXVarnixGuiSnapshot, the_editor_in_the_basic_level_matches_the_golden_picture)
{
	plx_test::expect_in_own_process([] { return check_editor_snapshot(false, "editor_basic"); });
}

}  // namespace
