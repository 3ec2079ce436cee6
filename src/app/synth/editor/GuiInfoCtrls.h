#pragma once

#include "synth/editor/AudioQualityListener.h"
#include "synth/editor/SampleDirListener.h"

#include "mppi/host/SetupMgr.h"
#include "pengui/MenuDelimiter.h"
#include "pengui/MenuItem.h"
#include "pengui/PushButton.h"

class JxvGuiHostInterface;

namespace mppi
{
class WebSiteJumpInterface;
}

namespace pengui
{
class MenuNodeInterface;
}

// What every edition's info panel is: the button that pops up the setup
// menu, and the menu: the framework's with the maker's credits, then the
// editor's own entries (oversampling, the sample folder, and one more the
// panel brings, the Varnix settings). The panel skins and places the button.
class GuiInfoCtrls
{
public:
	static constexpr char const* QUALITY_LABEL = "High-Quality";
	static constexpr char const* SAMPLE_DIR_LABEL = "Select sample directory...";

	GuiInfoCtrls(GuiInfoCtrls const&) = delete;
	GuiInfoCtrls& operator=(GuiInfoCtrls const&) = delete;

	// Checks "High-Quality" when the engine oversamples.
	void update_menu_items();
	// Takes every own entry back out of the menu.
	void restore();
	// Takes the menu's MIDI-learn watchers off the editor's controls, which
	// are destroyed before the panel.
	void detach_controls();

	mppi::SetupMgr& use_setup_mgr() { return _setup_mgr; }
	pengui::PushButton& use_setup_button() { return _setup_button; }
	pengui::MenuItem& use_quality_item() { return _quality_item; }
	pengui::MenuItem& use_sample_dir_item() { return _sample_dir_item; }

protected:
	GuiInfoCtrls();
	~GuiInfoCtrls() = default;

	// Throws std::bad_cast when the DSP or background part is not the
	// synthesizer's.
	void init_ctrls(JxvGuiHostInterface& gui);
	// The web entries lead where jump says; it must live as long as this
	// object. extra_ptr, when given, closes the menu. 0, or the setup
	// manager's error and no entry added.
	int build_menu(JxvGuiHostInterface& gui, mppi::WebSiteJumpInterface& jump, pengui::MenuNodeInterface* extra_ptr);

private:
	pengui::PushButton _setup_button;
	mppi::SetupMgr _setup_mgr { true, false };
	pengui::MenuDelimiter _delimiter;
	pengui::MenuItem _quality_item;
	AudioQualityListener _quality_listener;
	pengui::MenuItem _sample_dir_item;
	SampleDirListener _sample_dir_listener;
	pengui::MenuNodeInterface* _extra_ptr = nullptr;
};
