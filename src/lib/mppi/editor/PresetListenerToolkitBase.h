/*
 * Lets several preset listeners reach one manager and one data object through a common toolkit.
 * The getters return null until the matching setter has run. The setters keep plain addresses, so
 * both objects must outlive their use here.
 */
#pragma once

namespace mppi
{

class PresetStLdData;
class PresetStLdMgr;

// What a group of preset listeners shares. Nothing is owned.
class PresetListenerToolkitBase
{
public:
	PresetListenerToolkitBase() = default;
	virtual ~PresetListenerToolkitBase() = default;

	void set_stld_mgr(PresetStLdMgr& mgr) { _stld_mgr_ptr = &mgr; }
	void set_stld_data(PresetStLdData& data) { _stld_data_ptr = &data; }
	PresetStLdMgr* use_stld_mgr() { return _stld_mgr_ptr; }
	PresetStLdMgr const* use_stld_mgr() const { return _stld_mgr_ptr; }
	PresetStLdData* use_stld_data() { return _stld_data_ptr; }
	PresetStLdData const* use_stld_data() const { return _stld_data_ptr; }

private:
	PresetStLdMgr* _stld_mgr_ptr = nullptr;
	PresetStLdData* _stld_data_ptr = nullptr;
};

}  // namespace mppi
