/*
 * Describes one file system object and converts its identity to and from a byte record. The
 * getters go through get_info(), which calls update() to build the description on first use and
 * then reuses it until update_info() asks for a new one. save() and resolve_alias() are a pair and
 * must agree on the record layout.
 */
#include "brn/sys/posix/FileRefImpl.h"

#include "brn/sys/UtcTime.h"
#include "brn/sys/posix/FileStat.h"
#include "brn/sys/posix/OsErr.h"
#include "brn/util/FileDescriptor.h"
#include "brn/zlog/LogMsg.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace brn::sys
{

FileRefImpl::FileRefImpl(FsRef const& ref)
:	_fs_ref(ref)
{
}

FileRefImpl::~FileRefImpl() = default;

FileRefImpl* FileRefImpl::clone() const
{
	return new FileRefImpl(_fs_ref);
}

void FileRefImpl::update() const
{
	if (!_refresh_flag)
	{
		return;
	}
	std::string name;
	UtcTime creation;
	UtcTime modification;
	long long length = 0;
	long flags = 0;

	struct statx stx {};
	// The identity is checked first; statx() then describes the object at that path, a link as a
	// link.
	int ret = _fs_ref.check();
	if (ret == 0 && ::statx(AT_FDCWD, _fs_ref._path.c_str(), AT_SYMLINK_NOFOLLOW,
		STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
	{
		ret = OsErr::conv_errno(errno);
	}
	if (ret != 0)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "FSGetCatalogInfo failed with error %1%", ret);
	}
	else
	{
		name = _fs_ref.get_leaf_name();
		// Hidden follows the leading dot of the name: ".vst" is hidden, "vst" is not.
		const bool hidden_flag = !name.empty() && name[0] == '.';
		flags = util::FileDescriptor::make_flags(
			S_ISDIR(stx.stx_mode), FileStat::is_read_only(stx), hidden_flag, false);
		length = FileStat::read_length(stx);
		FileStat::read_dates(creation, modification, stx);
	}
	// Built after a failure too, with an empty name, length 0 and no flags, so get_info() has an
	// object to return. The failure is kept as well: a later getter does not retry until
	// update_info() is called.
	_info_aptr = std::make_unique<util::FileDescriptor>(name, creation, modification, length, flags);
	_refresh_flag = false;
}

void FileRefImpl::update_info()
{
	_refresh_flag = true;
	update();
}

util::FileDescriptor const& FileRefImpl::get_info() const
{
	update();
	// The reference ends with the next rebuild, since update() replaces the object.
	return *_info_aptr;
}

std::string FileRefImpl::get_name() const
{
	return get_info().get_name();
}

bool FileRefImpl::is_read_only() const
{
	return get_info().is_read_only();
}

bool FileRefImpl::is_hidden() const
{
	return get_info().is_hidden();
}

bool FileRefImpl::is_directory() const
{
	return get_info().is_directory();
}

void FileRefImpl::save(FileRef::AliasData& data) const
{
	const int ret = _fs_ref.check();
	if (ret != 0)
	{
		// No record for an object that is gone: the output holds nothing.
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "FSNewAliasMinimal failed with error %1%", ret);
		data.clear();
		return;
	}
	std::string const& path = _fs_ref._path;
	// "/tmp" takes 5 + 4 = 9 bytes: the magic at 0 to 3, the format at 4, the path from 5.
	data.resize(ALIAS_HEADER_LEN + path.size());
	std::copy(ALIAS_MAGIC, ALIAS_MAGIC + ALIAS_MAGIC_LEN, data.begin());
	data[ALIAS_MAGIC_LEN] = ALIAS_FORMAT;
	std::copy(path.begin(), path.end(), data.begin() + ALIAS_HEADER_LEN);
}

int FileRefImpl::resolve_alias(FsRef& ref, FileRef::AliasData const& data)
{
	// The size test must stay first: it guarantees the bytes read by the tests after it and at
	// least one path character for path[0] below.
	if (data.size() <= static_cast<size_t>(ALIAS_HEADER_LEN)
	 || data.size() > static_cast<size_t>(ALIAS_HEADER_LEN + ALIAS_PATH_MAX)
	 || !std::equal(ALIAS_MAGIC, ALIAS_MAGIC + ALIAS_MAGIC_LEN, data.begin())
	 || data[ALIAS_MAGIC_LEN] != ALIAS_FORMAT)
	{
		return OsErr::Code_PARAM;
	}
	const std::string path(data.begin() + ALIAS_HEADER_LEN, data.end());
	if (path[0] != '/' || path.find('\0') != std::string::npos)
	{
		return OsErr::Code_PARAM;
	}
	// The record names the object itself: a link stays a link, as when it was saved.
	return FsRef::make_from_path(ref, path, false);
}

std::string FileRefImpl::to_fopen() const
{
	if (_fs_ref.check() != 0)
	{
		throw std::runtime_error("brn::sys::FileRefImpl::conv_to_fopen : FSRefMakePath failed");
	}
	return _fs_ref._path;
}

}  // namespace brn::sys
