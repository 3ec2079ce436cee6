#pragma once

#include "brn/sys/FileRef.h"
#include "brn/sys/posix/FsRef.h"

#include <memory>
#include <string>

namespace brn::util
{
class FileDescriptor;
}

namespace brn::sys
{

// Platform part of a FileRef. The description is built on first use and kept
// until update_info(); a clone starts without it.
//
// Persistent form ("alias record"): the 4 bytes "BFRA", one format byte (1),
// then the absolute UTF-8 path of the object (no terminator). Equal references
// have equal bytes, so the bytes are also the comparison key.
class FileRefImpl
{
public:
	static constexpr char const ALIAS_MAGIC[] = "BFRA";
	static constexpr int ALIAS_MAGIC_LEN = 4;
	static constexpr archi::UByte ALIAS_FORMAT = 1;
	static constexpr int ALIAS_HEADER_LEN = ALIAS_MAGIC_LEN + 1;
	static constexpr int ALIAS_PATH_MAX = 4095;

	explicit FileRefImpl(FsRef const& ref);
	virtual ~FileRefImpl();

	FileRefImpl(FileRefImpl const& other) = delete;
	FileRefImpl& operator=(FileRefImpl const& other) = delete;

	FileRefImpl* clone() const;

	void update() const;
	void update_info();

	util::FileDescriptor const& get_info() const;
	std::string get_name() const;
	bool is_read_only() const;
	bool is_hidden() const;
	bool is_directory() const;

	void save(FileRef::AliasData& data) const;
	std::string to_fopen() const;
	FsRef const* get_fs_ref() const { return &_fs_ref; }

	// Reads a persistent form back into an identity: 0 or an OsErr code.
	static int resolve_alias(FsRef& ref, FileRef::AliasData const& data);

private:
	const FsRef _fs_ref;
	mutable std::unique_ptr<util::FileDescriptor> _info_aptr;
	mutable bool _refresh_flag = true;
};

}  // namespace brn::sys
