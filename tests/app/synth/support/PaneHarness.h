#pragma once

#include "GuiRootFixture.h"
#include "OwnProcess.h"
#include "PaneHarnessTpl.h"

#include "synth/editor/GuiConstants.h"
#include "synth/panels/GuiMod.h"
#include "synth/editor/GuiPaneLayout.h"
#include "synth/editor/JXVarnixGui.h"
#include "synth/editor/JxvGuiLayout.h"
#include "TestPaths.h"

#include <filesystem>
#include <string>

namespace plx_test
{

// The first edition as the pane harness makes it.
struct PaneHarnessEdition1
{
	using Root = JXVarnixGui;
	using Dsp = JXVarnixDsp;
	using Layout = GuiPaneLayout;

	static constexpr int CENTRE_CGS = 3;
	static constexpr int CENTRE_X = GuiConstants::CG_W_ROOT_LEFT;
	static constexpr int CENTRE_Y = GuiConstants::CG_H_KBD_RIGHT;
	static constexpr int CENTRE_W = GuiConstants::CG_W_BROWSER_PANE;
	static constexpr int CENTRE_H = GuiConstants::CG_H_BROWSER_PANE;

	// The skin as the build draws it, or the tiny pictures every editor test
	// reads. Pictures once read stay for the process's life, so a process
	// that reads the real ones is one of its own (expect_in_own_process).
	static void put_skin(std::string const& bundle, bool real_skin_flag)
	{
		if (real_skin_flag)
		{
			std::filesystem::copy(PLX_SKIN1_DIR, bundle + "/Contents/Resources/apic2",
			                      std::filesystem::copy_options::recursive);
		}
		else
		{
			put_editor_skin(bundle);
		}
	}

	static void init_mod_panels(JXVarnixGui& gui) { gui.use_gui_mod().init(gui); }
	static char const* golden_dir() { return PLX_SYNTH_GOLDEN_DIR; }
};

class PaneHarness : public PaneHarnessTpl<PaneHarnessEdition1>
{
public:
	explicit PaneHarness(bool real_skin_flag = false, bool mod_first_flag = true)
	:	PaneHarnessTpl(real_skin_flag, mod_first_flag)
	{
	}
};

}  // namespace plx_test
