/*
 * Fills the single identity record with constants. The namespace-scope reference calls
 * use_instance during static initialisation, which constructs the function's local static; later
 * calls return that same object.
 */
#include "mppi/host/PluginInfo.h"

namespace mppi
{

namespace
{

// Static storage, built at load time: readers never race its construction.
PluginInfo const& plugin_info_instance = PluginInfo::use_instance();

}  // namespace

PluginInfo const& PluginInfo::use_instance()
{
	static const PluginInfo info;
	return info;
}

// The three version fields spell one number, as 0x10300, 130 and 1.3f, and have to change
// together.
PluginInfo::PluginInfo()
:	_company_fcc_id(make_fcc("BrTl"))
,	_company_fcc_id_rtas(make_fcc("BrTl"))
,	_company_name("Brantel")
,	_rtas_company_name("Brantel\nBrTl\n")
,	_plugin_fcc_id(make_fcc("BPLX"))
,	_plugin_path("Brantel/Plexivo")
,	_plugin_path_suffix_win_vst(" VST2")
,	_plugin_path_suffix_win_wa2()
,	_plugin_name("Plexivo")
,	_plugin_type(1)
,	_version_au(0x10300)
,	_version_int(130)
,	_version_float(1.3f)
,	_is_au_automation_old(true)
,	_is_preset_shared(true)
,	_is_nrpn_erroneous(false)
{
}

}  // namespace mppi
