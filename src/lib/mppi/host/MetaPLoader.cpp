#include "mppi/host/MetaPLoader.h"

#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/host/MetaPDirScanner.h"
#include "sys/SimpleMessageBox.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace mppi
{

MetaPLoader::MetaPLoader()
{
	_scan_req_buf.mark_as_read();
}

void MetaPLoader::init(const std::string& ext)
{
	_ext = ext;
	_filter.set_requester(*this);
}

void MetaPLoader::load_metapatch_req(int program)
{
	_req_prog.store(program, std::memory_order_release);
}

void MetaPLoader::dir_scan_req(const std::string& folder)
{
	_scan_req_buf.write(folder);
}

void MetaPLoader::do_process()
{
	process_scan_req();
	if (_next_flag && publish_bank(_next_bank))
	{
		_next_flag = false;
	}
	process_prog_req();
}

void MetaPLoader::process_scan_req()
{
	try
	{
		std::string folder;
		if (!_scan_req_buf.read(folder))
		{
			return;
		}
		MetaPDirScanner scanner;
		ProgMap new_map;
		if (scanner.scan_dir(new_map, folder.c_str(), _ext.c_str(), _dsp_ptr->get_converter()) == 0)
		{
			_prog_map.swap(new_map);
			char txt_0[64];
			std::snprintf(txt_0, sizeof(txt_0), "%ld meta patches mapped.", long(_prog_map.size()));
			sys::SimpleMessageBox::ask("Mapping done", txt_0, sys::SimpleMessageBox::Type_OK, 0);
		}
		else
		{
			sys::SimpleMessageBox::ask("Mapping failed", "Scan failed", sys::SimpleMessageBox::Type_OK, 0);
		}
	}
	catch (std::exception const&)
	{
		sys::SimpleMessageBox::ask("Mapping failed", "Scan raised an exception", sys::SimpleMessageBox::Type_OK, 0);
	}
}

void MetaPLoader::process_prog_req()
{
	if (_req_prog.load(std::memory_order_relaxed) < 0)
	{
		return;
	}
	const int program = _req_prog.exchange(-1, std::memory_order_acq_rel);
	const auto it = _prog_map.find(program);
	if (it != _prog_map.end())
	{
		load_metapatch(it->second.c_str());
	}
}

void MetaPLoader::load_metapatch(const char* path)
{
	BankManager bank;
	if (_dsp_ptr == nullptr
	||  !MetaPDirScanner::load_meta_bank(path, bank, &_dsp_ptr->get_converter()))
	{
		return;
	}
	// A bank still waiting from before is older than this one.
	_next_flag = false;
	if (!publish_bank(bank))
	{
		// The audio thread is handing over the previous bank; the next
		// background tick publishes this one.
		std::swap(_next_bank, bank);
		_next_flag = true;
	}
}

bool MetaPLoader::publish_bank(BankManager& bank)
{
	// Takes back a bank the audio thread has not taken yet: the newer wins.
	int state = BankState_READY;
	if (!_bank_state.compare_exchange_strong(state, BankState_EMPTY, std::memory_order_acq_rel)
	&&  state != BankState_EMPTY)
	{
		return false;
	}
	std::swap(_bank, bank);
	_bank_state.store(BankState_READY, std::memory_order_release);
	return true;
}

void MetaPLoader::post_load_check()
{
	if (_bank_state.load(std::memory_order_relaxed) != BankState_READY)
	{
		return;
	}
	int state = BankState_READY;
	if (!_bank_state.compare_exchange_strong(state, BankState_TAKEN, std::memory_order_acq_rel))
	{
		return;
	}
	HostDspInterface* host_ptr = (_dsp_ptr == nullptr) ? nullptr : _dsp_ptr->get_host();
	if (host_ptr != nullptr)
	{
		host_ptr->update_bank(_bank);
		host_ptr->set_program(_bank[0], LOAD_PRIORITY);
	}
	_bank_state.store(BankState_EMPTY, std::memory_order_release);
}

int MetaPLoader::encode_map_key_content(basic::ConfKeyMulti& key) const
{
	try
	{
		key.clear();
		for (auto const& entry : _prog_map)
		{
			char name_0[32];
			std::snprintf(name_0, sizeof(name_0), "%d", entry.first);
			key.push_back(basic::ConfKeyData(std::string(name_0), entry.second));
		}
	}
	catch (std::exception const&)
	{
		return -1;
	}
	return 0;
}

void MetaPLoader::decode_map_key_content(const basic::ConfKeyMulti& key)
{
	ProgMap new_map;
	for (long i = 0; i < key.get_nbr_keys(); ++i)
	{
		const basic::ConfKeyData* data_ptr = dynamic_cast<const basic::ConfKeyData*>(&key.use_key(i));
		if (data_ptr == nullptr)
		{
			continue;
		}
		const basic::ConfKeyContentString* str_ptr = dynamic_cast<const basic::ConfKeyContentString*>(data_ptr->use_content());
		const std::string name = data_ptr->get_name();
		if (str_ptr == nullptr || name.empty() || !std::isdigit(static_cast<unsigned char>(name[0])))
		{
			continue;
		}
		const long nbr = std::strtol(name.c_str(), nullptr, 10);
		if (nbr > 0x7FFFFFFFL)
		{
			continue;
		}
		new_map[int(nbr)] = str_ptr->get_text();
	}
	_prog_map.swap(new_map);
}

int MetaPLoader::save_settings(basic::ConfKeyMulti& parent)
{
	basic::ConfKeyMulti key(SETTINGS_KEY);
	const int ret = encode_map_key_content(key);
	if (ret != 0)
	{
		return ret;
	}
	parent.add_unique(key);
	return 0;
}

int MetaPLoader::load_settings(const basic::ConfKeyMulti& parent)
{
	const long index = parent.find_index_multi(SETTINGS_KEY);
	if (index < 0)
	{
		return 0;
	}
	const basic::ConfKeyMulti* key_ptr = dynamic_cast<const basic::ConfKeyMulti*>(&parent.use_key(index));
	if (key_ptr != nullptr)
	{
		decode_map_key_content(*key_ptr);
	}
	return 0;
}

}  // namespace mppi
