#pragma once

#include <string>

class JxvGuiHostInterface;

// How both editions' oscillator items show a sample's path.
namespace osc_item_fnc
{

// A portable path in the system's form.
std::string conv_spl_path_for_display(char const* path_0);
// A path in one of the background part's sample folders is shown from that
// folder on: "[PRESET]" or "[USER_DEF]" and the file name, or the file name
// alone for the plug-in's own folder. Left whole without a DSP part.
void tweak_spl_path_for_display(JxvGuiHostInterface const* gui_ptr, std::string& path);
// The system's UTF-8 path in the editor's characters, shortened to max_len
// of them, cut at path separators where it can be.
std::string compact_spl_path(std::string const& path, int max_len);

}  // namespace osc_item_fnc
