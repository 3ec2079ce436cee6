#pragma once

#include <string>

namespace sys
{

// The plug-in bundle's path and the folder that holds it, set once by the
// entry point before anything else runs, read by the bundle resources.
class VarMac
{
public:
	virtual ~VarMac() = default;

	static VarMac& use_instance();

	void set_plugin_path(std::string const& path);
	void set_plugin_dir(std::string const& path);
	std::string get_plugin_path() const;
	std::string get_plugin_dir() const;

	void set_redraw_flag(bool flag) { _redraw_flag = flag; }
	bool get_redraw_flag() const { return _redraw_flag; }

private:
	VarMac() = default;

	bool _plugin_path_set_flag = false;
	std::string _plugin_path;
	bool _plugin_dir_set_flag = false;
	std::string _plugin_dir;
	bool _redraw_flag = true;
};

}  // namespace sys
