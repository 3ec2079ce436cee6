/*
 * Moves client settings between memory and one file by way of a key tree. Saving builds a
 * "Default" root, lets the clients add their keys in registration order, turns the tree into text
 * and hands it to save_file; loading runs load_file, has the key factory parse the text, then
 * shows the same root to each client in turn. One running result is passed by reference through
 * the hooks: a non-zero value stops the client loop, but the post hook still runs and can change
 * it.
 */
#include "basic/SettingMgrInterface.h"

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"
#include "basic/SettingClientInterface.h"
#include "brn/sys/FileReplace.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>


namespace basic
{

int SettingMgrInterface::register_client(SettingClientInterface& client)
{
	// Looked up before the append, since afterwards the client would be found every time. A
	// duplicate is still added: the code returned only reports it, and the client then needs one
	// unregister call per registration.
	const bool known = (get_client_pos(client) >= 0);
	_client_list.push_back(&client);
	return known ? Err_ALREADY_REGISTERED : 0;
}

int SettingMgrInterface::unregister_client(SettingClientInterface& client)
{
	const auto it = std::find(_client_list.begin(), _client_list.end(), &client);
	if (it == _client_list.end())
	{
		return Err_NOT_REGISTERED;
	}
	_client_list.erase(it);
	// Only the first registration was removed. Err_STILL_REGISTERED therefore comes with a removal
	// that did take place.
	return (get_client_pos(client) >= 0) ? Err_STILL_REGISTERED : 0;
}

int SettingMgrInterface::unregister_all_clients()
{
	_client_list.clear();
	return 0;
}

long SettingMgrInterface::get_client_pos(SettingClientInterface const& client) const
{
	const auto it = std::find(_client_list.begin(), _client_list.end(), &client);
	return (it == _client_list.end()) ? -1 : long(it - _client_list.begin());
}

int SettingMgrInterface::save_settings(std::string const& pathname)
{
	int ret_val = 0;
	ConfKeyMulti root("Default");
	do_save_settings_pre(root, pathname, ret_val);
	for (size_t i = 0; ret_val == 0 && i < _client_list.size(); ++i)
	{
		ret_val = _client_list[i]->save_settings(root);
	}
	// Runs after a failure too. The text is written only if the result is 0 once this hook
	// returns.
	do_save_settings_post(root, pathname, ret_val);

	std::string text;
	if (ret_val == 0)
	{
		try
		{
			ret_val = root.write_to_string(text);
		}
		catch (std::runtime_error const&)
		{
			ret_val = Err_WRITE_TEXT;
		}
	}
	if (ret_val == 0)
	{
		ret_val = save_file(text, pathname);
	}
	return ret_val;
}

int SettingMgrInterface::load_settings(std::string const& pathname)
{
	std::string text;
	int ret_val = load_file(text, pathname);
	if (ret_val != 0)
	{
		return ret_val;
	}

	ConfKeyFactory& factory = ConfKeyFactory::get_instance();
	std::unique_ptr<ConfKeyInterface> key;
	try
	{
		key.reset(factory.create_key(text));
	}
	catch (std::runtime_error const&)
	{
		// A key name holding a path delimiter: the file holds no usable key.
		return int(ConfKeyFactory::Err_NO_KEY) + int(Err_READER_OFFSET);
	}
	if (!key)
	{
		// The factory's code is shifted by -1024: a -3 would come out as -1027.
		return factory.get_last_error() + Err_READER_OFFSET;
	}

	// An empty multi key reads back as a data key holding an empty list.
	if (auto* data = dynamic_cast<ConfKeyData*>(key.get()))
	{
		auto const* list = dynamic_cast<ConfKeyContentMulti const*>(data->use_content());
		if (list == nullptr || list->get_nbr_contents() != 0)
		{
			return Err_BAD_ROOT;
		}
		// The new key has copied what it needs from data before the assignment destroys the key
		// data points into. Clients then get a multi key without children, and the cast below
		// holds.
		key = std::make_unique<ConfKeyMulti>(data->get_name());
	}
	auto const& root = dynamic_cast<ConfKeyMulti const&>(*key);

	do_load_settings_pre(root, pathname, ret_val);
	for (size_t i = 0; ret_val == 0 && i < _client_list.size(); ++i)
	{
		ret_val = _client_list[i]->load_settings(root);
	}
	do_load_settings_post(root, pathname, ret_val);
	return ret_val;
}

// Written to a temporary file beside the target and renamed over it, so a
// failed save leaves the previous settings whole.
int SettingMgrInterface::save_file(std::string const& content, std::string const& pathname)
{
	brn::sys::FileReplace replace(pathname);
	{
		std::ofstream file(replace.get_tmp_path(), std::ios::binary | std::ios::trunc);
		if (!file.is_open())
		{
			return Err_FILE_OPEN_WRITE;
		}
		file.write(content.data(), std::streamsize(content.size()));
		// Closed by hand before the test: buffered bytes may reach the disk only here, and the
		// destructor would hide a failure.
		file.close();
		if (file.fail())
		{
			return Err_FILE_WRITE;
		}
	}
	// Committed outside the block, once the stream is closed.
	return (replace.commit() == 0) ? 0 : Err_FILE_WRITE;
}

int SettingMgrInterface::load_file(std::string& content, std::string const& pathname)
{
	content.clear();
	std::ifstream file(pathname, std::ios::binary);
	if (!file.is_open())
	{
		return Err_FILE_OPEN_READ;
	}
	std::string line;
	while (std::getline(file, line))
	{
		// getline drops the newline, so one is put back. A last line without one gains it: "a\nb"
		// is returned as "a\nb\n".
		content += line;
		content += '\n';
	}
	// Reaching the end sets the fail bit as well, so only the bad bit tells a read error.
	if (file.bad())
	{
		return Err_FILE_READ;
	}
	return 0;
}

void SettingMgrInterface::do_load_settings_pre(ConfKeyMulti const&, std::string const&, int&) {}
void SettingMgrInterface::do_load_settings_post(ConfKeyMulti const&, std::string const&, int&) {}
void SettingMgrInterface::do_save_settings_pre(ConfKeyMulti&, std::string const&, int&) {}
void SettingMgrInterface::do_save_settings_post(ConfKeyMulti&, std::string const&, int&) {}

}  // namespace basic
