#pragma once

#include "app/synth/support/DspRootFixture.h"
#include "app/synth/support/GuiRootFixture.h"
#include "app/synth/support/OwnProcess.h"

#include "synth/JXVarnixDsp.h"
#include "synth/edition2/EngineEditionCompact.h"
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JXVarnixGuiData.h"

#include "pengui/Window.h"
#include "pengui/headless/WindowImpl.h"

#include <filesystem>
#include <memory>
#include <string>

namespace plx_test
{

// The Compact skin as the build draws it, in the bundle's picture folder.
// Every picture named in skip is left out. Resources once read stay for the
// process's life: a test that leaves one out runs in a process of its own
// (expect_in_own_process).
inline void put_compact_skin(std::string const& bundle, std::initializer_list<char const*> skip = {})
{
	namespace fs = std::filesystem;
	fs::path const dir = fs::path(bundle) / "Contents" / "Resources" / "apic2";
	fs::create_directories(dir);
	for (fs::directory_entry const& e : fs::directory_iterator(PLX_COMPACT_SKIN_DIR))
	{
		bool keep = true;
		for (char const* name : skip)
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
	DspRootFixture dsp_f { 44100, true, ENGINE_EDITION_COMPACT };
	GuiHostFake::Answers host;
	pengui::headless::WindowImpl win { pengui::Coord2D(edition2::JXVarnixGui::WINDOW_W, edition2::JXVarnixGui::WINDOW_H) };
	std::unique_ptr<edition2::JXVarnixGui> gui { new edition2::JXVarnixGui };

	// skip: pictures the bundle lacks.
	explicit Edition2RootFixture(bool init_flag = true, bool build_flag = true,
	                             std::initializer_list<char const*> skip = {})
	{
		put_compact_skin(dsp_f.bundle.path(), skip);
		host._dsp_ptr = dsp_f.dsp.get();
		gui->set_host(*new GuiHostFake(host));
		gui->set_dsp(*dsp_f.dsp);
		gui->set_msg_mgr_ptr(static_cast<pengui::Window*>(&win));
		if (init_flag)
		{
			gui->init();
			if (build_flag)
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
