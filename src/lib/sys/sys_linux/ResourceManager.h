#pragma once

#include "brn/archi/def.h"
#include "brn/sys/posix/FdCloser.h"
#include "sys/ResourceHeadTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sys
{

// Read-only access to the data files shipped in the plug-in bundle, by type
// and name. The bytes handed out stay at their address until the process
// ends: pictures and fonts point into them. One thread at a time.
//
// Bundle layout: <bundle>/Contents/Resources/<type>/<name>.<ext>, or
// <bundle>/Contents/Resources/<name>.<ext>, where <type> is the lower-cased
// type and <ext> the same except "apic2" -> "apic" and "wave" -> "wav".
class ResourceManager
{
public:
	typedef std::vector<brn::archi::UByte> ByteArray;
	typedef std::map<std::string, ByteArray> ResourceMap;

	enum ResourceMethod : int
	{
		ResourceMethod_NONE = 0,
		// One block per type, in a classic resource of type 'RSRC'. This
		// system has no such resources: every request of this method fails.
		ResourceMethod_RSRC,
		// One block per type, in the file named by the lower-cased type.
		ResourceMethod_BUNDLE_TYPE_FILES,
		// One file per resource, read on its first request and then kept.
		ResourceMethod_BUNDLE_INDIVIDUAL_FILES
	};

	virtual ~ResourceManager() = default;

	static ResourceManager& use_instance();

	void set_resource_method(ResourceMethod method);

	// Throws std::runtime_error when the resource cannot be delivered; then
	// nothing is cached for the request.
	void get_resource(brn::archi::UByte const*& data_ptr, std::int64_t& length, std::string const& type, std::string const& name);

	// The first bytes of a resource, at most max_len, without keeping a file
	// that is not kept yet: enough to learn what a resource is before its
	// whole bytes are needed. Fails as get_resource.
	void read_resource_head(ByteArray& head, std::string const& type, std::string const& name, std::int64_t max_len);
	// The whole bytes of a resource, copied into data, for a caller that decodes
	// them at once: an individual file not kept yet is read without keeping it
	// (a bank file serves once per instance; nothing points into it). Fails as
	// get_resource.
	void copy_resource(ByteArray& data, std::string const& type, std::string const& name);
	// What tells one version of the file that copy_resource would read from
	// another: its path, device, inode, size and times. Empty for another
	// method, a file kept already, or no file found.
	std::string get_file_version(std::string const& type, std::string const& name) const;
	// True when the files that copy_resource would read for the two names hold
	// the same bytes, compared a piece at a time without reading either whole.
	// False for another method, a file kept already, or a file that is not
	// found or cannot be read.
	bool has_same_bytes(std::string const& type, std::string const& name, std::string const& other_name) const;
	// The file that copy_resource would read, or the one in the type's
	// folder where there is none, to name it in messages; empty for another
	// method.
	std::string get_file_path(std::string const& type, std::string const& name) const;
	// The bundle's resources folder, with a slash at the end.
	static std::string get_resources_folder();
	// Files read whole for the type since the process started (individual files).
	std::int64_t get_nbr_files_read(std::string const& type) const;

	void load_resource(ResourceMap& res_map, std::string const& type);
	void read_resource(ByteArray& data, std::string const& type);
	void read_bundle_file(ByteArray& data, std::string const& type);

	// Converts the header (and, for depths 8 and 24, the palette or pixels)
	// of a picture between byte orders. get_resource never applies it.
	// Parts of the picture that lie outside data are left alone.
	static void apic_little_to_big_endian(ByteArray& data);

private:
	typedef std::pair<std::string, std::string> FileKey;  // lower-cased type, name

	ResourceManager() = default;

	void get_individual_file(brn::archi::UByte const*& data_ptr, std::int64_t& length, std::string const& type, std::string const& name);
	std::string find_individual_file(std::string const& type_lc, std::string const& name) const;
	std::pair<std::string, std::string> get_individual_paths(std::string const& type_lc, std::string const& name) const;
	bool read_listed_head(ByteArray& head, std::string const& type_lc, std::string const& name, std::size_t max_len);

	// A folder's table of heads, and the folder itself held open: the files
	// the table names are looked at from there, not along their whole paths.
	class HeadFolder
	{
	public:
		ResourceHeadTable _table;
		brn::sys::FdCloser _dir { -1 };
	};
	HeadFolder const& use_head_folder(std::string const& folder);

	std::map<std::string, ResourceMap> _type_cache;
	// Map nodes never move and their vectors are never touched again, so the
	// addresses handed out hold for the life of the process.
	std::map<FileKey, ByteArray> _file_cache;
	std::map<std::string, std::int64_t> _nbr_read_map;  // by lower-cased type
	// By folder path, read on the first head asked of the folder; empty
	// where the folder has none.
	std::map<std::string, HeadFolder> _head_folder_map;
	ResourceMethod _method = ResourceMethod_NONE;
};

// The bytes of the bundle resource of that type and name; the failures are
// those of ResourceManager::get_resource.
brn::archi::UByte const* get_resource(char const* type, char const* name);

}  // namespace sys
