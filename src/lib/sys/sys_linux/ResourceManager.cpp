/*
 * Delivers the bytes of resources, named by type and name, from the plug-in's resources folder.
 * _method selects the storage: one file for each resource, or one block for each type that
 * load_resource splits into named records. get_resource loads what is missing into _file_cache or
 * _type_cache and hands out pointers into these caches. With individual files, the copying, head,
 * version and comparison methods look in _file_cache first and add nothing to it, so bytes already
 * handed out take precedence over the disk. A resource that cannot be delivered ends in
 * std::runtime_error, and the caches are changed without a lock.
 */
#include "sys/sys_linux/ResourceManager.h"

#include "basic/str_fnc.h"
#include "brn/zlog/LogMsg.h"
#include "sys/FileOp.h"
#include "sys/VarMac.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys
{

namespace
{

typedef brn::zlog::Debugger Dbg;

constexpr char RESOURCES_FOLDER[] = "/Contents/Resources/";
// Seconds within which a file changed is taken as still changing.
constexpr time_t RECENT_CHANGE_S = 2;

// OPEN covers a path that cannot be opened or is a folder, FTELL a file whose length cannot be
// found; callers turn the two into different exception texts.
enum class ReadResult
{
	OK,
	OPEN,
	FTELL
};

// Null for a file that cannot be opened; a folder counts as one.
std::FILE* open_file(std::string const& path)
{
	std::FILE* file_ptr = std::fopen(path.c_str(), "rb");
	if (file_ptr == nullptr)
	{
		return nullptr;
	}
	struct stat st {};
	// fopen in read mode can succeed on a folder, so the type is checked on the open file itself.
	if (::fstat(fileno(file_ptr), &st) != 0 || S_ISDIR(st.st_mode))
	{
		std::fclose(file_ptr);
		return nullptr;
	}
	return file_ptr;
}

// Whole file into data.
ReadResult read_whole_file(ResourceManager::ByteArray& data, std::string const& path)
{
	std::FILE* file_ptr = open_file(path);
	if (file_ptr == nullptr)
	{
		return ReadResult::OPEN;
	}
	long length = -1;
	if (std::fseek(file_ptr, 0, SEEK_END) == 0)
	{
		length = std::ftell(file_ptr);
	}
	// A length still at -1 means that the seek or ftell failed; the second seek returns to the
	// start for the read.
	if (length < 0 || std::fseek(file_ptr, 0, SEEK_SET) != 0)
	{
		std::fclose(file_ptr);
		return ReadResult::FTELL;
	}
	data.resize(size_t(length));
	// A file that shrank meanwhile gives what it still holds.
	const size_t nbr_read = (length > 0) ? std::fread(data.data(), 1, data.size(), file_ptr) : 0;
	data.resize(nbr_read);
	std::fclose(file_ptr);
	return ReadResult::OK;
}

// At most max_len bytes from the start of the file, in one open and one read:
// the editor reads hundreds of picture heads at start-up. A folder reads as an
// error.
ReadResult read_file_head(ResourceManager::ByteArray& data, std::string const& path, size_t max_len)
{
	const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
	{
		return ReadResult::OPEN;
	}
	struct stat st {};
	// With max_len 0 the loop below reads nothing and could not notice a folder, so the type is
	// asked for here. Otherwise the first read fails on a folder and the extra system call is
	// saved.
	bool ok = (max_len > 0 || (::fstat(fd, &st) == 0 && ! S_ISDIR(st.st_mode)));
	// The buffer gets its full size for the read and is cut to the bytes received afterwards, so a
	// file shorter than max_len gives a shorter head and no error.
	data.resize(max_len);
	size_t got = 0;
	while (ok && got < max_len)
	{
		const ssize_t n = ::read(fd, data.data() + got, max_len - got);
		if (n > 0)
		{
			got += size_t(n);
		}
		else if (n == 0)
		{
			break;
		}
		else if (errno != EINTR)
		{
			ok = false;
		}
	}
	::close(fd);
	data.resize(got);
	return ok ? ReadResult::OK : ReadResult::OPEN;
}

// Reads len bytes at pos, short only at the end of the file.
bool read_at(int fd, brn::archi::UByte* ptr, size_t len, off_t pos)
{
	// One pread may deliver less than asked, so the loop goes on behind the bytes it has. The end
	// of the file before len bytes gives false, as does an error other than an interrupted call.
	size_t got = 0;
	while (got < len)
	{
		const ssize_t n = ::pread(fd, ptr + got, len - got, pos + off_t(got));
		if (n > 0)
		{
			got += size_t(n);
		}
		else if (n == 0 || errno != EINTR)
		{
			return false;
		}
	}
	return true;
}

// Two regular files of one size and the same bytes. The pieces are small, so
// nothing lands in fresh memory.
bool is_same_file_content(std::string const& path, std::string const& other_path)
{
	const brn::sys::FdCloser fd { ::open(path.c_str(), O_RDONLY | O_CLOEXEC) };
	const brn::sys::FdCloser other_fd { ::open(other_path.c_str(), O_RDONLY | O_CLOEXEC) };
	struct stat st {};
	struct stat other_st {};
	if (   fd._fd < 0 || other_fd._fd < 0
	    || ::fstat(fd._fd, &st) != 0 || ::fstat(other_fd._fd, &other_st) != 0
	    || ! S_ISREG(st.st_mode) || ! S_ISREG(other_st.st_mode) || st.st_size != other_st.st_size)
	{
		return false;
	}
	constexpr size_t piece_len = 8192;
	brn::archi::UByte piece [piece_len];
	brn::archi::UByte other_piece [piece_len];
	for (off_t pos = 0; pos < st.st_size; pos += off_t(piece_len))
	{
		// The last piece is shorter: 10000 bytes are compared as 8192 and then 1808. Two empty
		// files skip the loop and count as the same.
		const size_t len = size_t(std::min(off_t(piece_len), st.st_size - pos));
		if (   ! read_at(fd._fd, piece, len, pos) || ! read_at(other_fd._fd, other_piece, len, pos)
		    || std::memcmp(piece, other_piece, len) != 0)
		{
			return false;
		}
	}
	return true;
}

// Two types have an extension that differs from their folder's name: apic2 files lie in folder
// apic2 and end in ".apic", wave files lie in folder wave and end in ".wav". The argument must be
// in lower case already.
std::string get_extension(std::string const& type_lc)
{
	if (type_lc == "apic2")
	{
		return "apic";
	}
	if (type_lc == "wave")
	{
		return "wav";
	}
	return type_lc;
}

void swap_word(brn::archi::UByte* ptr)
{
	std::swap(ptr [0], ptr [3]);
	std::swap(ptr [1], ptr [2]);
}

// memcpy reads the word in native order without asking for an aligned address.
std::uint32_t read_word(brn::archi::UByte const* ptr)
{
	std::uint32_t val = 0;
	std::memcpy(&val, ptr, sizeof(val));
	return val;
}

// Swaps nbr_words 32-bit words at offset when they lie inside data.
void swap_words(ResourceManager::ByteArray& data, std::uint64_t offset, std::uint64_t nbr_words)
{
	const std::uint64_t size = data.size();
	// The offset is tested first so that size - offset cannot wrap, and the division avoids an
	// overflow of nbr_words * 4. With 40 bytes and offset 36 one word fits; a request for two
	// changes nothing.
	if (offset > size || nbr_words > (size - offset) / 4)
	{
		return;
	}
	for (std::uint64_t k = 0; k < nbr_words; ++k)
	{
		swap_word(&data [size_t(offset + k * 4)]);
	}
}

}  // namespace

ResourceManager& ResourceManager::use_instance()
{
	static ResourceManager instance;
	return instance;
}

// The caches are kept, so a type already in _type_cache still answers with its earlier content
// after a change between the block methods.
void ResourceManager::set_resource_method(ResourceMethod method)
{
	BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::set_resource_method #%1%", int(method));
	_method = method;
}

// The pointer refers to bytes held by the cache, which the caller must not free. The output
// arguments are set after a successful lookup, so an exception leaves them unchanged.
void ResourceManager::get_resource(brn::archi::UByte const*& data_ptr, std::int64_t& length, std::string const& type, std::string const& name)
{
	BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::get_resource type = %1%, name = %2%...", type.c_str(), name.c_str());

	if (_method == ResourceMethod_BUNDLE_INDIVIDUAL_FILES)
	{
		get_individual_file(data_ptr, length, type, name);
	}
	else
	{
		// The type is looked up as written here: two spellings that differ in case get an entry
		// each, unlike in _file_cache, whose keys hold the type in lower case.
		auto type_it = _type_cache.find(type);
		if (type_it == _type_cache.end())
		{
			BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::get_resource : resource '%1%' '%2%' not loaded ; load now", type.c_str(), name.c_str());
			ResourceMap res_map;
			load_resource(res_map, type);
			// The insertion follows a complete load; when load_resource throws, no half-filled
			// type stays behind and the next call tries again.
			type_it = _type_cache.emplace(type, std::move(res_map)).first;
			BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::get_resource : resource inserted");
		}
		auto const res_it = type_it->second.find(name);
		if (res_it == type_it->second.end())
		{
			throw std::runtime_error("Resource not found. Type = " + type + " Name = " + name);
		}
		data_ptr = res_it->second.data();
		length = std::int64_t(res_it->second.size());
	}

	BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::get_resource OK.");
}

void ResourceManager::get_individual_file(brn::archi::UByte const*& data_ptr, std::int64_t& length, std::string const& type, std::string const& name)
{
	BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::get_resource ResourceMethod_BUNDLE_INDIVIDUAL_FILES...");

	const std::string folder_word = basic::to_lcase(type);
	const FileKey key(folder_word, name);
	auto it = _file_cache.find(key);
	if (it == _file_cache.end())
	{
		const std::string path = find_individual_file(folder_word, name);
		BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::get_resource opening file path = %1%...", path.c_str());

		ByteArray data;
		switch (read_whole_file(data, path))
		{
		case ReadResult::OPEN:  throw std::runtime_error("Can't find file " + path);
		case ReadResult::FTELL: throw std::runtime_error("ftell failed.");
		case ReadResult::OK:    break;
		}
		// Reached after a whole read, so a failed file is not remembered and can be found by a
		// later call.
		it = _file_cache.emplace(key, std::move(data)).first;
		++_nbr_read_map [folder_word];
	}
	data_ptr = it->second.data();
	length = std::int64_t(it->second.size());

	BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::get_resource ResourceMethod_BUNDLE_INDIVIDUAL_FILES OK.");
}

// Gives the caller bytes of its own. An individual file that is not cached is read straight into
// data and stays uncached, so a second copy reads and counts it again; the other cases go through
// get_resource.
void ResourceManager::copy_resource(ByteArray& data, std::string const& type, std::string const& name)
{
	if (_method == ResourceMethod_BUNDLE_INDIVIDUAL_FILES)
	{
		const std::string type_lc = basic::to_lcase(type);
		if (_file_cache.find(FileKey(type_lc, name)) == _file_cache.end())
		{
			const std::string path = find_individual_file(type_lc, name);
			switch (read_whole_file(data, path))
			{
			case ReadResult::OPEN:  throw std::runtime_error("Can't find file " + path);
			case ReadResult::FTELL: throw std::runtime_error("ftell failed.");
			case ReadResult::OK:    break;
			}
			++_nbr_read_map [type_lc];
			return;
		}
	}
	brn::archi::UByte const* data_ptr = nullptr;
	std::int64_t length = 0;
	get_resource(data_ptr, length, type, name);
	data.assign(data_ptr, data_ptr + length);
}

// A text that changes when the file is replaced or altered, made of its path, device, inode, size
// and times. An empty result means that no version can be given: another storage method, a cached
// file whose bytes no longer follow the disk, no regular file, or a change too recent.
std::string ResourceManager::get_file_version(std::string const& type, std::string const& name) const
{
	if (_method != ResourceMethod_BUNDLE_INDIVIDUAL_FILES)
	{
		return std::string();
	}
	const std::string type_lc = basic::to_lcase(type);
	if (_file_cache.find(FileKey(type_lc, name)) != _file_cache.end())
	{
		return std::string();
	}
	const std::string path = find_individual_file(type_lc, name);
	struct stat st {};
	if (::stat(path.c_str(), &st) != 0 || ! S_ISREG(st.st_mode))
	{
		return std::string();
	}
	// A file changed within the file system's time steps of this look could
	// change again with the same times: it has no version until it is older.
	timespec now {};
	::clock_gettime(CLOCK_REALTIME, &now);
	// With the clock at 100, a file changed at 99 or 100 has no version yet and one changed at 98
	// has; a time in the future gives none either.
	if (st.st_mtim.tv_sec > now.tv_sec - RECENT_CHANGE_S)
	{
		return std::string();
	}
	return path + '\n' + std::to_string(st.st_dev) + ' ' + std::to_string(st.st_ino) + ' ' + std::to_string(st.st_size)
		+ ' ' + std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec)
		+ ' ' + std::to_string(st.st_ctim.tv_sec) + '.' + std::to_string(st.st_ctim.tv_nsec);
}

// False also stands for "not known": with block storage, or once either file is cached, the disk
// is not compared, since it may differ from the bytes in use.
bool ResourceManager::has_same_bytes(std::string const& type, std::string const& name, std::string const& other_name) const
{
	if (_method != ResourceMethod_BUNDLE_INDIVIDUAL_FILES)
	{
		return false;
	}
	const std::string type_lc = basic::to_lcase(type);
	if (   _file_cache.find(FileKey(type_lc, name)) != _file_cache.end()
	    || _file_cache.find(FileKey(type_lc, other_name)) != _file_cache.end())
	{
		return false;
	}
	return is_same_file_content(find_individual_file(type_lc, name), find_individual_file(type_lc, other_name));
}

std::string ResourceManager::get_file_path(std::string const& type, std::string const& name) const
{
	if (_method != ResourceMethod_BUNDLE_INDIVIDUAL_FILES)
	{
		return std::string();
	}
	// Where neither file is, the type's folder is where it belongs.
	const auto [in_folder, beside] = get_individual_paths(basic::to_lcase(type), name);
	// The file beside is taken if it is the only one there. Unlike find_individual_file, the
	// answer for a missing resource is the path in the type's folder.
	return (! FileOp::is_existing(in_folder) && FileOp::is_existing(beside)) ? beside : in_folder;
}

std::string ResourceManager::get_resources_folder()
{
	return VarMac::use_instance().get_plugin_path() + RESOURCES_FOLDER;
}

std::string ResourceManager::find_individual_file(std::string const& type_lc, std::string const& name) const
{
	const auto [in_folder, beside] = get_individual_paths(type_lc, name);
	// Existence is tested for the first place alone. When both are missing the second path comes
	// back, and it is the caller's open that fails.
	return FileOp::is_existing(in_folder) ? in_folder : beside;
}

// The file in its type's folder, and directly in the resources folder.
std::pair<std::string, std::string> ResourceManager::get_individual_paths(std::string const& type_lc, std::string const& name) const
{
	const std::string res_path = get_resources_folder();
	const std::string file_name = name + "." + get_extension(type_lc);
	// For type wave and name x this gives "wave/x.wav" and "x.wav", both under the resources
	// folder.
	return { res_path + type_lc + "/" + file_name, res_path + file_name };
}

void ResourceManager::read_resource_head(ByteArray& head, std::string const& type, std::string const& name, std::int64_t max_len)
{
	// A negative limit counts as 0, which would otherwise become a huge unsigned length.
	const size_t len_max = size_t(std::max(max_len, std::int64_t(0)));
	if (_method == ResourceMethod_BUNDLE_INDIVIDUAL_FILES)
	{
		const std::string type_lc = basic::to_lcase(type);
		auto const it = _file_cache.find(FileKey(type_lc, name));
		// A cached file skips the disk and has its head cut from the cached bytes at the end of
		// this method.
		if (it == _file_cache.end())
		{
			// The type folder's table first, then the type folder, then the
			// resources folder, without a separate look for the file.
			if (read_listed_head(head, type_lc, name, len_max))
			{
				return;
			}
			const auto [in_folder, beside] = get_individual_paths(type_lc, name);
			// The second place is tried after any failure of the first, not just a missing file.
			// Heads read here are neither cached nor counted in _nbr_read_map.
			if (   read_file_head(head, in_folder, len_max) != ReadResult::OK
			    && read_file_head(head, beside, len_max) != ReadResult::OK)
			{
				throw std::runtime_error("Can't find file " + beside);
			}
			return;
		}
	}
	brn::archi::UByte const* data_ptr = nullptr;
	std::int64_t length = 0;
	get_resource(data_ptr, length, type, name);
	head.assign(data_ptr, data_ptr + std::min(size_t(length), len_max));
}

// The head from the type folder's table, for a file that is there with the
// size the table names: one look at the file instead of an open and a read.
bool ResourceManager::read_listed_head(ByteArray& head, std::string const& type_lc, std::string const& name, std::size_t max_len)
{
	HeadFolder const& folder = use_head_folder(VarMac::use_instance().get_plugin_path() + RESOURCES_FOLDER + type_lc);
	const std::string file_name = name + "." + get_extension(type_lc);
	ResourceHeadTable::Entry const* const entry_ptr = folder._table.find(file_name);
	// A stored head is enough when it covers max_len or holds the whole file. With 64 bytes stored
	// of 1000, a limit of 32 is served and 100 is refused; with 64 stored of 64, a limit of 100
	// gives the 64 bytes.
	if (   entry_ptr == nullptr
	    || (std::int64_t(max_len) > entry_ptr->head_len && entry_ptr->head_len < entry_ptr->file_size))
	{
		return false;
	}
	struct stat st {};
	// The name is resolved against the open folder, which spares a walk of the full path. A
	// missing file or another size gives false, and the caller then reads the file itself.
	if (   ::fstatat(folder._dir._fd, file_name.c_str(), &st, 0) != 0
	    || ! S_ISREG(st.st_mode) || std::int64_t(st.st_size) != entry_ptr->file_size)
	{
		return false;
	}
	head.assign(entry_ptr->head_ptr, entry_ptr->head_ptr + std::min(std::int64_t(max_len), entry_ptr->head_len));
	return true;
}

// Loads a folder's head table at the first request and keeps it with an open descriptor of the
// folder for later size checks.
ResourceManager::HeadFolder const& ResourceManager::use_head_folder(std::string const& folder)
{
	auto it = _head_folder_map.find(folder);
	if (it == _head_folder_map.end())
	{
		// The entry is made before the table is read and stays if that fails, so a folder without
		// a usable table costs one attempt and not one for each head.
		it = _head_folder_map.try_emplace(folder).first;
		ByteArray image;
		if (read_whole_file(image, folder + "/" + ResourceHeadTable::FILE_NAME) == ReadResult::OK)
		{
			HeadFolder& made = it->second;
			if (made._table.read(std::move(image)))
			{
				// Opened once the table has been accepted. If this open fails, the fstatat in
				// read_listed_head fails too and heads come from the files.
				made._dir._fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
			}
		}
	}
	return it->second;
}

// Counts whole reads of individual files by get_individual_file and copy_resource. Cache hits,
// heads and block files do not count; a type never read gives 0.
std::int64_t ResourceManager::get_nbr_files_read(std::string const& type) const
{
	auto const it = _nbr_read_map.find(basic::to_lcase(type));
	return (it != _nbr_read_map.end()) ? it->second : 0;
}

void ResourceManager::load_resource(ResourceMap& res_map, std::string const& type)
{
	BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::load_resource...");

	ByteArray block;
	switch (_method)
	{
	case ResourceMethod_RSRC:              read_resource(block, type); break;
	case ResourceMethod_BUNDLE_TYPE_FILES: read_bundle_file(block, type); break;
	// Individual files have no block to split, so that method must not come here.
	default:                               throw std::runtime_error("Unexpected resource method");
	}

	// Records of: name, 0, big-endian 32-bit length, data; filling the block.
	const size_t block_size = block.size();
	size_t pos = 0;
	while (pos < block_size)
	{
		size_t end = pos;
		while (end < block_size && block [end] != 0)
		{
			++end;
		}
		// A name without its closing 0 is refused. Past this test end lies inside the block, so
		// pos is at most block_size and the subtractions below cannot wrap.
		if (end >= block_size)
		{
			throw std::runtime_error("Unexpected EOR while reading rsrc name. Type = " + type);
		}
		std::string name(reinterpret_cast<char const*>(block.data() + pos), end - pos);
		pos = end + 1;

		if (block_size - pos < 4)
		{
			throw std::runtime_error("Unexpected EOR while reading rsrc size. Type = " + type);
		}
		// The bytes 0, 0, 1, 2 give 256 + 2 = 258. Assembling them by shifts works on a machine of
		// either byte order.
		const size_t length =
			  (size_t(block [pos    ]) << 24)
			| (size_t(block [pos + 1]) << 16)
			| (size_t(block [pos + 2]) <<  8)
			|  size_t(block [pos + 3]);
		pos += 4;

		if (block_size - pos < length)
		{
			throw std::runtime_error("Unexpected EOR while reading rsrc data. Type = " + type);
		}
		const auto first = block.begin() + std::ptrdiff_t(pos);
		// A name that occurs twice keeps the data of its last record; a length of 0 makes an empty
		// resource.
		res_map [name] = ByteArray(first, first + std::ptrdiff_t(length));
		// A record "ab", 0, length 3 and three bytes moves pos from 0 to 3, 7 and 10, where the
		// next name starts or the block ends.
		pos += length;
	}

	BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::load_resource OK.");
}

// Throws for every type; the length of the type name decides the text of the exception.
void ResourceManager::read_resource(ByteArray& /*data*/, std::string const& type)
{
	BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::read_resource...");
	if (type.size() > 255)
	{
		throw std::runtime_error("rsrc type name > 255. Type = " + type);
	}
	// No classic resource file is ever open on this system.
	throw std::runtime_error("Can't find rsrc 'RSRC' name = " + type);
}

void ResourceManager::read_bundle_file(ByteArray& data, std::string const& type)
{
	BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::read_bundle_file...");
	// The block file is named after the type in lower case, without an extension, directly in the
	// resources folder.
	const std::string path = VarMac::use_instance().get_plugin_path() + RESOURCES_FOLDER + basic::to_lcase(type);
	switch (read_whole_file(data, path))
	{
	case ReadResult::OPEN:  throw std::runtime_error("Can't find file " + path);
	case ReadResult::FTELL: throw std::runtime_error("ftell failed. Type = " + type);
	case ReadResult::OK:    break;
	}
	BRN_ZLOG(Dbg::Level_INFO, "ResourceManager::read_bundle_file OK.");
}

// Reverses the 32-bit words of a picture in place: the header and then the palette or the pixels.
// Data shorter than the 36-byte header is left as it is. A second call would reverse the words
// again, so it must run once on a given buffer.
void ResourceManager::apic_little_to_big_endian(ByteArray& data)
{
	constexpr size_t NBR_HEADER_WORDS = 9;
	if (data.size() < NBR_HEADER_WORDS * 4)
	{
		return;
	}
	// Words: marker, header size, type, depth, width, height, nbr palette
	// colours, pixel data offset, palette offset.
	std::fill(data.begin(), data.begin() + 4, brn::archi::UByte(0));
	// Word 0 is left out, as it has just been set to zero and reads the same in both orders.
	for (size_t k = 1; k < NBR_HEADER_WORDS; ++k)
	{
		swap_word(&data [k * 4]);
	}
	// Sizes and offsets are taken after the swap above, because read_word uses the native order.
	const std::uint32_t depth = read_word(&data [3 * 4]);
	const std::uint64_t width = read_word(&data [4 * 4]);
	const std::uint64_t height = read_word(&data [5 * 4]);
	const std::uint64_t nbr_colors = read_word(&data [6 * 4]);
	const std::uint64_t pixel_ofs = read_word(&data [7 * 4]);
	const std::uint64_t palette_ofs = read_word(&data [8 * 4]);
	// At depth 8 the words to reverse are the palette colours and the pixel data stays untouched;
	// at depth 24 each pixel is one word. Other depths get their header changed and nothing else.
	if (depth == 8)
	{
		swap_words(data, palette_ofs, nbr_colors);
	}
	else if (depth == 24)
	{
		// Both factors are below 2^32, so the 64-bit product cannot overflow; swap_words then
		// refuses a count that does not fit the data.
		swap_words(data, pixel_ofs, width * height);
	}
}

// Short form for C strings: null counts as an empty string and the length is dropped, so the
// caller must know from the data where it ends. Exceptions of the manager pass through.
brn::archi::UByte const* get_resource(char const* type, char const* name)
{
	brn::archi::UByte const* data_ptr = nullptr;
	std::int64_t length = 0;
	ResourceManager::use_instance().get_resource(data_ptr, length, (type != nullptr) ? type : "", (name != nullptr) ? name : "");
	return data_ptr;
}

}  // namespace sys
