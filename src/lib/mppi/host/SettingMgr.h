#pragma once

#include "basic/SettingMgrInterface.h"

#include <memory>
#include <string>

namespace mppi
{

class DspInterface;
class SettingAutoload;

// The plug-in's settings files: every saved file is stamped with the
// plug-in's section name as root key and a "version" key first; a file whose
// root key names another plug-in is refused before any client sees it.
// Main thread only.
class SettingMgr : public basic::SettingMgrInterface
{
public:
	enum Err
	{
		Err_OTHER_PLUGIN = -3071      // the root key is not this plug-in's section
	};

	static const char FILE_EXT_0[];
	static const char VERSION_KEY_0[];
	static const char SECTION_SUFFIX_0[];

	SettingMgr();
	~SettingMgr() override;

	SettingMgr(SettingMgr const&) = delete;
	SettingMgr& operator=(SettingMgr const&) = delete;

	// Takes the identity from the DSP part's properties and makes a new
	// autoload object. Always 0.
	int init(DspInterface& dsp);
	// The registered clients stay registered.
	void restore();

	SettingAutoload* use_autoload() { return _autoload_uptr.get(); }
	SettingAutoload const* use_autoload() const { return _autoload_uptr.get(); }
	std::string const& get_section_name() const { return _section_name; }
	std::string const& get_version_text() const { return _version_text; }

private:
	void do_load_settings_pre(basic::ConfKeyMulti const& root, std::string const& pathname, int& ret_val) override;
	void do_save_settings_pre(basic::ConfKeyMulti& root, std::string const& pathname, int& ret_val) override;

	DspInterface* _dsp_ptr = nullptr;
	std::string _section_name;
	std::string _version_text;
	std::unique_ptr<SettingAutoload> _autoload_uptr;
};

}  // namespace mppi
