/*
 * Walks a folder tree and maps numbers rising from 0 to the paths of the bank files found there.
 * scan_dir sets the running number and the converter, which scan_dir_rec uses at every depth, so
 * the recursion relies on being started from there. A file is tested by extension first, and only
 * then loaded in full to prove it usable.
 */
#include "mppi/host/MetaPDirScanner.h"

#include "basic/str_fnc.h"
#include "brn/sys/DirectoryLister.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/FileNamePredicateCi.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <vector>

namespace mppi
{

int MetaPDirScanner::scan_dir(std::map<int, std::string>& map, const char* folder, const char* ext, BankConverterInterface& converter)
{
	int ret = 0;
	_running_nbr = 0;
	_converter_ptr = &converter;
	try
	{
		// Filled apart and swapped in at the end, so an exception midway leaves the caller's map
		// untouched.
		std::map<int, std::string> new_map;
		if (scan_dir_rec(new_map, folder, ext) == 0)
		{
			map.swap(new_map);
		}
	}
	catch (std::exception const&)
	{
		ret = -1;
	}
	_running_nbr = -1;
	_converter_ptr = nullptr;
	return ret;
}

int MetaPDirScanner::scan_dir_rec(std::map<int, std::string>& map, const std::string& folder, const char* ext)
{
	const std::string path = folder + _separator;
	const brn::sys::DirectoryLister lister(path);
	std::vector<long> order(size_t(lister.get_nbr_elt()));
	std::iota(order.begin(), order.end(), 0L);
	// Sorts indices and leaves the listing alone. Files a and b beside a folder c holding d are
	// numbered a 0, b 1, c/d 2.
	std::sort(order.begin(), order.end(), FileNamePredicateCi(lister.get_filelist()));

	int ret = 0;
	for (size_t k = 0; k < order.size() && ret == 0; ++k)
	{
		const brn::util::FileDescriptor& fd = lister[order[k]];
		const std::string name = fd.get_name();
		const std::string full = path + name;
		if (fd.is_directory())
		{
			ret = scan_dir_rec(map, full, ext);
		}
		else if (check_file_name(name, ext) == 0)
		{
			BankManager bank;
			if (load_meta_bank(full, bank, _converter_ptr))
			{
				// The number advances only for a bank that loads, so a refused file leaves no gap.
				map[_running_nbr] = full;
				++_running_nbr;
			}
		}
	}
	return ret;
}

bool MetaPDirScanner::load_meta_bank(const std::string& path, BankManager& bank, BankConverterInterface* converter_ptr)
{
	return BtpbFileOp::load_bank(path.c_str(), bank, converter_ptr, false) == 0
		&& bank.get_nbr_prog() > 0;
}

std::string MetaPDirScanner::keep_extension_only(const std::string& name)
{
	// "x.tar.gz" gives "gz"; a name ending in a dot gives the empty text.
	const size_t pos = name.rfind('.');
	return (pos == std::string::npos) ? std::string() : name.substr(pos + 1);
}

int MetaPDirScanner::check_file_name(const std::string& name, const char* ext)
{
	try
	{
		return basic::strcmp_ci(keep_extension_only(name).c_str(), ext) ? 0 : -1;
	}
	catch (std::exception const&)
	{
		return -2;
	}
}

}  // namespace mppi
