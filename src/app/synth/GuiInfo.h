#pragma once

#include "synth/AudioQualityListener.h"
#include "synth/GuiPart.h"
#include "synth/SampleDirListener.h"
#include "synth/WebSiteJump.h"

#include "mppi/SetupMgr.h"
#include "pengui/MenuDelimiter.h"
#include "pengui/MenuItem.h"
#include "pengui/PushButton.h"

#include <cstdint>

// The info and setup panel: the button that pops up the setup menu, the
// menu's manager with the credits, and the editor's own entries of it.
class GuiInfo : public GuiPart
{
public:
	static constexpr std::int32_t SETUP_X = 98;
	static constexpr std::int32_t SETUP_Y = 417;
	static constexpr char const* QUALITY_LABEL = "High-Quality";
	static constexpr char const* SAMPLE_DIR_LABEL = "Select sample directory...";

	GuiInfo();
	~GuiInfo() override = default;

	// Throws std::bad_cast when the DSP or background part is not the
	// synthesizer's.
	int init(JXVarnixGui& gui);
	// After the window layout and the tempo panel.
	int build();
	// Once every panel is built. 0, or the setup manager's error and no entry
	// added.
	int post_build();
	void update_menu_items();
	void restore();
	// Takes the setup menu's MIDI-learn watchers off the editor's controls,
	// which are destroyed before this panel.
	void detach_controls();

	mppi::SetupMgr& use_setup_mgr() { return _setup_mgr; }
	pengui::PushButton& use_setup_button() { return _setup_button; }
	WebSiteJump& use_web_jump() { return _web_jump; }
	pengui::MenuItem& use_quality_item() { return _quality_item; }
	pengui::MenuItem& use_sample_dir_item() { return _sample_dir_item; }

private:
	pengui::PushButton _setup_button;
	mppi::SetupMgr _setup_mgr { true, false };
	WebSiteJump _web_jump;
	pengui::MenuDelimiter _delimiter;
	pengui::MenuItem _quality_item;
	AudioQualityListener _quality_listener;
	pengui::MenuItem _sample_dir_item;
	SampleDirListener _sample_dir_listener;
};
