#pragma once

#include "Edition2RootFixture.h"

#include "app/synth/support/PaneHarnessTpl.h"

#include "synth/edition2/plugin/EngineEditionCompact.h"
#include "synth/edition2/GuiMidi.h"
#include "synth/edition2/GuiMod.h"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JxvGuiLayout.h"
#include "TestPaths.h"

#include <functional>
#include <string>

namespace plx_test
{
namespace edition2
{

// The second edition as the pane harness makes it: its centre is the
// window's centre split, under the 61-pixel top band, left of the
// 135-pixel right column, as high as the centre background.
struct PaneHarnessEdition2
{
	using Root = ::edition2::JXVarnixGui;
	using Dsp = JXVarnixDspCompact;
	using Layout = ::edition2::GuiPaneLayout;

	static constexpr int CENTRE_CGS = 5;
	static constexpr int CENTRE_X = 0;
	static constexpr int CENTRE_Y = 61;
	static constexpr int CENTRE_W = 467;
	static constexpr int CENTRE_H = 250;

	// The Compact skin as the build draws it, as every test of this edition
	// reads it.
	static void put_skin(std::string const& bundle, bool /*real_skin_flag*/) { put_compact_skin(bundle); }

	// The modulation area and the MIDI mapping pane.
	static void init_mod_panels(Root& gui)
	{
		gui.use_gui_mod().init(gui);
		gui.use_gui_midi().init(gui);
	}

	static char const* golden_dir() { return PLX_COMPACT_GOLDEN_DIR; }
};

class PaneHarness : public PaneHarnessTpl<PaneHarnessEdition2>
{
public:
	explicit PaneHarness(bool mod_first_flag = true) : PaneHarnessTpl(true, mod_first_flag) {}
};

// The pane built by build, drawn with the Compact skin, against its picture.
inline void expect_pane_golden(char const* name, std::function<void (PaneHarness&)> const& build)
{
	plx_test::expect_pane_golden<PaneHarness>(name, build);
}

}  // namespace edition2
}  // namespace plx_test
