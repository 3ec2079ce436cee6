#include "brn/pinst/InstallSequence.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/FreeSpace.h"
#include "brn/pinst/PathExpander.h"
#include "brn/pinst/PrivilegedOp.h"
#include "brn/pinst/Sha256.h"
#include "brn/pinst/posix/PrivilegedOpImpl.h"
#include "brn/sys/File.h"
#include "brn/sys/FileRefFactory.h"
#include "brn/sys/FilesystemSpec.h"
#include "brn/sys/Guid.h"
#include "brn/sys/ResourceLoader.h"
#include "brn/sys/posix/OsErr.h"
#include "brn/util/FileOp.h"
#include "brn/zlog/LogMsg.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brn::pinst
{

namespace
{

typedef zlog::Debugger Dbg;

// What an interrupted run leaves beside an item is named "." + its name +
// one of these + a GUID's 32 digits: an unfinished new copy, the earlier
// item, and a whole one that is trading places with the earlier.
constexpr char const* NEW_MARK = ".new-";
constexpr char const* OLD_MARK = ".old-";
constexpr char const* SWAP_MARK = ".swap-";
constexpr size_t GUID_TEXT_LEN = 32;
// Deeper than any bundle: a tree below is left as it is.
constexpr int MAX_TREE_DEPTH = 64;

std::string fresh_guid()
{
	sys::Guid guid;
	guid.generate();
	return guid.to_string(false, false);
}

// The first part of the path that exists and is no folder; empty when a
// part is missing first, or none is in the way.
std::string find_file_in_way(std::string const& path)
{
	for (size_t pos = path.find('/', 1); ; pos = path.find('/', pos + 1))
	{
		const std::string part = path.substr(0, pos);
		struct stat st {};
		if (::stat(part.c_str(), &st) != 0)
		{
			return std::string();
		}
		if (! S_ISDIR(st.st_mode))
		{
			return part;
		}
		if (pos == std::string::npos)
		{
			return std::string();
		}
	}
}

}  // namespace

InstallSequence::InstallSequence(Engine& engine)
:	_engine(engine)
{
}

void InstallSequence::push_install_command(std::string const& pack, std::string const& path, std::string const& rsrc, std::string const& rc_id, std::string const& rights, int32_t weight, std::string const& sum, bool keep_flag, std::string const& fallback)
{
	_install_map [pack].push_back(Install { path, rsrc, rc_id, rights, weight, sum, keep_flag, fallback });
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
	_note_arr.clear();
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
	// A cancel counts when it kept a pack from being in place; one that
	// comes once every pack is there changes nothing.
	bool stopped_flag = false;
	for (std::string const& pack : packs)
	{
		auto it = _install_map.find(pack);
		const bool work_flag = (it != _install_map.end() && ! it->second.empty()) || _erase_map.count(pack) != 0;
		installed_flag = installed_flag || (it != _install_map.end() && ! it->second.empty());
		if (result && ! stopped_flag && work_flag)
		{
			if (! is_running())
			{
				stopped_flag = true;
			}
			else
			{
				const bool pack_flag = install_pack(pack);
				stopped_flag = ! pack_flag && ! _running_flag;
				result = pack_flag && result;
			}
		}
		// Lists are consumed whatever happened: a description runs once.
		_erase_map.erase(pack);
		_install_map.erase(pack);
	}
	if (total == 0 && installed_flag && result && ! stopped_flag)
	{
		report(1.f);
	}
	if (stopped_flag)
	{
		_cancelled_flag = true;
		_failure.clear();
		BRN_ZLOG(Dbg::Level_ERROR, "Installation cancelled by user");
		return false;
	}
	return result;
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

void InstallSequence::note(std::string const& sentence)
{
	BRN_ZLOG(Dbg::Level_INFO, "%1%", sentence.c_str());
	_note_arr.push_back(sentence);
}

std::string InstallSequence::name_earlier(std::string const& path)
{
	std::string dir;
	std::string name;
	util::FileOp::split_path_fname(dir, name, util::FileOp::remove_terminal_delim(path));
	return "The earlier " + name + " in " + PrivilegedOp::show_path(util::FileOp::remove_terminal_delim(dir));
}

void InstallSequence::fail_op(std::string const& what, int code, std::string const& dest)
{
	if (code == CANCELLED)
	{
		return;
	}
	if (PrivilegedOp::is_rights_failure(code))
	{
		const bool broken_flag = (code == PrivilegedOpImpl::Status_HELPER_BROKEN);
		fail("Setup " + _engine.use_privileged_op().describe_failure(code) + "."
			+ (broken_flag ? " Download the installer again." : ""));
		return;
	}
	fail(what + " (" + describe_code(code, dest) + ").");
}

std::string InstallSequence::describe_code(int code, std::string const& dest) const
{
	if ((code == ENOSPC || code == EDQUOT) && FreeSpace::is_out_of_files(FreeSpace::find_existing_dir(dest)))
	{
		return "the disk has no room for more files";
	}
	const std::string words = _engine.use_privileged_op().describe_failure(code);
	if (code == ENOTDIR || code == sys::OsErr::Code_DIR_NOT_FOUND)
	{
		const std::string file = find_file_in_way(dest);
		return file.empty() ? words : words + ": " + PrivilegedOp::show_path(file);
	}
	return words;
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
	_pack_note_arr.clear();
	auto erase_it = _erase_map.find(pack);
	auto install_it = _install_map.find(pack);
	if (erase_it == _erase_map.end())
	{
		// Nothing to take back: entries stand or fail on their own.
		const bool ok_flag = (install_it == _install_map.end()) || execute(install_it->second, nullptr);
		_note_arr.insert(_note_arr.end(), _pack_note_arr.begin(), _pack_note_arr.end());
		return ok_flag;
	}
	Undo undo;
	InstallList* const install_ptr = (install_it != _install_map.end()) ? &install_it->second : nullptr;
	bool ok_flag = prepare_erase(erase_it->second, install_ptr, undo);
	if (ok_flag && install_ptr != nullptr)
	{
		ok_flag = execute(*install_ptr, &undo);
	}
	// Once the new items start to take their places, the pack goes to its end.
	ok_flag = ok_flag && is_running() && commit_stages(undo);
	if (! ok_flag)
	{
		undo_pack(undo);
		return false;
	}
	trash_asides(undo);
	_note_arr.insert(_note_arr.end(), _pack_note_arr.begin(), _pack_note_arr.end());
	return true;
}

bool InstallSequence::holds_entries(InstallList const& list, std::string const& dest) const
{
	for (Install const& entry : list)
	{
		std::string path;
		if (expand(path, entry._path) == 0
		&&  path.compare(0, dest.size(), dest) == 0 && (path.size() == dest.size() || path [dest.size()] == '/'))
		{
			return true;
		}
	}
	return false;
}

bool InstallSequence::prepare_erase(PathList& list, InstallList const* install_ptr, Undo& undo)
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
		std::string dir;
		std::string name;
		util::FileOp::split_path_fname(dir, name, dest);
		clear_leftovers(dir, name, dest);
		if (install_ptr != nullptr && holds_entries(*install_ptr, dest))
		{
			struct stat st {};
			undo._stage_arr.push_back(Stage { dest, dir + "." + name + NEW_MARK + fresh_guid(), ::lstat(dest.c_str(), &st) == 0 });
			continue;
		}
		struct stat st {};
		if (::lstat(dest.c_str(), &st) != 0)
		{
			BRN_ZLOG(Dbg::Level_INFO, "execute_erase : %1% does not exists", dest.c_str());
			continue;
		}
		const std::string aside = dir + "." + name + OLD_MARK + fresh_guid();
		const int ret = _engine.use_privileged_op().move(aside, dest);
		if (ret != 0)
		{
			BRN_ZLOG(Dbg::Level_INFO, "execute_erase : move to trash failed for %1%", dest.c_str());
			fail_op("The earlier " + name + " in " + PrivilegedOp::show_path(dir) + " could not be moved", ret, dest);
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
	// Whatever else came into a stage (a file cut short) goes with it.
	for (Stage const& stage : undo._stage_arr)
	{
		struct stat st {};
		if (::lstat(stage._stage_path.c_str(), &st) == 0)
		{
			remove_tree(stage._stage_path, 0);
		}
	}
	for (auto it = undo._aside_arr.rbegin(); it != undo._aside_arr.rend(); ++it)
	{
		if (op.move(it->_path, it->_aside_path) != 0)
		{
			const std::string sentence = name_earlier(it->_path) + " could not be put back: it is in "
				+ PrivilegedOp::show_path(it->_aside_path) + ".";
			fail(sentence);
			note(sentence);
		}
		else
		{
			BRN_ZLOG(Dbg::Level_INFO, "Put back %1%", it->_path.c_str());
			note(name_earlier(it->_path) + " is as it was.");
		}
	}
	// A staged item never touched the earlier one, which is still there
	// unless its trade of places went wrong.
	for (Stage const& stage : undo._stage_arr)
	{
		struct stat st {};
		if (stage._earlier_flag && ::lstat(stage._path.c_str(), &st) == 0)
		{
			note(name_earlier(stage._path) + " is as it was.");
		}
	}
}

bool InstallSequence::commit_stages(Undo const& undo)
{
	for (Stage const& stage : undo._stage_arr)
	{
		struct stat st {};
		// A pack whose files all failed to go in left nothing to put in place.
		if (::lstat(stage._stage_path.c_str(), &st) == 0 && ! commit_stage(stage))
		{
			return false;
		}
	}
	return true;
}

// The whole new item first takes a name that says it is whole, then trades
// places with the earlier one, which then takes the name of an earlier
// version and goes to the Trash.
bool InstallSequence::commit_stage(Stage const& stage)
{
	PrivilegedOp& op = _engine.use_privileged_op();
	std::string dir;
	std::string name;
	util::FileOp::split_path_fname(dir, name, stage._path);
	struct stat st {};
	if (::lstat(stage._path.c_str(), &st) != 0)
	{
		const int ret = op.move(stage._path, stage._stage_path);
		if (ret != 0)
		{
			fail_op("Setup could not put " + PrivilegedOp::show_path(stage._path) + " in place", ret, stage._path);
			return false;
		}
		BRN_ZLOG(Dbg::Level_INFO, "%1% is in place", stage._path.c_str());
		return true;
	}
	// The whole new item reaches the disk before it takes the name, so not
	// even a power cut leaves the name with a part of it: one sync of its
	// file system, not one per file.
	const int stage_fd = ::open(stage._stage_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (stage_fd >= 0)
	{
		::syncfs(stage_fd);
		::close(stage_fd);
	}
	const std::string guid = fresh_guid();
	const std::string swap = dir + "." + name + SWAP_MARK + guid;
	const std::string old = dir + "." + name + OLD_MARK + guid;
	int ret = op.move(swap, stage._stage_path);
	if (ret == 0)
	{
		ret = op.exchange(swap, stage._path);
		if (ret == EINVAL || ret == ENOSYS || ret == ENOTSUP)
		{
			// No exchange on this file system: for a moment the name holds
			// nothing, never a part of an item.
			ret = op.move(old, stage._path);
			if (ret == 0 && (ret = op.move(stage._path, swap)) != 0)
			{
				op.move(stage._path, old);
			}
		}
		else if (ret == 0 && op.move(old, swap) != 0)
		{
			trash_aside(Aside { stage._path, swap });
			return true;
		}
		if (ret != 0)
		{
			op.move(stage._stage_path, swap);
		}
	}
	if (ret != 0)
	{
		fail_op("Setup could not put " + PrivilegedOp::show_path(stage._path) + " in place", ret, stage._path);
		return false;
	}
	BRN_ZLOG(Dbg::Level_INFO, "%1% is in place", stage._path.c_str());
	trash_aside(Aside { stage._path, old });
	return true;
}

void InstallSequence::clear_leftovers(std::string const& dir, std::string const& name, std::string const& dest)
{
	const std::string base = "." + name;
	std::vector<std::string> unfinished_arr;
	std::vector<std::string> whole_arr;
	DIR* const dir_ptr = ::opendir(dir.empty() ? "." : dir.c_str());
	if (dir_ptr == nullptr)
	{
		return;
	}
	for (dirent* ent = ::readdir(dir_ptr); ent != nullptr; ent = ::readdir(dir_ptr))
	{
		const std::string entry = ent->d_name;
		for (char const* mark : { NEW_MARK, OLD_MARK, SWAP_MARK })
		{
			const std::string prefix = base + mark;
			if (entry.size() == prefix.size() + GUID_TEXT_LEN && entry.compare(0, prefix.size(), prefix) == 0
			&&  entry.find_first_not_of("0123456789abcdefABCDEF", prefix.size()) == std::string::npos)
			{
				((mark == NEW_MARK) ? unfinished_arr : whole_arr).push_back(dir + entry);
			}
		}
	}
	::closedir(dir_ptr);
	std::sort(unfinished_arr.begin(), unfinished_arr.end());
	std::sort(whole_arr.begin(), whole_arr.end());
	for (std::string const& path : unfinished_arr)
	{
		BRN_ZLOG(Dbg::Level_INFO, "An interrupted run left an unfinished copy of %1% as %2%: it goes", dest.c_str(), path.c_str());
		remove_tree(path, 0);
	}
	for (std::string const& path : whole_arr)
	{
		BRN_ZLOG(Dbg::Level_INFO, "An interrupted run left the earlier %1% aside as %2%: it goes to the Trash", dest.c_str(), path.c_str());
		if (_engine.use_privileged_op().trash(path, dest) != 0)
		{
			BRN_ZLOG(Dbg::Level_WARNING, "The earlier %1% left aside as %2% could not go to the Trash", dest.c_str(), path.c_str());
		}
	}
}

// Links are removed as links; a tree deeper than any bundle is left.
void InstallSequence::remove_tree(std::string const& path, int depth)
{
	struct stat st {};
	if (::lstat(path.c_str(), &st) != 0)
	{
		return;
	}
	if (S_ISDIR(st.st_mode) && depth < MAX_TREE_DEPTH)
	{
		std::vector<std::string> name_arr;
		if (DIR* const dir_ptr = ::opendir(path.c_str()))
		{
			for (dirent* ent = ::readdir(dir_ptr); ent != nullptr; ent = ::readdir(dir_ptr))
			{
				if (std::strcmp(ent->d_name, ".") != 0 && std::strcmp(ent->d_name, "..") != 0)
				{
					name_arr.push_back(ent->d_name);
				}
			}
			::closedir(dir_ptr);
		}
		for (std::string const& name : name_arr)
		{
			remove_tree(path + "/" + name, depth + 1);
		}
	}
	_engine.use_privileged_op().remove(path);
}

void InstallSequence::trash_asides(Undo const& undo)
{
	for (Aside const& aside : undo._aside_arr)
	{
		trash_aside(aside);
	}
}

void InstallSequence::trash_aside(Aside const& aside)
{
	if (_engine.use_privileged_op().trash(aside._aside_path, aside._path) != 0)
	{
		// The new version is in place: the old one stays aside, named in
		// the log and taken to the Trash by the next run.
		BRN_ZLOG(Dbg::Level_WARNING, "The earlier %1% could not go to the Trash; it stays as %2%", aside._path.c_str(), aside._aside_path.c_str());
		note(name_earlier(aside._path) + " could not go to the Trash: it stays beside the new one as "
			+ PrivilegedOp::show_path(aside._aside_path) + ", and the next run of Setup moves it there.");
		return;
	}
	note(name_earlier(aside._path) + " went to the Trash.");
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
	}
	else if (ok_flag)
	{
		std::string what;
		int ret = put_file(entry, content, dest, undo_ptr, what);
		std::string other;
		if (PrivilegedOp::is_rights_failure(ret) && ! entry._fallback.empty() && expand(other, entry._fallback) == 0)
		{
			BRN_ZLOG(Dbg::Level_INFO, "%1% needs administrator rights that Setup does not have: it goes to %2%", dest.c_str(), other.c_str());
			const std::string why = _engine.use_privileged_op().describe_failure(ret);
			const bool broken_flag = (ret == PrivilegedOpImpl::Status_HELPER_BROKEN);
			dest = other;
			const bool kept_flag = entry._keep_flag && ::lstat(dest.c_str(), &dest_st) == 0;
			ret = kept_flag ? 0 : put_file(entry, content, dest, undo_ptr, what);
			if (ret == 0 && ! kept_flag)
			{
				std::string dir;
				std::string name;
				util::FileOp::split_path_fname(dir, name, dest);
				// Told once the pack stands: a pack taken back takes the
				// file with it.
				_pack_note_arr.push_back(name + " is in " + PrivilegedOp::show_path(util::FileOp::remove_terminal_delim(dir))
					+ ", your own folder, where other users of this computer will not find it: Setup " + why + "."
					+ (broken_flag ? " Download the installer again." : ""));
			}
		}
		if (ret != 0)
		{
			fail_op(what, ret, dest);
			ok_flag = false;
		}
	}
	_done_weight += entry._weight;
	report(float(double(_done_weight) * _step));
	return ok_flag;
}

int InstallSequence::put_file(Install const& entry, std::vector<unsigned char> const& content, std::string const& dest, Undo* undo_ptr, std::string& what)
{
	PrivilegedOp& op = _engine.use_privileged_op();
	const std::string target = find_stage_path(dest, undo_ptr);
	// What failed is named where it was: a new bundle's file in its hidden
	// copy, with the place it was for.
	const std::string shown = (target == dest) ? PrivilegedOp::show_path(dest)
		: PrivilegedOp::show_path(target) + ", the new copy of " + PrivilegedOp::show_path(dest);
	// Only the folders that this call makes are Setup's to take back.
	Undo made;
	note_missing_dirs(target, made);
	int ret = op.complete(target);
	for (std::string const& dir : made._dir_arr)
	{
		struct stat st {};
		if (undo_ptr != nullptr && ::lstat(dir.c_str(), &st) == 0)
		{
			undo_ptr->_dir_arr.push_back(dir);
		}
	}
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "complete for %1% failed with error %2%", target.c_str(), ret);
		what = "Setup could not make the folders for " + shown;
		return ret;
	}
	std::string tmp_path;
	ret = move_to_temp(tmp_path, content, target, entry._weight);
	const mode_t mode = (entry._rights == "r") ? mode_t(PrivilegedOpImpl::Mode_RESOURCE)
		: (entry._rights == "rx") ? mode_t(PrivilegedOpImpl::Mode_EXECUTABLE) : 0;
	if (ret == 0 && mode != 0)
	{
		// The file takes its final mode while it is still this user's: a
		// move with administrator rights keeps the mode it finds, so what
		// lands in the shared root needs no change of rights there.
		op.use_impl().set_mode(tmp_path, op.use_impl().get_target_mode(target, mode), false);
	}
	if (ret == 0)
	{
		ret = move(target, tmp_path);
		if (ret != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "move %1% to %2% failed with error %3%", tmp_path.c_str(), target.c_str(), ret);
			what = "Setup could not put " + shown + " in place";
		}
		else
		{
			tmp_path.clear();
			if (undo_ptr != nullptr)
			{
				undo_ptr->_file_arr.push_back(target);
			}
		}
	}
	else
	{
		what = "Setup could not write " + shown;
	}
	if (! tmp_path.empty())
	{
		// Nothing of a failed entry stays behind in the temporary folder.
		::unlink(tmp_path.c_str());
	}
	if (ret != 0)
	{
		return ret;
	}
	ret = set_rights(target, entry._rights);
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "set_rights %1% to %2% failed with error %3%", entry._rights.c_str(), target.c_str(), ret);
		what = "Setup could not set the rights of " + shown;
	}
	return ret;
}

std::string InstallSequence::find_stage_path(std::string const& dest, Undo const* undo_ptr)
{
	if (undo_ptr != nullptr)
	{
		for (Stage const& stage : undo_ptr->_stage_arr)
		{
			std::string const& root = stage._path;
			if (dest.compare(0, root.size(), root) == 0 && (dest.size() == root.size() || dest [root.size()] == '/'))
			{
				return stage._stage_path + dest.substr(root.size());
			}
		}
	}
	return dest;
}

int InstallSequence::move_to_temp(std::string& tmp_path, std::vector<unsigned char> const& content, std::string const& dest_path, int32_t weight)
{
	// Beside the destination when the user may write there, so the final
	// rename never crosses file systems; else in the temporary folder. Run
	// as root in another user's home, in the temporary folder too: the file
	// is made by path, and only the move reaches the destination by
	// descriptor.
	std::string dest_dir;
	std::string dest_name;
	util::FileOp::split_path_fname(dest_dir, dest_name, dest_path);
	dest_dir = util::FileOp::remove_terminal_delim(dest_dir);
	const bool beside_flag = ! dest_dir.empty() && ::access(dest_dir.c_str(), W_OK) == 0
		&& ! PrivilegedOpImpl::is_in_users_home(dest_path);
	tmp_path = (beside_flag ? dest_dir + "/" : _temp_path) + fresh_guid();
	if (! is_running())
	{
		tmp_path.clear();
		return CANCELLED;
	}
	return write_chunks(tmp_path, content, weight);
}

// 0, CANCELLED, or the system's error number of what failed (the file
// layer's code when there is none).
int InstallSequence::write_chunks(std::string const& tmp_path, std::vector<unsigned char> const& content, int32_t weight)
{
	BRN_ZLOG(Dbg::Level_INFO, "Writing on disk, target %1%", tmp_path.c_str());
	sys::File file;
	int ret = file.open(tmp_path.c_str(), sys::File::make_flags(false, true, true, true));
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "file.open (move_to_temp) for %1% failed with error %2%", tmp_path.c_str(), ret);
		return (file.get_sys_error() != 0) ? file.get_sys_error() : ret;
	}
	int err = 0;
	float progress = float(double(_done_weight) * _step);
	const size_t size = content.size();
	for (size_t pos = 0; pos < size && err == 0 && is_running(); pos += CHUNK_LEN)
	{
		const size_t len = std::min(size - pos, size_t(CHUNK_LEN));
		ret = file.write(content.data() + pos, long(len));
		if (ret != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "file.write (move_to_temp) for %1% failed with error %2%", tmp_path.c_str(), ret);
			err = ret;
		}
		progress += float(double(weight) * (double(len) / double(size)) * _step);
		report(progress);
	}
	ret = file.close();
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "file.close (move_to_temp) for %1% failed with error %2%", tmp_path.c_str(), ret);
		err = (err != 0) ? err : ret;
	}
	if (err != 0)
	{
		return (file.get_sys_error() != 0) ? file.get_sys_error() : err;
	}
	return is_running() ? 0 : CANCELLED;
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
	// Run as root for another user's home, the folders that the lookup of
	// the path's folder makes there go to that user, as the installer's own
	// do: a ~/.vst of root's would hide the plug-in from the user's host.
	std::vector<std::string> missing;
	std::string folder;
	if (PathExpander::find_token_folder(work, folder) && PrivilegedOpImpl::is_in_users_home(folder))
	{
		struct stat st {};
		for (std::string dir = util::FileOp::remove_terminal_delim(folder);
			PrivilegedOpImpl::is_in_home(dir) && ::lstat(dir.c_str(), &st) != 0; dir.resize(dir.find_last_of('/')))
		{
			missing.push_back(dir);
		}
	}
	bool found = false;
	const int ret = PathExpander::expand_platform(out, work, found);
	for (auto it = missing.rbegin(); it != missing.rend(); ++it)
	{
		struct stat st {};
		if (::lstat(it->c_str(), &st) == 0)
		{
			PrivilegedOpImpl::give_to_home_owner(*it);
		}
	}
	return ret;
}

bool InstallSequence::expand_or_fail(std::string& out, std::string const& path)
{
	const int ret = expand(out, path);
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "expand for %1% failed with error %2%", path.c_str(), ret);
		std::string folder;
		if (PathExpander::find_token_folder(path, folder))
		{
			fail_op("Setup could not make the folder " + PrivilegedOp::show_path(folder) + " to install into", ret, folder);
		}
		else
		{
			fail("Setup could not find or make the folder it installs into (" + PrivilegedOp::describe_error(ret) + ").");
		}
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
