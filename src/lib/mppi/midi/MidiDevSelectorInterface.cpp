/*
 * Selects, saves and reloads the MIDI input and output devices, with one Side template doing the
 * work for both directions. A Side works on the selector's current id and device list, reaches the
 * back ends through the do_select virtuals and hands the device to the MIDI manager. Devices must
 * be scanned before they can be selected, as ids are positions in the list. Loading settings first
 * selects both devices by name, then lets each read its own settings.
 */
#include "mppi/midi/MidiDevSelectorInterface.h"

#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/str_fnc.h"
#include "mppi/midi/MidiInInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/midi/MidiOutInterface.h"

namespace mppi
{

// Saving and loading both use these names, so changing one cuts off settings already stored under
// it.
const char MidiDevSelectorInterface::KEY_PORT_IN_0[] = "port_in";
const char MidiDevSelectorInterface::KEY_PORT_OUT_0[] = "port_out";
const char MidiDevSelectorInterface::KEY_NAME_0[] = "name";
const char MidiDevSelectorInterface::NAME_NONE_0[] = "none";

// What differs between the input and the output side; one code serves both.
template <class Dev>
class MidiDevSelectorInterface::Side
{
public:
	// Holds references into the selector, so a Side is made for one call and must not outlive the
	// selector.
	Side(MidiDevSelectorInterface& sel, int& cur_id, PropList& list, const char* key_0)
	:	_sel(sel), _cur_id(cur_id), _list(list), _key_0(key_0) {}

	int select(int id);
	int select(std::string const& name);
	int save(basic::ConfKeyMulti& parent);
	int select_from_key(basic::ConfKeyMulti const& key);
	int load(basic::ConfKeyMulti const& key);

private:
	Dev* get_dev() const;
	void set_dev(Dev* dev_ptr);
	int do_select(int id, Dev*& dev_ptr);

	MidiDevSelectorInterface& _sel;
	int& _cur_id;
	PropList& _list;
	const char* _key_0;
};

// These specialisations hold the calls that differ by direction. They must stay ahead of the code
// that uses them, since C++ forbids specialising a member after its implicit instantiation.
template <>
MidiInInterface* MidiDevSelectorInterface::Side<MidiInInterface>::get_dev() const
{
	return (_sel._midi_mgr_ptr != nullptr) ? _sel._midi_mgr_ptr->get_input_device() : nullptr;
}

template <>
MidiOutInterface* MidiDevSelectorInterface::Side<MidiOutInterface>::get_dev() const
{
	return (_sel._midi_mgr_ptr != nullptr) ? _sel._midi_mgr_ptr->get_output_device() : nullptr;
}

template <>
void MidiDevSelectorInterface::Side<MidiInInterface>::set_dev(MidiInInterface* dev_ptr)
{
	if (_sel._midi_mgr_ptr != nullptr)
	{
		_sel._midi_mgr_ptr->set_input_device(dev_ptr);
	}
}

template <>
void MidiDevSelectorInterface::Side<MidiOutInterface>::set_dev(MidiOutInterface* dev_ptr)
{
	if (_sel._midi_mgr_ptr != nullptr)
	{
		_sel._midi_mgr_ptr->set_output_device(dev_ptr);
	}
}

template <>
int MidiDevSelectorInterface::Side<MidiInInterface>::do_select(int id, MidiInInterface*& dev_ptr)
{
	return _sel.do_select_dev_in(id, dev_ptr);
}

template <>
int MidiDevSelectorInterface::Side<MidiOutInterface>::do_select(int id, MidiOutInterface*& dev_ptr)
{
	return _sel.do_select_dev_out(id, dev_ptr);
}

// The audio thread may be in the old device's process_pre: it is
// disconnected before the manager lets go of it, and the new one is handed
// over only once connected. Devices outlive every selection.
template <class Dev>
int MidiDevSelectorInterface::Side<Dev>::select(int id)
{
	// -1 is valid and means no device.
	if (id < -1 || id >= int(_list.size()))
	{
		return Err_INVALID_ID;
	}
	if (Dev* old_ptr = get_dev())
	{
		const int ret = old_ptr->disconnect();
		if (ret != 0)
		{
			// The old device is still selected at this point: neither _cur_id nor the manager has
			// changed.
			return ret;
		}
	}
	// From here on, a failure leaves nothing selected rather than a half-opened device.
	_cur_id = -1;
	set_dev(nullptr);

	Dev* dev_ptr = nullptr;
	// Called for -1 too, so that the back ends can release the device they had opened.
	int ret = do_select(id, dev_ptr);
	if (ret != 0)
	{
		return ret;
	}
	if (dev_ptr != nullptr)
	{
		ret = dev_ptr->connect();
		if (ret != 0)
		{
			return ret;
		}
	}
	// The id is recorded even if the back ends succeeded without giving a device; save then writes
	// the name alone.
	_cur_id = id;
	set_dev(dev_ptr);
	return 0;
}

template <class Dev>
int MidiDevSelectorInterface::Side<Dev>::select(std::string const& name)
{
	// The first match wins when names repeat. With no match found stays -1, so an unknown name
	// deselects the current device, and so does "none" unless a device bears that name.
	int found = -1;
	for (size_t index = 0; index < _list.size() && found < 0; ++index)
	{
		if (basic::strcmp_ci(_list[index]._name.c_str(), name.c_str()))
		{
			found = int(index);
		}
	}
	return select(found);
}

template <class Dev>
int MidiDevSelectorInterface::Side<Dev>::save(basic::ConfKeyMulti& parent)
{
	basic::ConfKeyMulti port(_key_0);
	Dev* dev_ptr = get_dev();
	if (_cur_id >= 0 && _cur_id < int(_list.size()))
	{
		// Stores the name, not the id, because ids follow the scan order and may differ next time.
		port.push_back(basic::ConfKeyData(KEY_NAME_0, _list[size_t(_cur_id)]._name));
		if (dev_ptr != nullptr)
		{
			const int ret = dev_ptr->save_settings(port);
			if (ret != 0)
			{
				// Leaves before add_unique, so a failing device adds no partial port to the
				// parent.
				return ret;
			}
		}
	}
	else
	{
		port.push_back(basic::ConfKeyData(KEY_NAME_0, NAME_NONE_0));
	}
	parent.add_unique(port);
	return 0;
}

template <class Dev>
int MidiDevSelectorInterface::Side<Dev>::select_from_key(basic::ConfKeyMulti const& key)
{
	// For the input the path is "port_in/name". An empty name keeps the current selection, unlike
	// "none", which goes through the search.
	const std::string name = key.get_key_str(std::string(_key_0) + "/" + KEY_NAME_0);
	return name.empty() ? 0 : select(name);
}

template <class Dev>
int MidiDevSelectorInterface::Side<Dev>::load(basic::ConfKeyMulti const& key)
{
	Dev* dev_ptr = get_dev();
	const long index = key.find_index_multi(_key_0, 0);
	// No device, or no port key, is not an error: there is nothing to load.
	if (_cur_id < 0 || dev_ptr == nullptr || index < 0)
	{
		return 0;
	}
	// The cast relies on find_index_multi giving the index of a ConfKeyMulti.
	return dev_ptr->load_settings(static_cast<basic::ConfKeyMulti const&>(key[index]));
}

MidiDevSelectorInterface::Side<MidiInInterface> MidiDevSelectorInterface::side_in()
{
	return Side<MidiInInterface>(*this, _cur_id_in, _prop_list_in, KEY_PORT_IN_0);
}

MidiDevSelectorInterface::Side<MidiOutInterface> MidiDevSelectorInterface::side_out()
{
	return Side<MidiOutInterface>(*this, _cur_id_out, _prop_list_out, KEY_PORT_OUT_0);
}

int MidiDevSelectorInterface::save_settings(basic::ConfKeyMulti& parent)
{
	const int ret = side_in().save(parent);
	if (ret != 0)
	{
		return ret;
	}
	return side_out().save(parent);
}

int MidiDevSelectorInterface::load_settings(basic::ConfKeyMulti const& key)
{
	// Selection must come first, because load passes the settings to whichever device is current.
	int ret = select_devices_from_key(key);
	if (ret == 0)
	{
		ret = side_in().load(key);
	}
	if (ret == 0)
	{
		ret = side_out().load(key);
	}
	return ret;
}

int MidiDevSelectorInterface::scan_devices()
{
	int ret = scan_dev_in();
	if (ret == 0)
	{
		ret = scan_dev_out();
	}
	if (ret == 0)
	{
		// Set only after both scans succeed; a failed scan leaves the flag as it was.
		_scanned_flag = true;
	}
	return ret;
}

int MidiDevSelectorInterface::select_dev_in(int id)
{
	return side_in().select(id);
}

int MidiDevSelectorInterface::select_dev_out(int id)
{
	return side_out().select(id);
}

int MidiDevSelectorInterface::select_dev_in(std::string const& name)
{
	return side_in().select(name);
}

int MidiDevSelectorInterface::select_dev_out(std::string const& name)
{
	return side_out().select(name);
}

int MidiDevSelectorInterface::select_default_dev(bool in, bool out)
{
	// A direction that is not wanted, or whose list is empty, is deselected rather than left
	// alone. If the input fails, the output is not touched.
	const int ret = select_dev_in((in && ! _prop_list_in.empty()) ? 0 : -1);
	if (ret != 0)
	{
		return ret;
	}
	return select_dev_out((out && ! _prop_list_out.empty()) ? 0 : -1);
}

int MidiDevSelectorInterface::select_devices_from_key(basic::ConfKeyMulti const& key)
{
	// The input goes first, and its failure leaves the output selection unchanged.
	const int ret = side_in().select_from_key(key);
	if (ret != 0)
	{
		return ret;
	}
	return side_out().select_from_key(key);
}

}  // namespace mppi
