/*
 * Writes a set of pictures and their head table into a per-process staging folder, then makes that
 * folder the live one. The order matters: the table is written after the pictures it covers, the
 * check runs once both exist, and the swap comes last. After the swap the staging path holds the
 * previous set, if there was one, and is deleted.
 */
#include "SkinInstaller.h"

#include "ApicWriter.h"

#include "sys/ResourceHeadTable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <unistd.h>

namespace skin_gen
{

namespace fs = std::filesystem;

namespace
{

constexpr char const* SET_FOLDER = "apic2";
constexpr char const* EXTENSION = ".apic";
// A picture's header: all the editor reads of it before it is shown.
constexpr std::int64_t HEAD_LEN = 36;

void check_folder(fs::path const& dir, std::vector<SkinResource> const& set)
{
	std::set<std::string> expected { sys::ResourceHeadTable::FILE_NAME };
	for (SkinResource const& res : set)
	{
		// Two resources of one name would write the same file, so the folder listing alone could
		// not reveal the duplicate.
		if (!expected.insert(res.name + EXTENSION).second)
		{
			throw std::runtime_error("The picture " + res.name + " appears twice in the set");
		}
	}
	std::set<std::string> found;
	for (fs::directory_entry const& e : fs::directory_iterator(dir))
	{
		std::string const file = e.path().filename().string();
		if (expected.count(file) == 0)
		{
			throw std::runtime_error("Extra file in the picture set: " + file);
		}
		found.insert(file);
	}
	for (std::string const& file : expected)
	{
		if (found.count(file) == 0)
		{
			throw std::runtime_error("Missing picture in the set: " + file);
		}
	}
}

// Exchanges the two folders in one step where the system can, so that the
// set folder is never absent; the old set ends up in tmp.
void swap_in(fs::path const& tmp, fs::path const& target)
{
	if (!fs::exists(target))
	{
		fs::rename(tmp, target);
		return;
	}
	if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
	{
		return;
	}
	// EINVAL or ENOSYS means the exchange itself is unsupported, so plain renames follow; other
	// errors are real failures.
	if (errno != EINVAL && errno != ENOSYS)
	{
		throw std::runtime_error("Cannot put the picture set in place: " + std::string(std::strerror(errno)));
	}
	fs::path const old = target.string() + ".old";
	// A rename onto a non-empty directory fails, so a leftover backup must go first.
	fs::remove_all(old);
	fs::rename(target, old);
	fs::rename(tmp, target);
	fs::rename(old, tmp);
}

}  // namespace

void install_skin_set(std::string const& resources_dir, std::vector<SkinResource> const& set)
{
	fs::path const res_dir(resources_dir);
	fs::create_directories(res_dir);
	fs::path const target = res_dir / SET_FOLDER;
	std::string tmp_name = ".";
	tmp_name += SET_FOLDER;
	tmp_name += ".new-";
	tmp_name += std::to_string(::getpid());
	// Being a sibling of the target keeps the renames within one directory; process 1234 stages in
	// ".apic2.new-1234".
	fs::path const tmp = res_dir / tmp_name;
	// Stale files left under a reused process id would fail the check as extras.
	fs::remove_all(tmp);
	fs::create_directory(tmp);
	try
	{
		for (SkinResource const& res : set)
		{
			apic_writer::write_file((tmp / (res.name + EXTENSION)).string(), res.apic);
		}
		if (sys::ResourceHeadTable::write_for_folder(tmp.string(), HEAD_LEN) != 0)
		{
			throw std::runtime_error("Cannot write the table of the picture heads in " + tmp.string());
		}
		check_folder(tmp, set);
		swap_in(tmp, target);
	}
	catch (...)
	{
		std::error_code ec;
		// The error_code overload keeps a cleanup failure from replacing the exception being
		// rethrown.
		fs::remove_all(tmp, ec);
		throw;
	}
	// After a first install the path no longer exists, which remove_all accepts.
	fs::remove_all(tmp);
}

}  // namespace skin_gen
