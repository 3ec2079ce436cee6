#pragma once

#include <string>

namespace mppi
{

// The plug-in's identity record. Built once when the library is loaded and
// never changed afterwards, so every thread may read it without a lock.
class PluginInfo
{
public:
	virtual ~PluginInfo() = default;

	static PluginInfo const& use_instance();

	// A four-character code as a number, first character in the most
	// significant byte of the low 32 bits.
	static constexpr long make_fcc(char const (&txt)[5])
	{
		return   (long(static_cast<unsigned char>(txt[0])) << 24)
		       | (long(static_cast<unsigned char>(txt[1])) << 16)
		       | (long(static_cast<unsigned char>(txt[2])) <<  8)
		       |  long(static_cast<unsigned char>(txt[3]));
	}

	long company_fcc_id() const { return _company_fcc_id; }
	long company_fcc_id_rtas() const { return _company_fcc_id_rtas; }
	std::string const& company_name() const { return _company_name; }
	std::string const& rtas_company_name() const { return _rtas_company_name; }
	long plugin_fcc_id() const { return _plugin_fcc_id; }
	std::string const& plugin_path() const { return _plugin_path; }
	std::string const& plugin_path_suffix_win_vst() const { return _plugin_path_suffix_win_vst; }
	std::string const& plugin_path_suffix_win_wa2() const { return _plugin_path_suffix_win_wa2; }
	std::string const& plugin_name() const { return _plugin_name; }
	int plugin_type() const { return _plugin_type; }
	long version_au() const { return _version_au; }
	long version_int() const { return _version_int; }
	float version_float() const { return _version_float; }
	bool is_au_automation_old() const { return _is_au_automation_old; }
	bool is_preset_shared() const { return _is_preset_shared; }
	bool is_nrpn_erroneous() const { return _is_nrpn_erroneous; }

private:
	PluginInfo();
	PluginInfo(PluginInfo const&) = delete;
	PluginInfo& operator=(PluginInfo const&) = delete;

	long _company_fcc_id;
	long _company_fcc_id_rtas;
	std::string _company_name;
	std::string _rtas_company_name;
	long _plugin_fcc_id;
	std::string _plugin_path;
	std::string _plugin_path_suffix_win_vst;
	std::string _plugin_path_suffix_win_wa2;
	std::string _plugin_name;
	int _plugin_type;
	long _version_au;
	long _version_int;
	float _version_float;
	bool _is_au_automation_old;
	bool _is_preset_shared;
	bool _is_nrpn_erroneous;
};

}  // namespace mppi
