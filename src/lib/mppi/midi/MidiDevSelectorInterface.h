#pragma once

#include "basic/SettingClientInterface.h"

#include <string>
#include <vector>

namespace mppi
{

class MidiInInterface;
class MidiMgr;
class MidiOutInterface;

// Chooses the MIDI input and output among the listed devices (ids are list
// indices, -1 is none), hands them to the MIDI manager and remembers the
// choice by device name in the settings keys "port_in" and "port_out".
// Main thread only. Every int answer is 0 or the first failure of a device or
// back end, passed on unchanged.
class MidiDevSelectorInterface : public basic::SettingClientInterface
{
public:
	enum Err
	{
		// An id outside -1 to count - 1: nothing changes.
		Err_INVALID_ID = -1040
	};

	class Properties
	{
	public:
		Properties() = default;
		Properties(std::string const& name, bool attr) : _name(name), _attr(attr) {}
		std::string _name;
		// Carried, never read here.
		bool _attr = false;
	};
	typedef std::vector<Properties> PropList;

	static const char KEY_PORT_IN_0[];
	static const char KEY_PORT_OUT_0[];
	static const char KEY_NAME_0[];
	static const char NAME_NONE_0[];

	MidiDevSelectorInterface() = default;
	~MidiDevSelectorInterface() override = default;
	MidiDevSelectorInterface(MidiDevSelectorInterface const&) = delete;
	MidiDevSelectorInterface& operator=(MidiDevSelectorInterface const&) = delete;

	// parent: the "midi" key of the MIDI manager.
	int save_settings(basic::ConfKeyMulti& parent) override;
	int load_settings(basic::ConfKeyMulti const& key) override;

	virtual int init() = 0;
	virtual void restore() = 0;
	virtual int configure_dev_in() = 0;
	virtual int configure_dev_out() = 0;
	virtual int scan_dev_in() = 0;
	virtual int scan_dev_out() = 0;
	virtual int do_select_dev_in(int id, MidiInInterface*& dev) = 0;
	virtual int do_select_dev_out(int id, MidiOutInterface*& dev) = 0;

	void connect_midi_mgr(MidiMgr& mgr) { _midi_mgr_ptr = &mgr; }
	MidiMgr* use_midi_mgr() const { return _midi_mgr_ptr; }

	int scan_devices();
	bool are_devices_scanned() const { return _scanned_flag; }

	int get_nbr_dev_in() const { return int(_prop_list_in.size()); }
	int get_nbr_dev_out() const { return int(_prop_list_out.size()); }
	// id: 0 to count - 1.
	Properties const& get_dev_in_prop(int id) const { return _prop_list_in[size_t(id)]; }
	Properties const& get_dev_out_prop(int id) const { return _prop_list_out[size_t(id)]; }
	int get_dev_in_cur_id() const { return _cur_id_in; }
	int get_dev_out_cur_id() const { return _cur_id_out; }

	int select_dev_in(int id);
	int select_dev_out(int id);
	// Letter case ignored; a name no device has selects none.
	int select_dev_in(std::string const& name);
	int select_dev_out(std::string const& name);
	int select_default_dev(bool in, bool out);
	int select_devices_from_key(basic::ConfKeyMulti const& key);

protected:
	PropList& use_prop_list_in() { return _prop_list_in; }
	PropList& use_prop_list_out() { return _prop_list_out; }
	void set_scanned_flag(bool flag) { _scanned_flag = flag; }

private:
	template <class Dev>
	class Side;
	Side<MidiInInterface> side_in();
	Side<MidiOutInterface> side_out();

	MidiMgr* _midi_mgr_ptr = nullptr;
	PropList _prop_list_in;
	PropList _prop_list_out;
	int _cur_id_in = -1;
	int _cur_id_out = -1;
	bool _scanned_flag = false;
};

}  // namespace mppi
