#pragma once

namespace mppi
{

// Property names asked across the part interfaces.
namespace prop_name
{

// DspInterface::get_string_property
constexpr const char PLUGIN_NAME[] = "plugin_name";
// Shown to the host; empty means PLUGIN_NAME.
constexpr const char PLUGIN_NAME_DISPLAY[] = "plugin_name_display";
constexpr const char MANUFACTURER[] = "manufacturer";
constexpr const char PLUGIN_CATEGORY[] = "plugin_category";

// DspInterface::get_property
constexpr const char PLUGIN_VERSION[] = "plugin_version";
// Non-zero: no parameter is shown to the host nor reported to it.
constexpr const char HIDE_PARAMETERS[] = "hide_parameters";
// Non-zero: chunk storage even when program 0 has no extra bytes.
constexpr const char FORCE_CHUNK_STORAGE[] = "force_chunk_storage";

// HostDspInterface::get_property: 1.0 when the host gives a tempo.
constexpr const char CAN_TEMPO[] = "can_tempo";
// HostGuiInterface::get_property and get_string_property
constexpr const char CAN_RESIZE_WINDOW[] = "can_resize_window";
// HostGuiInterface::get_property: the index of the program the host has
// selected, whose slot of the bank the playing program stands for.
constexpr const char CURRENT_PROGRAM[] = "current_program";
constexpr const char INTERFACE_INFO[] = "interface_info";

}  // namespace prop_name

}  // namespace mppi
