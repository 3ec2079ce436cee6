#pragma once

#include "app/synth/support/DspRootFixture.h"
#include "app/synth/support/GuiRootFixture.h"
#include "app/synth/support/OwnProcess.h"

#include "synth/engine/JXVarnixDsp.h"
#include "synth/edition2/plugin/EngineEditionCompact.h"
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JXVarnixGuiData.h"

#include "pengui/Window.h"
#include "pengui/headless/WindowImpl.h"
#include "TestPaths.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plx_test
{

// The Compact skin as the build draws it, in the bundle's picture folder.
// Every picture named in skip is left out. Resources once read stay for the
// process's life: a test that leaves one out runs in a process of its own
// (expect_in_own_process).
inline void put_compact_skin(std::string const& bundle, std::vector<std::string> const& skip = {})
{
	namespace fs = std::filesystem;
	fs::path const dir = fs::path(bundle) / "Contents" / "Resources" / "apic2";
	fs::create_directories(dir);
	for (fs::directory_entry const& e : fs::directory_iterator(PLX_COMPACT_SKIN_DIR))
	{
		bool keep = true;
		for (std::string const& name : skip)
		{
			keep = keep && e.path().stem() != name;
		}
		if (keep)
		{
			fs::create_symlink(e.path(), dir / e.path().filename());
		}
	}
}

// The second edition's editor linked as its entry point and the host adapter
// link it: the Compact DSP root, the Compact skin and a headless window of
// the editor's size; init and build as asked.
struct Edition2RootFixture
{
	struct Setup
	{
		bool _init_flag = true;
		bool _build_flag = true;
		// Pictures the bundle lacks.
		std::vector<std::string> _skip;
		// A DSP root of the test's own type, else the Compact one.
		DspRootFixture::DspFactory _dsp_factory = nullptr;
		// An editor of the test's own type, owned by the fixture; else the
		// edition's.
		edition2::JXVarnixGui* _gui_ptr = nullptr;
	};

	static JXVarnixDsp* make_compact_dsp(EngineEdition const&) { return new JXVarnixDspCompact; }

	DspRootFixture dsp_f;
	GuiHostFake::Answers host;
	pengui::headless::WindowImpl win { pengui::Coord2D(edition2::JXVarnixGui::WINDOW_W, edition2::JXVarnixGui::WINDOW_H) };
	std::unique_ptr<edition2::JXVarnixGui> gui;

	explicit Edition2RootFixture(bool init_flag = true, bool build_flag = true)
	:	Edition2RootFixture(Setup { init_flag, build_flag, {}, nullptr, nullptr })
	{
	}

	explicit Edition2RootFixture(Setup const& setup)
	:	dsp_f(44100, true, ENGINE_EDITION_COMPACT,
		      (setup._dsp_factory != nullptr) ? setup._dsp_factory : &make_compact_dsp)
	,	gui((setup._gui_ptr != nullptr) ? setup._gui_ptr : new edition2::JXVarnixGui)
	{
		put_compact_skin(dsp_f.bundle.path(), setup._skip);
		host._dsp_ptr = dsp_f.dsp.get();
		gui->set_host(*new GuiHostFake(host));
		gui->set_dsp(*dsp_f.dsp);
		gui->set_msg_mgr_ptr(static_cast<pengui::Window*>(&win));
		if (setup._init_flag)
		{
			gui->init();
			if (setup._build_flag)
			{
				gui->set_default_state();
			}
		}
	}

	~Edition2RootFixture()
	{
		if (gui->is_open())
		{
			gui->close();
		}
		// As the host adapter ends the plug-in: the editor's restore, then
		// its deletion.
		if (gui->is_built())
		{
			gui->restore();
		}
		gui.reset();
	}

	JXVarnixDsp& dsp() const { return *dsp_f.dsp; }
	edition2::JXVarnixGuiData& data() const { return gui->use_data(); }
};

}  // namespace plx_test
