/*
 * Holds the plug-in's path and folder in a single instance built on first use; reading either
 * before it was set throws.
 */
#include "sys/VarMac.h"

#include <stdexcept>

namespace sys
{

VarMac& VarMac::use_instance()
{
	static VarMac instance;
	return instance;
}

void VarMac::set_plugin_path(std::string const& path)
{
	_plugin_path = path;
	// A flag of its own lets even an empty path count as set.
	_plugin_path_set_flag = true;
}

void VarMac::set_plugin_dir(std::string const& path)
{
	_plugin_dir = path;
	_plugin_dir_set_flag = true;
}

std::string VarMac::get_plugin_path() const
{
	if (!_plugin_path_set_flag)
	{
		throw std::runtime_error("VarMac::get_plugin_path : plugin path request before filled");
	}
	return _plugin_path;
}

std::string VarMac::get_plugin_dir() const
{
	if (!_plugin_dir_set_flag)
	{
		throw std::runtime_error("VarMac::get_plugin_dir : plugin dir request before filled");
	}
	return _plugin_dir;
}

}  // namespace sys
