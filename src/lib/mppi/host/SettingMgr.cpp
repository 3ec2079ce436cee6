/*
 * Ties settings files to one plug-in. init() derives the section name and version text from the
 * DSP part; the save hook writes both into the root key, and the load hook compares the root's
 * name with the section name. init() must therefore run before files are loaded or saved.
 */
#include "mppi/host/SettingMgr.h"

#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/PropName.h"
#include "mppi/host/SettingAutoload.h"

#include <cstdio>

namespace mppi
{

const char SettingMgr::FILE_EXT_0[] = "cfg.txt";
const char SettingMgr::VERSION_KEY_0[] = "version";
const char SettingMgr::SECTION_SUFFIX_0[] = "_config_section";

SettingMgr::SettingMgr() = default;

SettingMgr::~SettingMgr() = default;

int SettingMgr::init(DspInterface& dsp)
{
	_dsp_ptr = &dsp;
	const std::string name = dsp.get_string_property(prop_name::PLUGIN_NAME);
	_section_name = basic::ConfKeyInterface::mangle_name(name) + SECTION_SUFFIX_0;

	char txt[64];
	// Two decimals: 1.5 becomes "1.50".
	std::snprintf(txt, sizeof(txt), "%.2lf", dsp.get_property(prop_name::PLUGIN_VERSION));
	_version_text = txt;

	const std::string manufacturer = dsp.get_string_property(prop_name::MANUFACTURER);
	// The previous object dies here, so pointers got from use_autoload() before a second init()
	// are no longer valid.
	_autoload_uptr.reset();
	_autoload_uptr = std::make_unique<SettingAutoload>(*this);
	_autoload_uptr->set_pref_path(manufacturer + "/" + name);

	return 0;
}

void SettingMgr::restore()
{
	_autoload_uptr.reset();
	_section_name.clear();
	_version_text.clear();
	_dsp_ptr = nullptr;
}

void SettingMgr::do_load_settings_pre(basic::ConfKeyMulti const& root, std::string const& /*pathname*/, int& ret_val)
{
	// An error already in ret_val is kept, not replaced.
	if (ret_val == 0 && root.get_name() != _section_name)
	{
		ret_val = Err_OTHER_PLUGIN;
	}
}

void SettingMgr::do_save_settings_pre(basic::ConfKeyMulti& root, std::string const& /*pathname*/, int& ret_val)
{
	if (ret_val == 0)
	{
		root.set_name(_section_name);
		root.add_unique(basic::ConfKeyData(VERSION_KEY_0, _version_text.c_str()));
	}
}

}  // namespace mppi
