#pragma once

#include "synth/browser/BrowserRootTbListener.h"
#include "synth/browser/BrowserTreeListener.h"
#include "synth/browser/BrowserTreeRefreshListener.h"
#include "synth/panels/GuiPart.h"
#include "synth/browser/JxvPresetBrowserToolkit.h"
#include "synth/browser/MetaPPcAutoscanListener.h"
#include "synth/browser/PresetFilterListener.h"
#include "synth/browser/PresetLoadListener.h"
#include "synth/browser/PresetSaveAsListener.h"
#include "synth/browser/PresetSaveListener.h"
#include "synth/presets/PresetStLdFilter.h"

#include "sys/FileSelector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mppi
{
class DspInterface;
class PresetStLdData;
class ProgramSlot;
class PresetStLdMgr;
}

namespace pengui
{
class FlipFlop;
class PushButton;
class TextBox;
class TreeView;
}

class JxvGuiDspInterface;
class TextBoxMulti;

// The preset browser's side of the editor's preset manager: owns the
// browser's listeners, their toolkit, the bank-file tree, the part filter
// and the save-as file chooser, binds them to the browser pane's controls
// and keeps the root folder the user chose under "browser_path" between
// editors. Main thread.
class BrowserPresetMgr : public GuiPart
{
public:
	enum Filter
	{
		Filter_SYNTH = 0,
		Filter_SAMPLE,
		Filter_MIDI,
		Filter_AUTHOR,

		Filter_NBR_ELT
	};

	// Parts that each filter flip-flop excludes, in the order above. Program
	// parameter 0 is in none: the browser always moves it.
	static constexpr std::array<long, Filter_NBR_ELT> _filter_mask_arr { 0x87FF, 0x2000, 0x1000, 0x4000 };

	BrowserPresetMgr();
	~BrowserPresetMgr() override = default;

	// Before any panel's init. Throws std::bad_cast when the DSP part is not
	// the synthesizer's.
	void init(JxvGuiHostInterface& gui, mppi::PresetStLdMgr& stld_mgr, mppi::PresetStLdData& stld_data);
	bool is_init() const { return _init_flag; }

	// Once, by the browser pane's init.
	void connect_controls(pengui::PushButton& load_pb, pengui::PushButton& save_pb, pengui::PushButton& save_as_pb,
	                      pengui::PushButton& autoscan_pb, pengui::FlipFlop& synth_ff, pengui::FlipFlop& sample_ff,
	                      pengui::FlipFlop& midi_ff, pengui::FlipFlop& author_ff, pengui::TreeView& tree_view,
	                      pengui::PushButton& refresh_pb, pengui::TextBox& root_tb, int root_tb_max_len,
	                      pengui::TextBox& name_tb, pengui::TextBox& author_tb, TextBoxMulti& notes_tbm);

	// A remembered folder that is gone is forgotten: the browser starts in
	// its default folder instead.
	void load_persistent_path();
	// Stored the moment the user chooses a root folder, so that another
	// instance's later choice is never overwritten by this one's.
	void save_persistent_path();
	// Tear-down, before destruction. Stores nothing: a root the user did
	// not choose (the default one, say, in a host's scan) is not kept.
	void restore() {}

	int rescan();
	int set_root_no_rescan(std::string const& path);
	std::string get_root() const { return _tree_listener.get_root(); }
	bool is_root_set() const { return _tree_listener.is_root_set(); }
	// The save-as chooser proposes this folder, with its current file name.
	void set_bank_dir(const char* path_0);
	void set_ui_level_expert(bool expert_flag);
	void set_cur_preset_name_tb(pengui::TextBox& tb);
	// The name, author and notes displays show the current program each
	// time it changes (a program the host chose, a preset key, a saved
	// song, a load), or at once with force_flag. A press on a tree line
	// shows that line's until the next change.
	void follow_cur_program(bool force_flag);

	BrowserTreeListener& use_tree_listener() { return _tree_listener; }
	JxvPresetBrowserToolkit& use_toolkit() { return _toolkit; }
	PresetStLdFilter& use_stld_filter() { return _stld_filter; }
	sys::FileSelector& use_file_selector() { return _file_selector; }
	std::string const& get_pref_path() const { return _pref_path; }

	// The folder the browser starts in when the user chose none: the first
	// of the shared plug-in folder (the host's), the user's own (where an
	// install without administrator rights puts the factory banks) and the
	// bundle's bank folder that holds a bank.
	std::string get_plugin_dir() const;
	// The first folder that holds a bank somewhere below it; else the first
	// that exists; else the first one.
	static std::string find_start_dir(std::vector<std::string> const& dir_arr);
	// Below the user's Library folder and inside the bundle.
	static std::string get_user_dir();
	static std::string get_bundle_dir();

private:
	static constexpr char _browser_path_key_0[] = "browser_path";

	std::vector<mppi::ProgramSlot const*> find_sources(std::string const& name);

	// First: the save-as listener keeps a reference to it.
	sys::FileSelector _file_selector;
	JxvPresetBrowserToolkit _toolkit;
	PresetLoadListener _load_listener;
	PresetSaveListener _save_listener;
	PresetSaveAsListener _save_as_listener;
	MetaPPcAutoscanListener _autoscan_listener;
	std::array<PresetFilterListener, Filter_NBR_ELT> _filter_listener_arr;
	BrowserTreeListener _tree_listener;
	BrowserTreeRefreshListener _refresh_listener;
	BrowserRootTbListener _root_tb_listener;
	PresetStLdFilter _stld_filter;
	std::string _pref_path;
	JxvGuiDspInterface* _dsp_ptr = nullptr;
	mppi::DspInterface* _plugin_dsp_ptr = nullptr;
	// The DSP part's program count last shown.
	std::uint32_t _shown_program_serial = 0;
	bool _init_flag = false;
};
