#include "brn/pinst/InstallSequence.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/FreeSpace.h"
#include "brn/pinst/PathExpander.h"
#include "brn/pinst/PrivilegedOp.h"
#include "brn/pinst/Sha256.h"
#include "brn/sys/File.h"
#include "brn/sys/FileRefFactory.h"
#include "brn/sys/FilesystemSpec.h"
#include "brn/sys/Guid.h"
#include "brn/sys/ResourceLoader.h"
#include "brn/util/FileOp.h"
#include "brn/zlog/LogMsg.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brn::pinst
{

namespace
{

typedef zlog::Debugger Dbg;

// An item put aside is named "." + its name + this + a GUID's 32 digits.
constexpr char ASIDE_MARK[] = ".old-";
constexpr size_t GUID_TEXT_LEN = 32;

}  // namespace

InstallSequence::InstallSequence(Engine& engine)
:	_engine(engine)
{
}

void InstallSequence::push_install_command(std::string const& pack, std::string const& path, std::string const& rsrc, std::string const& rc_id, std::string const& rights, int32_t weight, std::string const& sum, bool keep_flag)
{
	_install_map [pack].push_back(Install { path, rsrc, rc_id, rights, weight, sum, keep_flag });
}

void InstallSequence::push_erase_command(std::string const& pack, std::string const& path)
{
	_erase_map [pack].push_back(path);
}

bool InstallSequence::set_replacement(std::string const& pattern, std::string const& replacement)
{
	if (! PathExpander::is_substitution_bounded(pattern, replacement))
	{
		BRN_ZLOG(Dbg::Level_ERROR, "substitution of '%1%' by '%2%' refused: it would never end", pattern.c_str(), replacement.c_str());
		return false;
	}
	_substitution_map [pattern] = replacement;
	return true;
}

bool InstallSequence::make_temp_path()
{
	sys::FileRefSPtr tmp_ref = sys::FileRefFactory::get_temporary();
	_temp_path.clear();
	try
	{
		if (tmp_ref)
		{
			_temp_path = util::FileOp::remove_terminal_delim(tmp_ref->to_utf8_path());
			_temp_path += char(sys::FilesystemSpec::use_instance().get_default_dir_delimiter());
		}
	}
	catch (std::exception const&)
	{
		_temp_path.clear();
	}
	if (_temp_path.empty())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "sys::FileRefFactory::get_temporary failed");
		return false;
	}
	return true;
}

int64_t InstallSequence::compute_total_weight(std::list<std::string> const& packs) const
{
	int64_t total = 0;
	for (std::string const& pack : packs)
	{
		auto it = _install_map.find(pack);
		if (it != _install_map.end())
		{
			for (Install const& entry : it->second)
			{
				total += entry._weight;
			}
		}
	}
	return total;
}

bool InstallSequence::install(std::list<std::string> const& packs)
{
	_failure.clear();
	_cancelled_flag = false;
	if (! make_temp_path())
	{
		fail("Setup found no temporary folder to work in.");
		return false;
	}
	_running_flag = true;
	_done_weight = 0;
	const int64_t total = compute_total_weight(packs);
	// Weights summing to 0 give no finite step: progress jumps to 1 at the end.
	_step = (total != 0) ? float(1.0 / double(total)) : 0.f;
	bool result = check_packs(packs);
	bool installed_flag = false;
	for (std::string const& pack : packs)
	{
		auto it = _install_map.find(pack);
		installed_flag = installed_flag || (it != _install_map.end() && ! it->second.empty());
		if (result && is_running())
		{
			result = install_pack(pack) && result;
		}
		// Lists are consumed whatever happened: a description runs once.
		_erase_map.erase(pack);
		_install_map.erase(pack);
	}
	if (total == 0 && installed_flag && result)
	{
		report(1.f);
	}
	if (! is_running())
	{
		_cancelled_flag = true;
		_failure.clear();
		BRN_ZLOG(Dbg::Level_ERROR, "Installation cancelled by user");
	}
	return result && _running_flag;
}

bool InstallSequence::is_running()
{
	if (_engine.is_cancel_requested())
	{
		_running_flag = false;
	}
	return _running_flag;
}

void InstallSequence::fail(std::string const& sentence)
{
	BRN_ZLOG(Dbg::Level_ERROR, "%1%", sentence.c_str());
	if (_failure.empty())
	{
		_failure = sentence;
	}
}

// Every file that has a checksum is read and compared, and the bytes each
// file system receives are summed, before anything changes.
bool InstallSequence::check_packs(std::list<std::string> const& packs)
{
	std::map<std::string, int64_t> need_map;
	bool ok_flag = true;
	for (std::string const& pack : packs)
	{
		auto it = _install_map.find(pack);
		if (it == _install_map.end())
		{
			continue;
		}
		for (Install const& entry : it->second)
		{
			std::vector<unsigned char> content;
			if (! _engine.use_loader().load(content, entry._rsrc))
			{
				if (! entry._sum.empty())
				{
					fail("The installer's copy of " + entry._rc_id + " is missing: download the installer again.");
					ok_flag = false;
				}
				continue;
			}
			if (! entry._sum.empty() && Sha256::hex_digest(content.data(), content.size()) != entry._sum)
			{
				fail("The installer's copy of " + entry._rc_id + " is damaged (its checksum does not match): download the installer again.");
				ok_flag = false;
				continue;
			}
			std::string dest;
			if (expand(dest, entry._path) == 0)
			{
				// Whole blocks, and one for the folder entry.
				need_map [FreeSpace::find_existing_dir(dest)] += int64_t((content.size() + 8191) / 4096) * 4096;
			}
		}
	}
	return ok_flag && check_space(need_map);
}

bool InstallSequence::check_space(std::map<std::string, int64_t> const& need_map)
{
	std::map<uint64_t, int64_t> need_dev_map;
	std::map<uint64_t, std::string> dir_map;
	for (auto const& [dir, need] : need_map)
	{
		uint64_t dev = 0;
		int64_t avail = 0;
		if (dir.empty() || FreeSpace::query(dir, dev, avail) != 0)
		{
			continue;
		}
		need_dev_map [dev] += need;
		dir_map.emplace(dev, dir);
	}
	for (auto const& [dev, need] : need_dev_map)
	{
		uint64_t dev_chk = 0;
		int64_t avail = 0;
		FreeSpace::query(dir_map [dev], dev_chk, avail);
		if (need > avail)
		{
			const int64_t mib = 1024 * 1024;
			fail("There is not enough free space in " + dir_map [dev] + ": "
				+ std::to_string((need + mib - 1) / mib) + " MB are needed and "
				+ std::to_string(avail / mib) + " MB are free. Make room and run Setup again.");
			return false;
		}
	}
	return true;
}

bool InstallSequence::install_pack(std::string const& pack)
{
	auto erase_it = _erase_map.find(pack);
	auto install_it = _install_map.find(pack);
	if (erase_it == _erase_map.end())
	{
		// Nothing to take back: entries stand or fail on their own.
		return (install_it == _install_map.end()) || execute(install_it->second, nullptr);
	}
	Undo undo;
	bool ok_flag = put_aside(erase_it->second, undo);
	if (ok_flag && install_it != _install_map.end())
	{
		ok_flag = execute(install_it->second, &undo);
	}
	if (! ok_flag || ! is_running())
	{
		undo_pack(undo);
		return false;
	}
	trash_asides(undo);
	return true;
}

// Each existing item goes aside in its own folder (the same file system, so
// a rename) under a hidden name; a missing one counts as erased.
bool InstallSequence::put_aside(PathList& list, Undo& undo)
{
	bool ok_flag = true;
	while (! list.empty() && ok_flag && is_running())
	{
		std::string dest;
		std::string const path = list.front();
		list.pop_front();
		if (! expand_or_fail(dest, path))
		{
			ok_flag = false;
			continue;
		}
		dest = util::FileOp::remove_terminal_delim(dest);
		struct stat st {};
		if (::lstat(dest.c_str(), &st) != 0)
		{
			BRN_ZLOG(Dbg::Level_INFO, "execute_erase : %1% does not exists", dest.c_str());
			continue;
		}
		std::string dir;
		std::string name;
		util::FileOp::split_path_fname(dir, name, dest);
		trash_stale_asides(dir, name, dest);
		sys::Guid guid;
		guid.generate();
		const std::string aside = dir + "." + name + ASIDE_MARK + guid.to_string(false, false);
		const int ret = _engine.use_privileged_op().move(aside, dest);
		if (ret != 0)
		{
			BRN_ZLOG(Dbg::Level_INFO, "execute_erase : move to trash failed for %1%", dest.c_str());
			fail("The earlier " + name + " in " + dir + " could not be moved (" + PrivilegedOp::describe_error(ret) + ").");
			ok_flag = false;
			continue;
		}
		undo._aside_arr.push_back(Aside { dest, aside });
	}
	return ok_flag;
}

// The pack's new files and folders go, newest first, and the items moved
// aside come back.
void InstallSequence::undo_pack(Undo const& undo)
{
	PrivilegedOp& op = _engine.use_privileged_op();
	for (auto it = undo._file_arr.rbegin(); it != undo._file_arr.rend(); ++it)
	{
		op.remove(*it);
	}
	for (auto it = undo._dir_arr.rbegin(); it != undo._dir_arr.rend(); ++it)
	{
		op.remove(*it);
	}
	for (auto it = undo._aside_arr.rbegin(); it != undo._aside_arr.rend(); ++it)
	{
		if (op.move(it->_path, it->_aside_path) != 0)
		{
			fail("The earlier version could not be put back: it is in " + it->_aside_path + ".");
		}
		else
		{
			BRN_ZLOG(Dbg::Level_INFO, "Put back %1%", it->_path.c_str());
		}
	}
}

void InstallSequence::trash_stale_asides(std::string const& dir, std::string const& name, std::string const& dest)
{
	const std::string prefix = "." + name + ASIDE_MARK;
	std::vector<std::string> stale_arr;
	DIR* const dir_ptr = ::opendir(dir.empty() ? "." : dir.c_str());
	if (dir_ptr == nullptr)
	{
		return;
	}
	for (dirent* ent = ::readdir(dir_ptr); ent != nullptr; ent = ::readdir(dir_ptr))
	{
		const std::string entry = ent->d_name;
		if (entry.size() == prefix.size() + GUID_TEXT_LEN && entry.compare(0, prefix.size(), prefix) == 0
		&&  entry.find_first_not_of("0123456789abcdefABCDEF", prefix.size()) == std::string::npos)
		{
			stale_arr.push_back(dir + entry);
		}
	}
	::closedir(dir_ptr);
	std::sort(stale_arr.begin(), stale_arr.end());
	for (std::string const& stale : stale_arr)
	{
		BRN_ZLOG(Dbg::Level_INFO, "An interrupted run left the earlier %1% aside as %2%: it goes to the Trash", dest.c_str(), stale.c_str());
		if (_engine.use_privileged_op().trash(stale, dest) != 0)
		{
			BRN_ZLOG(Dbg::Level_WARNING, "The earlier %1% left aside as %2% could not go to the Trash", dest.c_str(), stale.c_str());
		}
	}
}

void InstallSequence::trash_asides(Undo const& undo)
{
	for (Aside const& aside : undo._aside_arr)
	{
		if (_engine.use_privileged_op().trash(aside._aside_path, aside._path) != 0)
		{
			// The new version is in place: the old one stays aside, named in
			// the log.
			BRN_ZLOG(Dbg::Level_WARNING, "The earlier %1% could not go to the Trash; it stays as %2%", aside._path.c_str(), aside._aside_path.c_str());
		}
	}
}

bool InstallSequence::execute(InstallList& list, Undo* undo_ptr)
{
	bool result = true;
	// With something to take back, the first failure ends the pack.
	while (! list.empty() && is_running() && (result || undo_ptr == nullptr))
	{
		result = execute(list.front(), undo_ptr) && result;
		list.pop_front();
	}
	return result && is_running();
}

void InstallSequence::note_missing_dirs(std::string const& dest, Undo& undo) const
{
	std::vector<std::string> missing;
	std::string dir = dest;
	for (;;)
	{
		const size_t pos = dir.find_last_of('/');
		if (pos == std::string::npos || pos == 0)
		{
			break;
		}
		dir.resize(pos);
		struct stat st {};
		if (::lstat(dir.c_str(), &st) == 0)
		{
			break;
		}
		missing.push_back(dir);
	}
	undo._dir_arr.insert(undo._dir_arr.end(), missing.rbegin(), missing.rend());
}

bool InstallSequence::execute(Install const& entry, Undo* undo_ptr)
{
	// The content is read first: a missing resource leaves the destination
	// and its folders untouched.
	std::vector<unsigned char> content;
	bool ok_flag = _engine.use_loader().load(content, entry._rsrc);
	if (! ok_flag)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "resource %1% - %2% not found", entry._rsrc.c_str(), entry._rc_id.c_str());
		fail("The installer's copy of " + entry._rc_id + " is missing: download the installer again.");
	}
	std::string dest;
	ok_flag = ok_flag && is_running() && expand_or_fail(dest, entry._path);
	struct stat dest_st {};
	if (ok_flag && entry._keep_flag && ::lstat(dest.c_str(), &dest_st) == 0)
	{
		BRN_ZLOG(Dbg::Level_INFO, "%1% is there already and stays as it is", dest.c_str());
		_done_weight += entry._weight;
		report(float(double(_done_weight) * _step));
		return true;
	}
	if (ok_flag)
	{
		if (undo_ptr != nullptr)
		{
			note_missing_dirs(dest, *undo_ptr);
		}
		const int ret = _engine.use_privileged_op().complete(dest);
		if (ret != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "complete for %1% failed with error %2%", dest.c_str(), ret);
			fail("Setup could not make the folders for " + dest + " (" + PrivilegedOp::describe_error(ret) + ").");
			ok_flag = false;
		}
	}
	std::string tmp_path;
	ok_flag = ok_flag && move_to_temp(tmp_path, content, dest, entry._weight);
	if (ok_flag)
	{
		const int ret = move(dest, tmp_path);
		if (ret != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "move %1% to %2% failed with error %3%", tmp_path.c_str(), dest.c_str(), ret);
			fail("Setup could not put " + dest + " in place (" + PrivilegedOp::describe_error(ret) + ").");
			ok_flag = false;
		}
		else
		{
			tmp_path.clear();
			if (undo_ptr != nullptr)
			{
				undo_ptr->_file_arr.push_back(dest);
			}
		}
	}
	if (ok_flag)
	{
		const int ret = set_rights(dest, entry._rights);
		if (ret != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "set_rights %1% to %2% failed with error %3%", entry._rights.c_str(), dest.c_str(), ret);
			fail("Setup could not set the rights of " + dest + " (" + PrivilegedOp::describe_error(ret) + ").");
			ok_flag = false;
		}
	}
	if (! tmp_path.empty())
	{
		// Nothing of a failed entry stays behind in the temporary folder.
		::unlink(tmp_path.c_str());
	}
	_done_weight += entry._weight;
	report(float(double(_done_weight) * _step));
	return ok_flag;
}

bool InstallSequence::move_to_temp(std::string& tmp_path, std::vector<unsigned char> const& content, std::string const& dest_path, int32_t weight)
{
	// Beside the destination when the user may write there, so the final
	// rename never crosses file systems; else in the temporary folder.
	std::string dest_dir;
	std::string dest_name;
	util::FileOp::split_path_fname(dest_dir, dest_name, dest_path);
	dest_dir = util::FileOp::remove_terminal_delim(dest_dir);
	const bool beside_flag = ! dest_dir.empty() && ::access(dest_dir.c_str(), W_OK) == 0;
	sys::Guid guid;
	guid.generate();
	tmp_path = (beside_flag ? dest_dir + "/" : _temp_path) + guid.to_string(false, false);
	if (! is_running())
	{
		tmp_path.clear();
		return false;
	}
	return write_chunks(tmp_path, content, weight);
}

bool InstallSequence::write_chunks(std::string const& tmp_path, std::vector<unsigned char> const& content, int32_t weight)
{
	BRN_ZLOG(Dbg::Level_INFO, "Writing on disk, target %1%", tmp_path.c_str());
	sys::File file;
	int ret = file.open(tmp_path.c_str(), sys::File::make_flags(false, true, true, true));
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "file.open (move_to_temp) for %1% failed with error %2%", tmp_path.c_str(), ret);
		return false;
	}
	bool ok_flag = true;
	float progress = float(double(_done_weight) * _step);
	const size_t size = content.size();
	for (size_t pos = 0; pos < size && ok_flag && is_running(); pos += CHUNK_LEN)
	{
		const size_t len = std::min(size - pos, size_t(CHUNK_LEN));
		ret = file.write(content.data() + pos, long(len));
		if (ret != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "file.write (move_to_temp) for %1% failed with error %2%", tmp_path.c_str(), ret);
			ok_flag = false;
		}
		progress += float(double(weight) * (double(len) / double(size)) * _step);
		report(progress);
	}
	ret = file.close();
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "file.close (move_to_temp) for %1% failed with error %2%", tmp_path.c_str(), ret);
		ok_flag = false;
	}
	return ok_flag && is_running();
}

int InstallSequence::expand(std::string& out, std::string const& path) const
{
	std::string work = path;
	for (auto const& [pattern, replacement] : _substitution_map)
	{
		std::string next;
		if (! PathExpander::expand_all(next, work, pattern, replacement))
		{
			BRN_ZLOG(Dbg::Level_ERROR, "substitution of '%1%' in %2% does not end", pattern.c_str(), path.c_str());
			return -1;
		}
		work.swap(next);
	}
	bool found = false;
	return PathExpander::expand_platform(out, work, found);
}

bool InstallSequence::expand_or_fail(std::string& out, std::string const& path)
{
	const int ret = expand(out, path);
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "expand for %1% failed with error %2%", path.c_str(), ret);
		fail("Setup could not find or make the folder it installs into (" + PrivilegedOp::describe_error(ret) + ").");
	}
	return ret == 0;
}

int InstallSequence::move(std::string const& to, std::string const& from)
{
	BRN_ZLOG(Dbg::Level_INFO, "Moving %1% to %2%", from.c_str(), to.c_str());
	const int ret = _engine.use_privileged_op().move(to, from);
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Moving %1% to %2% failed with error %3%", from.c_str(), to.c_str(), ret);
	}
	return ret;
}

int InstallSequence::set_rights(std::string const& path, std::string const& rights)
{
	BRN_ZLOG(Dbg::Level_INFO, "Setting right %1% to %2%", rights.c_str(), path.c_str());
	int ret = 0;
	if (rights == "r")
	{
		ret = _engine.use_privileged_op().set_right_resource(path);
	}
	else if (rights == "rx")
	{
		ret = _engine.use_privileged_op().set_right_executable(path);
	}
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Setting right to %1% failed with error %2%", path.c_str(), ret);
	}
	return ret;
}

void InstallSequence::report(float progress)
{
	_engine.notify_progress(progress);
}

}  // namespace brn::pinst
