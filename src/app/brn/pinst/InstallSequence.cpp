#include "brn/pinst/InstallSequence.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/PathExpander.h"
#include "brn/pinst/PrivilegedOp.h"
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

#include <unistd.h>

namespace brn::pinst
{

namespace
{

typedef zlog::Debugger Dbg;

}  // namespace

InstallSequence::InstallSequence(Engine& engine)
:	_engine(engine)
{
}

void InstallSequence::push_install_command(std::string const& pack, std::string const& path, std::string const& rsrc, std::string const& rc_id, std::string const& rights, int32_t weight)
{
	_install_map [pack].push_back(Install { path, rsrc, rc_id, rights, weight });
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
	if (! make_temp_path())
	{
		return false;
	}
	_running_flag = true;
	_done_weight = 0;
	const int64_t total = compute_total_weight(packs);
	// Weights summing to 0 give no finite step: progress jumps to 1 at the end.
	_step = (total != 0) ? float(1.0 / double(total)) : 0.f;
	bool result = true;
	bool installed_flag = false;
	for (std::string const& pack : packs)
	{
		auto it = _erase_map.find(pack);
		if (it != _erase_map.end())
		{
			result = execute(it->second) && result;
			_erase_map.erase(it);
		}
	}
	for (std::string const& pack : packs)
	{
		auto it = _install_map.find(pack);
		if (it != _install_map.end())
		{
			installed_flag = installed_flag || ! it->second.empty();
			result = execute(it->second) && result;
			_install_map.erase(it);
		}
	}
	if (total == 0 && installed_flag)
	{
		report(1.f);
	}
	if (! _running_flag)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Installation cancelled by user");
	}
	return result;
}

bool InstallSequence::execute(PathList& list)
{
	bool result = true;
	while (! list.empty() && _running_flag)
	{
		result = execute(list.front()) && result;
		list.pop_front();
	}
	return result && _running_flag;
}

bool InstallSequence::execute(InstallList& list)
{
	bool result = true;
	while (! list.empty() && _running_flag)
	{
		result = execute(list.front()) && result;
		list.pop_front();
	}
	return result && _running_flag;
}

bool InstallSequence::execute(std::string const& path)
{
	std::string dest;
	if (expand(dest, path) != 0)
	{
		return false;
	}
	if (! sys::FileRefFactory::from_utf8_path(dest))
	{
		BRN_ZLOG(Dbg::Level_INFO, "execute_erase : %1% does not exists", dest.c_str());
		return true;
	}
	if (_engine.use_privileged_op().trash(dest) != 0)
	{
		BRN_ZLOG(Dbg::Level_INFO, "execute_erase : move to trash failed for %1%", dest.c_str());
		return false;
	}
	return true;
}

bool InstallSequence::execute(Install const& entry)
{
	// The content is read first: a missing resource leaves the destination
	// and its folders untouched.
	std::vector<unsigned char> content;
	bool ok_flag = _engine.use_loader().load(content, entry._rsrc);
	if (! ok_flag)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "resource %1% - %2% not found", entry._rsrc.c_str(), entry._rc_id.c_str());
	}
	std::string dest;
	ok_flag = ok_flag && _running_flag && expand(dest, entry._path) == 0;
	if (ok_flag)
	{
		const int ret = _engine.use_privileged_op().complete(dest);
		if (ret != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "complete for %1% failed with error %2%", dest.c_str(), ret);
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
			ok_flag = false;
		}
		else
		{
			tmp_path.clear();
		}
	}
	if (ok_flag)
	{
		const int ret = set_rights(dest, entry._rights);
		if (ret != 0)
		{
			BRN_ZLOG(Dbg::Level_ERROR, "set_rights %1% to %2% failed with error %3%", entry._rights.c_str(), dest.c_str(), ret);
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
	if (! _running_flag)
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
	for (size_t pos = 0; pos < size && ok_flag && _running_flag; pos += CHUNK_LEN)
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
	return ok_flag && _running_flag;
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
