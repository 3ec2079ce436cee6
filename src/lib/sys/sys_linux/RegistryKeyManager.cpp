#include "sys/sys_linux/RegistryKeyManager.h"

#include "basic/str_fnc.h"
#include "brn/sys/FileRefFactory.h"
#include "brn/sys/FileReplace.h"
#include "brn/sys/posix/OsErr.h"
#include "brn/zlog/LogMsg.h"
#include "sys/sys_linux/MacFile.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys
{

namespace
{

typedef brn::zlog::Debugger Dbg;

std::string make_child_path(std::string const& parent, std::string const& name)
{
	return (!parent.empty() && parent.back() == '/') ? parent + name : parent + "/" + name;
}

int last_errno()
{
	return brn::sys::OsErr::conv_errno(errno);
}

// Why a key file could not be read whole.
enum Damage
{
	Damage_NONE = 0,
	Damage_CUT,       // a length or string runs past the end
	Damage_TOO_LONG,  // a length above the limit
	Damage_NO_MEMORY,
	Damage_READ       // the system failed the read (logged)
};

char const* describe(Damage damage)
{
	return (damage == Damage_CUT) ? "it ends inside an entry" : "a length is above the limit";
}

// Only a cut or an impossible length is damage of the file itself; a read
// that the system fails leaves the file as it is.
bool is_damage(Damage damage)
{
	return damage == Damage_CUT || damage == Damage_TOO_LONG;
}

// Reads exactly len bytes of the remaining ones: what lies past the end of
// the file is damage, not a failed read. fail_fmt_0 logs a failed read.
Damage read_bytes(MacFile& key_file, void* data_ptr, std::uint32_t len, std::uint64_t& remaining,
                  char const* fail_fmt_0 = "RegistryKeyManager::read_node_key_map key_file.read failed with err = %1%.")
{
	if (len > remaining)
	{
		return Damage_CUT;
	}
	const MacFile::Error err = key_file.read(data_ptr, long(len));
	if (err != MacFile::Error_OK)
	{
		BRN_ZLOG(Dbg::Level_ERROR, fail_fmt_0, int(err));
		return Damage_READ;
	}
	remaining -= len;
	return Damage_NONE;
}

Damage read_str(MacFile& key_file, std::string& str, std::uint64_t& remaining)
{
	std::uint32_t len = 0;
	Damage damage = read_bytes(key_file, &len, sizeof(len), remaining);
	if (damage != Damage_NONE)
	{
		return damage;
	}
	if (len > RegistryKeyManager::MAX_STR_LEN)
	{
		return Damage_TOO_LONG;
	}
	if (len > remaining)
	{
		return Damage_CUT;
	}
	try
	{
		str.resize(len);
	}
	catch (std::bad_alloc const&)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "RegistryKeyManager::read_node_key_map key.resize bad_alloc catched");
		return Damage_NO_MEMORY;
	}
	catch (...)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "RegistryKeyManager::read_node_key_map key.resize exception catched");
		return Damage_NO_MEMORY;
	}
	return read_bytes(key_file, str.data(), len, remaining);
}

// A second name for the damaged file, beside it, that names no file yet: an
// older damaged copy is never replaced. Empty when no name could be made.
std::string link_aside(std::string const& path, int& err)
{
	constexpr int MAX_COPIES = 100;
	err = 0;
	for (int k = 1; k <= MAX_COPIES; ++k)
	{
		const std::string aside = path + ".damaged" + ((k == 1) ? std::string() : "." + std::to_string(k));
		// A key file that is a link: the file it names is the damaged one.
		if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), AT_SYMLINK_FOLLOW) == 0)
		{
			return aside;
		}
		if (errno == EEXIST)
		{
			continue;
		}
		// A file system without hard links: the file moves aside instead.
		if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
		{
			return aside;
		}
		if (errno != EEXIST)
		{
			err = last_errno();
			return std::string();
		}
	}
	err = brn::sys::OsErr::Code_DUPLICATE;
	return std::string();
}

bool write_str(MacFile& key_file, std::string const& str)
{
	const std::uint32_t len = std::uint32_t(str.size());
	MacFile::Error err = key_file.write(&len, sizeof(len));
	if (err == MacFile::Error_OK)
	{
		err = key_file.write(str.data(), long(len));
	}
	if (err != MacFile::Error_OK)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "RegistryKeyManager::write_node_key_map key_file.write failed with err = %1%.", int(err));
		return false;
	}
	return true;
}

}  // namespace

RegistryKeyManager& RegistryKeyManager::use_instance()
{
	static RegistryKeyManager instance;
	return instance;
}

int RegistryKeyManager::get_key(std::string const& path, std::string const& key, std::string& value)
{
	BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::get_key %1% : %2% enter.", path.c_str(), key.c_str());
	if (!check_rel_path_name(path))
	{
		throw std::runtime_error("sys::RegistryKeyManager::get_key () : rel_path is invalid.");
	}

	KeyMap key_map;
	const std::string folder_ref = get_parent_key_ref(path);
	const bool read_ok_flag = !folder_ref.empty() && read_node_key_map(folder_ref, key_map) == 0;

	auto const it = key_map.find(basic::to_lcase(key));
	if (it == key_map.end())
	{
		// A key that was never set is the usual case of a first start; only
		// a node that could not be read is worth a warning.
		BRN_ZLOG(read_ok_flag ? Dbg::Level_INFO : Dbg::Level_WARNING, "RegistryKeyManager::get_key key name not found [%1% | %2% | %3%].", path.c_str(), key.c_str(), value.c_str());
		return -1;
	}
	value = it->second;
	BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::get_key key name found = '%1%'.", value.c_str());
	return 0;
}

int RegistryKeyManager::set_key(std::string const& path, std::string const& key, std::string const& value)
{
	BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::set_key %1% : %2% = %3% enter.", path.c_str(), key.c_str(), value.c_str());
	if (!check_rel_path_name(path))
	{
		throw std::runtime_error("sys::RegistryKeyManager::set_key () : rel_path is invalid.");
	}
	// The reader drops a node whose file holds a longer string.
	if (key.size() > MAX_STR_LEN || value.size() > MAX_STR_LEN)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "RegistryKeyManager::set_key key or value longer than %1% bytes.", long(MAX_STR_LEN));
		return -1;
	}

	const std::string folder_ref = get_parent_key_ref(path);
	if (folder_ref.empty())
	{
		return -1;
	}
	KeyMap key_map;
	// Writing over a file that could not be read would lose its other keys.
	if (read_node_key_map(folder_ref, key_map) != 0)
	{
		return -1;
	}
	key_map [basic::to_lcase(key)] = value;
	if (write_node_key_map(folder_ref, key_map) != 0)
	{
		return -1;
	}
	BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::set_key OK.");
	return 0;
}

std::string RegistryKeyManager::get_registry_path()
{
	BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::get_registry_path...");
	const brn::sys::FileRefSPtr ref = brn::sys::FileRefFactory::get_user_preferences();
	std::string path;
	try
	{
		if (ref)
		{
			path = ref->to_utf8_path();
		}
	}
	catch (std::runtime_error const&)
	{
		path.clear();
	}
	if (path.empty())
	{
		throw std::runtime_error("sys::RegistryKeyManager::get_registry_path () : Cannot find preferences path.");
	}
	return path;
}

std::string RegistryKeyManager::get_parent_key_ref(std::string const& path)
{
	std::vector<std::string> comp_arr;
	split_path(comp_arr, path);
	std::string folder_ref = get_registry_path();
	for (auto const& comp : comp_arr)
	{
		// An empty component names no further folder.
		if (comp.empty())
		{
			continue;
		}
		folder_ref = create_directory(folder_ref, comp);
		if (folder_ref.empty())
		{
			break;
		}
	}
	return folder_ref;
}

std::string RegistryKeyManager::create_directory(std::string const& parent_ref, std::string const& name)
{
	const std::string dir_path = make_child_path(parent_ref, name);
	if (::mkdir(dir_path.c_str(), 0777) != 0)
	{
		if (errno != EEXIST)
		{
			BRN_ZLOG(Dbg::Level_PANIC, "RegistryKeyManager::create_directory : The directory %1% was not created due to error %2%", name.c_str(), last_errno());
			return std::string();
		}

		// Something of that name exists: a folder accepts a file inside.
		const std::string dummy_path = make_child_path(dir_path, "d");
		const int fd = ::open(dummy_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (fd >= 0)
		{
			::close(fd);
			if (::unlink(dummy_path.c_str()) != 0)
			{
				BRN_ZLOG(Dbg::Level_ERROR, "RegistryKeyManager::create_directory : FSDeleteObject dummy_ref failed with error %1%", last_errno());
			}
		}
		else
		{
			const int err = last_errno();
			BRN_ZLOG(Dbg::Level_ERROR, "RegistryKeyManager::create_directory : FSCreateFileUnicode in %1% failed with error %2%", name.c_str(), err);
			if (err == brn::sys::OsErr::Code_DIR_NOT_FOUND)
			{
				// Not a folder: the node cannot be made here.
				return std::string();
			}
		}
	}
	BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::create_directory : Created directory %1%", name.c_str());
	return dir_path;
}

void RegistryKeyManager::split_path(std::vector<std::string>& comp_arr, std::string const& path)
{
	comp_arr.clear();
	size_t pos = 0;
	while (pos < path.size())
	{
		size_t end = path.find('/', pos);
		if (end == std::string::npos)
		{
			end = path.size();
		}
		comp_arr.push_back(path.substr(pos, end - pos));
		pos = end + 1;
	}
}

bool RegistryKeyManager::check_rel_path_name(std::string const& path)
{
	for (const char c : path)
	{
		const bool ok_flag =
			   c == ' ' || c == '-' || c == '.' || c == '/' || c == '_'
			|| (c >= '0' && c <= '9')
			|| (c >= 'A' && c <= 'Z')
			|| (c >= 'a' && c <= 'z');
		if (!ok_flag)
		{
			return false;
		}
	}
	std::vector<std::string> comp_arr;
	split_path(comp_arr, path);
	for (auto const& comp : comp_arr)
	{
		if (comp == "." || comp == "..")
		{
			return false;
		}
	}
	return true;
}

int RegistryKeyManager::read_node_key_map(std::string const& folder_ref, KeyMap& key_map)
{
	BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::read_node_key_map...");
	MacFile key_file(folder_ref, KEY_FILE_NAME);
	const MacFile::Error open_err = key_file.open(MacFile::OpenMode_READ);
	if (open_err != MacFile::Error_OK)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "RegistryKeyManager::read_node_key_map MacFile::open failed with error %1%.", int(open_err));
		return -1;
	}

	struct stat st {};
	std::uint64_t remaining = (::stat(key_file.get_file_ref().c_str(), &st) == 0) ? std::uint64_t(st.st_size) : 0;
	if (remaining == 0)
	{
		// The node has had no value yet: the usual case of a first start.
		BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::read_node_key_map no key stored yet.");
		key_file.close();
		BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::read_node_key_map end.");
		return 0;
	}

	KeyMap read_map;
	std::uint32_t nbr_key = 0;
	Damage damage = read_bytes(key_file, &nbr_key, sizeof(nbr_key), remaining,
		"RegistryKeyManager::read_node_key_map can't read nbr_key, err = %1%.");
	for (std::uint32_t k = 0; k < nbr_key && damage == Damage_NONE; ++k)
	{
		std::string key;
		std::string value;
		damage = read_str(key_file, key, remaining);
		if (damage == Damage_NONE)
		{
			damage = read_str(key_file, value, remaining);
		}
		if (damage == Damage_NONE)
		{
			read_map [key] = value;
		}
	}
	key_file.close();

	int ret_val = 0;
	if (is_damage(damage))
	{
		ret_val = keep_damaged_file(folder_ref, read_map, describe(damage));
	}
	else if (damage != Damage_NONE)
	{
		// Logged where it failed; set_key writes nothing over this file.
		ret_val = -1;
	}
	for (auto const& kv : read_map)
	{
		key_map [kv.first] = kv.second;
	}

	BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::read_node_key_map end.");
	return ret_val;
}

// The damaged file keeps a name of its own beside the key file, and the keys
// read before the damage take its place: nothing the user stored is lost,
// and the next read finds a sound file.
int RegistryKeyManager::keep_damaged_file(std::string const& folder_ref, KeyMap const& key_map, char const* why_0)
{
	const std::string path = make_child_path(folder_ref, KEY_FILE_NAME);
	int err = 0;
	const std::string aside = link_aside(path, err);
	if (aside.empty())
	{
		BRN_ZLOG(Dbg::Level_WARNING, "RegistryKeyManager::read_node_key_map the key file %1% is damaged (%2%) and could not be kept aside (error %3%): it stays as it is.", path.c_str(), why_0, err);
		return -1;
	}
	if (write_node_key_map(folder_ref, key_map) != 0)
	{
		BRN_ZLOG(Dbg::Level_WARNING, "RegistryKeyManager::read_node_key_map the key file %1% is damaged (%2%) and the %3% keys before the damage could not be written: it is kept as %4%.", path.c_str(), why_0, long(key_map.size()), aside.c_str());
		return -1;
	}
	BRN_ZLOG(Dbg::Level_WARNING, "RegistryKeyManager::read_node_key_map the key file %1% is damaged (%2%): the %3% keys before the damage are kept, the damaged file is kept as %4%.", path.c_str(), why_0, long(key_map.size()), aside.c_str());
	return 0;
}

// The new content goes to a temporary file beside the key file and is renamed
// over it, so a failed write leaves the previous keys whole.
int RegistryKeyManager::write_node_key_map(std::string const& folder_ref, KeyMap const& key_map)
{
	BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::write_node_key_map...");
	brn::sys::FileReplace replace(make_child_path(folder_ref, KEY_FILE_NAME));
	// Beside the file the key file names, when it is a link.
	const std::string tmp_path = replace.get_tmp_path();
	const std::string tmp_name = replace.get_tmp_name();
	const std::string tmp_folder = tmp_path.substr(0, tmp_path.size() - tmp_name.size());

	bool ok_flag = false;
	{
		MacFile key_file(tmp_folder, tmp_name);
		const MacFile::Error open_err = key_file.open(MacFile::OpenMode_WRITE);
		if (open_err != MacFile::Error_OK)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "RegistryKeyManager::write_node_key_map MacFile::open failed with error %1%.", int(open_err));
		}
		else
		{
			const std::uint32_t nbr_key = std::uint32_t(key_map.size());
			const MacFile::Error nbr_err = key_file.write(&nbr_key, sizeof(nbr_key));
			ok_flag = (nbr_err == MacFile::Error_OK);
			if (!ok_flag)
			{
				BRN_ZLOG(Dbg::Level_ERROR, "RegistryKeyManager::write_node_key_map can't write nbr_key, err = %1%.", int(nbr_err));
			}
			for (auto it = key_map.begin(); ok_flag && it != key_map.end(); ++it)
			{
				ok_flag = write_str(key_file, it->first) && write_str(key_file, it->second);
			}
			ok_flag = (key_file.close() == MacFile::Error_OK) && ok_flag;
		}
	}
	if (ok_flag)
	{
		if (replace.commit() != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "RegistryKeyManager::write_node_key_map rename failed with error %1%.", last_errno());
			ok_flag = false;
		}
	}
	if (!ok_flag)
	{
		return -1;
	}

	BRN_ZLOG(Dbg::Level_INFO, "RegistryKeyManager::write_node_key_map end.");
	return 0;
}

}  // namespace sys
