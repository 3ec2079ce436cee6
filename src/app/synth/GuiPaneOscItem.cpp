/*
 * Runs the controls of one oscillator in the pane. init binds them to the parameters that
 * compute_index gives for this oscillator and links the managers and listeners; build, which needs
 * the editor stored by init, skins and places them and fills the pane's group. The expert controls
 * are put into that group or taken out of it whenever the level changes. The status layers and the
 * sample name are set from outside, and the name goes through a path conversion, a folder lookup
 * and a shortening before it is shown.
 */
#include "synth/GuiPaneOscItem.h"

#include "synth/GuiConstants.h"
#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixBkg.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/pane_bind_fnc.h"

#include "basic/str_fnc.h"
#include "mppi/DspInterface.h"
#include "mppi/MetaControlList.h"
#include "mppi/NormalizedParamInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "sys/FileOp.h"

namespace
{

// Width of the text frame, set apart from the box around it, which takes OSC_SAMPLE_CTRL_W.
constexpr int SAMPLE_FRAME_W = 210;

// The expert-only controls in the order they go back into the group.
template <class I>
std::array<pengui::ControlInterface*, 7> expert_ctrl_arr(I& item)
{
	// Both loops of refresh_expert_controls walk this list, so what is erased and what is put back
	// cannot differ. A new expert control needs an entry here and a larger array size.
	return { &item.use_sync_speed()._ctrl, &item.use_sync_pos()._ctrl, &item.use_pitch_link()._ctrl,
	         &item.use_speed_link()._ctrl, &item.use_auto_gain()._ctrl, &item.use_pbk_mode()._ctrl,
	         &item.use_sync_style()._ctrl };
}

// A folder without its trailing delimiters, the root kept.
std::string trim_dir(std::string dir)
{
	// Stopping at one character keeps a root such as "/" and also keeps back() from being called
	// on an empty string. With '/' as a delimiter, "/a/b//" becomes "/a/b".
	while (dir.size() > 1 && sys::FileOp::is_delimiter(dir.back()))
	{
		dir.pop_back();
	}
	return dir;
}

}  // namespace

int GuiPaneOscItem::init(JXVarnixGui& gui, int index)
{
	// Kept because build derives the positions of the name and status from it, and the notch list
	// its parameter index.
	_osc_index = index;
	set_gui(gui);
	pane_bind_mod(gui, _slave_coarse, compute_index(index, Offset_SLAVE_COARSE));
	pane_bind_mod(gui, _slave_fine, compute_index(index, Offset_SLAVE_FINE));
	pane_bind_mod(gui, _master_coarse, compute_index(index, Offset_MASTER_COARSE));
	pane_bind_mod(gui, _master_fine, compute_index(index, Offset_MASTER_FINE));
	pane_bind_mod(gui, _sync_speed, compute_index(index, Offset_SYNC_SPEED));
	pane_bind_mod(gui, _sync_pos, compute_index(index, Offset_SYNC_POS));
	pane_bind_mod(gui, _pitch_link, compute_index(index, Offset_PITCH_LINK));
	pane_bind_mod(gui, _speed_link, compute_index(index, Offset_SPEED_LINK));
	pane_bind_plain(gui, _auto_gain, compute_index(index, Offset_AUTO_GAIN));
	pane_bind_plain(gui, _pbk_mode, compute_index(index, Offset_PBK_MODE));
	pane_bind_plain(gui, _sync_style, compute_index(index, Offset_SYNC_STYLE));
	pane_bind_plain(gui, _loop, compute_index(index, Offset_LOOP));
	// The pot manager gets its controls before the playback-mode manager is given the pot manager
	// to work through.
	_ctrl_mgr.init(_slave_coarse._ctrl, _slave_fine._ctrl, _master_coarse._ctrl, _master_fine._ctrl,
	               _sync_speed._ctrl, _sync_pos._ctrl, _pitch_link._ctrl, _speed_link._ctrl, _auto_gain._ctrl);
	_pbk_mode_mgr.init(_ctrl_mgr);
	_spl_listener.init(gui, GuiPaneOscSplListener::Kind_TEXT_BOX, index);
	_sample_name.set_listener(&_spl_listener);
	return 0;
}

int GuiPaneOscItem::build(GuiPaneLayout& layout)
{
	// Until this is set refresh_expert_controls does nothing, so it has to come before the call
	// further down.
	_layout_ptr = &layout;
	JXVarnixGui& gui = *_gui_ptr;
	JxvGuiCtrlSetup& skin = gui.use_ctrl_setup();
	skin.setup_kn_54(_slave_coarse._ctrl);
	pane_place(gui, _slave_coarse, pengui::Coord2D(OSC_SLAVE_COARSE_CTRL_X, OSC_SLAVE_COARSE_CTRL_Y));
	skin.setup_kn_56(_slave_fine._ctrl, true);
	pane_place(gui, _slave_fine, pengui::Coord2D(OSC_SLAVE_FINE_CTRL_X, OSC_SLAVE_FINE_CTRL_Y));
	skin.setup_kn_54(_master_coarse._ctrl);
	pane_place(gui, _master_coarse, pengui::Coord2D(OSC_MASTER_COARSE_CTRL_X, OSC_MASTER_COARSE_CTRL_Y));
	skin.setup_kn_56(_master_fine._ctrl, true);
	pane_place(gui, _master_fine, pengui::Coord2D(OSC_MASTER_FINE_CTRL_X, OSC_MASTER_FINE_CTRL_Y));
	skin.setup_kn_55(_sync_speed._ctrl);
	pane_place(gui, _sync_speed, pengui::Coord2D(OSC_SYNC_SPEED_CTRL_X, OSC_SYNC_SPEED_CTRL_Y));
	skin.setup_kn_57(_sync_pos._ctrl);
	pane_place(gui, _sync_pos, pengui::Coord2D(OSC_SYNC_POS_CTRL_X, OSC_SYNC_POS_CTRL_Y));
	skin.setup_fd_38(_pitch_link._ctrl);
	pane_place(gui, _pitch_link, pengui::Coord2D(OSC_P2PBRT_LNK_CTRL_X, OSC_P2PBRT_LNK_CTRL_Y));
	skin.setup_fd_38(_speed_link._ctrl);
	pane_place(gui, _speed_link, pengui::Coord2D(OSC_P2SPS_LNK_CTRL_X, OSC_P2SPS_LNK_CTRL_Y));
	skin.setup_kn_56(_auto_gain._ctrl, true);
	pane_place(gui, _auto_gain, pengui::Coord2D(OSC_AUTO_GAIN_CTRL_X, OSC_AUTO_GAIN_CTRL_Y));
	skin.setup_ff_77(_pbk_mode._ctrl);
	pane_place(gui, _pbk_mode, pengui::Coord2D(OSC_PBK_MODE_CTRL_X, OSC_PBK_MODE_CTRL_Y));
	skin.setup_ff_78(_sync_style._ctrl);
	pane_place(gui, _sync_style, pengui::Coord2D(OSC_SYNC_TYPE_CTRL_X, OSC_SYNC_TYPE_CTRL_Y));
	// Connected only: the loop follows its parameter unseen.
	mppi::MetaControlList& mcl = gui.use_mcl();
	// The cast makes a negative index fail this test too: -1 becomes the largest size_t.
	if (size_t(_loop._index) < mcl.size())
	{
		mcl [size_t(_loop._index)].connect(_loop._ctrl, _loop._listener);
	}

	// Each control mirrors its offset onto the other oscillator, but the
	// playback mode, which dims the pots instead.
	auto mirror = [this] (mppi::MainParamCtrlListener& listener, int offset) {
		// The parameter offset doubles as the index into the mirror managers, so that array needs
		// an entry for each offset passed below.
		listener.set_misc_mgr(_mirror_arr [size_t(offset)]);
	};
	mirror(_slave_coarse._listener, Offset_SLAVE_COARSE);
	mirror(_slave_fine._listener, Offset_SLAVE_FINE);
	mirror(_master_coarse._listener, Offset_MASTER_COARSE);
	mirror(_master_fine._listener, Offset_MASTER_FINE);
	mirror(_sync_speed._listener, Offset_SYNC_SPEED);
	mirror(_sync_pos._listener, Offset_SYNC_POS);
	mirror(_pitch_link._listener, Offset_PITCH_LINK);
	mirror(_speed_link._listener, Offset_SPEED_LINK);
	mirror(_auto_gain._listener, Offset_AUTO_GAIN);
	mirror(_pbk_mode._listener, Offset_PBK_MODE);
	mirror(_sync_style._listener, Offset_SYNC_STYLE);
	// Comes after the mirror call for the same listener, so the playback mode ends up with this
	// manager.
	_pbk_mode._listener.set_misc_mgr(_pbk_mode_mgr);

	if (pengui::FontInterface const* const font_ptr = gui.get_font(GuiConstants::DEFAULT_FONT))
	{
		_sample_name.set_font(*font_ptr);
	}
	_sample_name.set_font_color(long(GuiConstants::DEFAULT_FONT_COLOR));
	_sample_name.set_frame_size(pengui::Coord2D(SAMPLE_FRAME_W, OSC_SAMPLE_CTRL_H));
	_sample_name.set_text_hot_point(pengui::Coord2D(0, 0));
	_sample_name.set_justification(pengui::TextFrame::Justification(0));
	_sample_name.set_editable_flag(false);
	// Shown until set_osc_sample_filename supplies a name.
	_sample_name.set_text(NO_SAMPLE_TXT);
	_sample_name.set_box(pengui::Rect(0, 0, OSC_SAMPLE_CTRL_W, OSC_SAMPLE_CTRL_H));
	// Oscillator 0 sits at the base position and the next ones are moved down by a fixed offset;
	// the status below shifts in both directions.
	_sample_name.set_rel_coord(pengui::Coord2D(OSC_SAMPLE_CTRL_X, OSC_SAMPLE_CTRL_Y + _osc_index * OSC_SAMPLE_CTRL_OFFSET_Y));

	skin.setup_pl_10(_status);
	_status.set_rel_coord(pengui::Coord2D(OSC_SAMPLE_STATE_CTRL_X + _osc_index * OSC_SAMPLE_STATE_OFFSET_X,
	                                      OSC_SAMPLE_STATE_CTRL_Y + _osc_index * OSC_SAMPLE_STATE_OFFSET_Y));

	pengui::CtrlGroupItem& group = use_pane_group(layout);
	group.push_back(_slave_coarse._ctrl);
	group.push_back(_slave_fine._ctrl);
	group.push_back(_master_coarse._ctrl);
	group.push_back(_master_fine._ctrl);
	group.push_back(_status);
	group.push_back(_sample_name);
	// Adds the expert controls after the ones above if the expert level was already chosen, then
	// updates the positions of the whole group.
	refresh_expert_controls();

	// Comes after the controls are placed, because the list stays empty while the master coarse
	// parameter has no listener.
	build_coarse_tune_notch_list();
	_master_coarse._ctrl.set_notch_list(_coarse_notch_list);
	// The slave knob shares the list computed from the master's parameter, so both coarse knobs
	// snap at the same normalized positions.
	_slave_coarse._ctrl.set_notch_list(_coarse_notch_list);
	return 0;
}

void GuiPaneOscItem::build_coarse_tune_notch_list()
{
	// Cleared before the checks, so an early return leaves an empty list and not an old one.
	_coarse_notch_list.clear();
	mppi::MetaControlList& mcl = _gui_ptr->use_mcl();
	int const index = compute_index(_osc_index, Offset_MASTER_COARSE);
	// A parameter out of range or not yet connected gives no notches; use_param is reached only
	// once both are ruled out.
	if (index < 0 || size_t(index) >= mcl.size() || mcl [size_t(index)].use_listener() == nullptr)
	{
		return;
	}
	mppi::NormalizedParamInterface& param = mcl [size_t(index)].use_param();
	// Both ends are included, which gives COARSE_MAX - COARSE_MIN + 1 notches; a range of -2 to 2
	// would give five.
	for (int s = COARSE_MIN; s <= COARSE_MAX; ++s)
	{
		_coarse_notch_list.push_back(double(param.normalize_val(s)));
	}
}

void GuiPaneOscItem::refresh_expert_controls()
{
	// The level may be set before build; the flag is then just stored, and build applies it.
	if (_layout_ptr == nullptr)
	{
		return;
	}
	pengui::CtrlGroupItem& group = use_pane_group(*_layout_ptr);
	// All seven are taken out first, whatever the flag says. Calling this twice at the expert
	// level therefore leaves each control in the group once, in the same order.
	for (pengui::ControlInterface* ctrl_ptr : expert_ctrl_arr(*this))
	{
		group.erase(*ctrl_ptr);
	}
	if (_expert_flag)
	{
		for (pengui::ControlInterface* ctrl_ptr : expert_ctrl_arr(*this))
		{
			group.push_back(*ctrl_ptr);
		}
	}
	// Controls just put back need their coordinates worked out from the group before the redraw is
	// requested.
	group.refresh_child_coord();
	group.invalidate_all();
}

void GuiPaneOscItem::set_ui_level_expert(bool flag)
{
	_expert_flag = flag;
	refresh_expert_controls();
}

void GuiPaneOscItem::change_time_unit(mppi::TimeUnit const& unit)
{
	// The braces need a single pointer type, so the loop takes the JxvKnobBundle members and the
	// two links get their own calls after it.
	for (JxvKnobBundle* b_ptr : { &_slave_coarse, &_slave_fine, &_master_coarse, &_master_fine, &_sync_speed,
	                              &_sync_pos, &_auto_gain })
	{
		b_ptr->_mgr.change_time_unit(unit);
	}
	_pitch_link._mgr.change_time_unit(unit);
	_speed_link._mgr.change_time_unit(unit);
}

void GuiPaneOscItem::set_osc_status(SplStatus status)
{
	for (int k = 0; k < NBR_STATUS; ++k)
	{
		// One image layer per status: status 2 makes layer 2 opaque and the others transparent. A
		// value outside 0 to NBR_STATUS - 1 would hide them all.
		_status.set_alpha(k, (k == int(status)) ? 1.0f : 0.0f);
	}
	_status.refresh_display();
}

void GuiPaneOscItem::set_osc_sample_filename(char const* name_0)
{
	// A null name means that no sample is loaded, and it must not reach the path conversion.
	if (name_0 == nullptr)
	{
		_sample_name.set_text(NO_SAMPLE_TXT);
		return;
	}
	std::string path = sys::FileOp::conv_path_port_to_sys(name_0);
	// Done before the shortening, since a compacted path could no longer be compared with the
	// lookup folders.
	tweak_spl_path_for_display(path);
	// Ends with a zero because it is passed as a C string that lists both delimiters.
	char const separators [] = { sys::FileOp::FILE_DELIMITER, sys::FileOp::FILE_DELIMITER_ALT, '\0' };
	_sample_name.set_text(basic::compact_string_for_display(path, OSC_SAMPLE_NAME_MAX_LEN, separators).c_str());
}

void GuiPaneOscItem::tweak_spl_path_for_display(std::string& path) const
{
	mppi::DspInterface* const dsp_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_dsp() : nullptr;
	auto const* bkg_ptr = (dsp_ptr != nullptr) ? dynamic_cast<JXVarnixBkg const*>(dsp_ptr->get_bkg()) : nullptr;
	// Without an editor, a DSP part or a background part of the expected class, the path stays as
	// it came.
	if (bkg_ptr == nullptr)
	{
		return;
	}
	// Trailing delimiters are cut here and from the lookup folder below, so "/a/b/" and "/a/b"
	// compare as the same folder.
	std::string const dir = trim_dir(sys::FileOp::extract_pathname(path));
	std::string const name = sys::FileOp::extract_filename(path);
	std::string const sep(1, sys::FileOp::FILE_DELIMITER);
	struct Folder { Constants::PresetDirLookup kind; char const* prefix; };
	// The first match wins, so a folder used for both presets and user samples shows as
	// "[PRESET]". With '/' as the delimiter, kick.wav from the preset folder becomes
	// "[PRESET]/kick.wav"; from the plug-in folder it becomes plain "kick.wav".
	for (Folder const& f : { Folder { Constants::PresetDirLookup_PRESET, "[PRESET]" },
	                         Folder { Constants::PresetDirLookup_PLUGIN, nullptr },
	                         Folder { Constants::PresetDirLookup_USER, "[USER_DEF]" } })
	{
		std::string const lookup = trim_dir(bkg_ptr->get_lookup_sample_dir(f.kind));
		// A folder not set matches nothing, not even a bare file name.
		if (!lookup.empty() && sys::FileOp::compare_pathname(dir, lookup))
		{
			path = (f.prefix != nullptr) ? f.prefix + sep + name : name;
			return;
		}
	}
}
