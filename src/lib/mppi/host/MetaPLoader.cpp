/*
 * Turns program numbers into bank loads. Requests wait in two places, _req_prog and _scan_req_buf,
 * and do_process empties both in the background step: a scan replaces _prog_map, while a program
 * number is looked up there and its file loaded and given to the host adapter. The same map goes
 * to and from the settings as one key per program. The DSP part must be set before the first scan,
 * which uses it unchecked.
 */
#include "mppi/host/MetaPLoader.h"

#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/host/MetaPDirScanner.h"
#include "sys/SimpleMessageBox.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>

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
	// One atomic store, with no allocation on the audio thread. Requests 5 then 9 before the next
	// step load only 9.
	_req_prog.store(program, std::memory_order_release);
}

void MetaPLoader::dir_scan_req(const std::string& folder)
{
	_scan_req_buf.write(folder);
}

void MetaPLoader::do_process()
{
	// The scan goes first, so a program request waiting in the same step is looked up in the new
	// map.
	process_scan_req();
	process_prog_req();
}

bool MetaPLoader::do_is_idle() const
{
	return ! _scan_req_buf.has_unread() && _req_prog.load(std::memory_order_relaxed) < 0;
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
			// Swapped only on success: a failed scan keeps the previous map.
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
	// Takes and clears the slot in one operation. With a separate load and store, a request
	// arriving between them would be erased.
	const int program = _req_prog.exchange(-1, std::memory_order_acq_rel);
	const auto it = _prog_map.find(program);
	// A number the map lacks is dropped and the current bank stays.
	if (it != _prog_map.end())
	{
		load_metapatch(it->second.c_str());
	}
}

// The adapter's bank belongs to the main thread: the bank is given to it here,
// and it reaches the audio thread through the adapter's double buffer.
void MetaPLoader::load_metapatch(const char* path)
{
	BankManager bank;
	// The reader logs why a file is refused; an empty bank is this loader's.
	if (_dsp_ptr == nullptr || BtpbFileOp::load_bank(path, bank, &_dsp_ptr->get_converter(), false) != 0)
	{
		return;
	}
	if (bank.get_nbr_prog() <= 0)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_WARNING, "MetaPLoader::load_metapatch the meta patch %1% is refused: it holds no program.", path);
		return;
	}
	HostDspInterface* const host_ptr = _dsp_ptr->get_host();
	if (host_ptr != nullptr && bank.get_nbr_prog() > 0)
	{
		// The bank is posted before its first program is set, so the adapter already has the bank
		// that program belongs to.
		host_ptr->update_bank(bank);
		host_ptr->set_program(bank[0], LOAD_PRIORITY);
	}
}

int MetaPLoader::encode_map_key_content(basic::ConfKeyMulti& key) const
{
	try
	{
		key.clear();
		for (auto const& entry : _prog_map)
		{
			char name_0[32];
			// The key's name is the number in decimal, 130 as "130", which decode_map_key_content
			// reads back.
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
		// The digit test also refuses a minus sign, so no negative number enters the map. An
		// unsuitable key is skipped and the others still load.
		if (str_ptr == nullptr || name.empty() || !std::isdigit(static_cast<unsigned char>(name[0])))
		{
			continue;
		}
		const long nbr = std::strtol(name.c_str(), nullptr, 10);
		if (nbr > 0x7FFFFFFFL)
		{
			continue;
		}
		// Names that give the same number, such as "7" and "007", share one entry, and the later
		// key wins.
		new_map[int(nbr)] = str_ptr->get_text();
	}
	// Replaces the whole map; entries absent from the settings do not survive.
	_prog_map.swap(new_map);
}

int MetaPLoader::save_settings(basic::ConfKeyMulti& parent)
{
	basic::ConfKeyMulti key(SETTINGS_KEY);
	// Encoded into a local key first, so a failure leaves parent unchanged.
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
		// Settings without this key are no error, and the current map stays.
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
