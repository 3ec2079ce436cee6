#pragma once

#include "brn/sys/FileRef.h"
#include "brn/sys/FileRefSPtr.h"

#include <string>

namespace brn::sys
{

// Operations on file references. Results are empty on failure; failures are
// logged. Paths in messages come from FileRef::to_utf8_path, whose exception for
// a vanished object reaches the caller.
class FileRefOp
{
public:
	static FileRefSPtr up(FileRef const& ref);
	static FileRefSPtr up(FileRefSPtr ref);
	static FileRefSPtr up(FileRefSPtr ref, int nbr_levels);
	static FileRefSPtr enter(FileRef const& parent, std::string const& name);

	// An object of that name that already exists (folder or file) is returned.
	static FileRefSPtr mkdir(FileRef const& parent, std::string const& name);

	// A file or an empty folder.
	static void rm(FileRef const& ref);
	static void rmr(FileRef const& ref);

	// Never crosses file systems and never replaces an existing object; name is
	// one file name (no "/", not "." or "..").
	static FileRefSPtr mv(FileRef const& src, FileRef const& dst_dir, std::string const& name);
	static FileRefSPtr cp(FileRef const& src, FileRef const& dst_dir, std::string const& name);

	// Append to list, in pre-order for lsr; symbolic links are listed, not entered.
	static void ls(FileRefList& list, FileRef const& dir);
	static void lsr(FileRefList& list, FileRef const& dir);
	static void ls_rec(FileRefList& list, FileRef const& dir, bool recursive);

	FileRefOp() = delete;
};

}  // namespace brn::sys
