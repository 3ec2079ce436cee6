/*
 * Brings a sample path into the form shown in three independent steps: to the system's form, then
 * to a short folder tag where one fits, then to the editor's characters at a limited length. The
 * tag step compares whole folders, so it needs the path before compact_spl_path has cut it.
 */
#include "synth/panels/osc_item_fnc.h"

#include "synth/presets/Constants.h"
#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/engine/SplGuiBkgInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"

#include "basic/str_fnc.h"
#include "mppi/host/DspInterface.h"
#include "pengui/MacRoman.h"
#include "sys/FileOp.h"

namespace osc_item_fnc
{

namespace
{

// A folder without its trailing delimiters, the root kept.
std::string trim_dir(std::string dir)
{
	// The size test keeps a lone "/" and also guards back() against an empty string.
	while (dir.size() > 1 && sys::FileOp::is_delimiter(dir.back()))
	{
		dir.pop_back();
	}
	return dir;
}

}  // namespace

std::string conv_spl_path_for_display(char const* path_0)
{
	return sys::FileOp::conv_path_port_to_sys(path_0);
}

void tweak_spl_path_for_display(JxvGuiHostInterface const* gui_ptr, std::string& path)
{
	JxvGuiDspInterface const* const dsp_ptr = (gui_ptr != nullptr) ? gui_ptr->get_gui_dsp() : nullptr;
	SplGuiBkgInterface const* const bkg_ptr = (dsp_ptr != nullptr) ? dsp_ptr->use_spl_gui_bkg() : nullptr;
	if (bkg_ptr == nullptr)
	{
		return;
	}
	// Both sides of the comparison are trimmed, so a closing delimiter on one of them makes no
	// difference.
	std::string const dir = trim_dir(sys::FileOp::extract_pathname(path));
	std::string const name = sys::FileOp::extract_filename(path);
	std::string const sep(1, sys::FileOp::FILE_DELIMITER);
	struct Folder { Constants::PresetDirLookup kind; char const* prefix; };
	// The first match wins, so the order decides when two of the folders are the same.
	for (Folder const& f : { Folder { Constants::PresetDirLookup_PRESET, "[PRESET]" },
	                         Folder { Constants::PresetDirLookup_PLUGIN, nullptr },
	                         Folder { Constants::PresetDirLookup_USER, "[USER_DEF]" } })
	{
		std::string const lookup = trim_dir(bkg_ptr->get_lookup_sample_dir(f.kind));
		// A folder not set matches nothing, not even a bare file name.
		if (!lookup.empty() && sys::FileOp::compare_pathname(dir, lookup))
		{
			// With "/" as delimiter, kick.wav in the preset folder becomes "[PRESET]/kick.wav".
			path = (f.prefix != nullptr) ? f.prefix + sep + name : name;
			return;
		}
	}
}

// In the editor's characters first: the cut counts them.
std::string compact_spl_path(std::string const& path, int max_len)
{
	char const separators [] = { sys::FileOp::FILE_DELIMITER, sys::FileOp::FILE_DELIMITER_ALT, '\0' };
	return basic::compact_string_for_display(pengui::MacRoman::from_system(path), max_len, separators);
}

}  // namespace osc_item_fnc
