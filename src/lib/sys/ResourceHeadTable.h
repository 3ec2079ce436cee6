#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys
{

// The first bytes and the size of every file of a resource folder, kept in
// one file of that folder ("heads"): what hundreds of resources are comes in
// one read instead of one open each. Made with the folder; an entry stands
// for a file only while the file has the size it names.
//
// Image (little-endian): "RHD1", u32 count, then per entry u16 name length
// (1 to 255), the file name, u64 file size, u16 head length (the file's
// first bytes, no more than the file holds), the head.
class ResourceHeadTable
{
public:
	static constexpr char const FILE_NAME[] = "heads";
	static constexpr std::int64_t MAX_HEAD_LEN = 4096;

	class Entry
	{
	public:
		std::int64_t file_size = 0;
		std::uint8_t const* head_ptr = nullptr;
		std::int64_t head_len = 0;
	};

	ResourceHeadTable() = default;
	virtual ~ResourceHeadTable() = default;
	// The entries lead into the table's own buffer: a move keeps it, a copy
	// would not.
	ResourceHeadTable(ResourceHeadTable&&) = default;
	ResourceHeadTable& operator=(ResourceHeadTable&&) = default;
	ResourceHeadTable(ResourceHeadTable const&) = delete;
	ResourceHeadTable& operator=(ResourceHeadTable const&) = delete;

	// Takes the image, whose table it becomes; a damaged image leaves the
	// table empty and answers false.
	bool read(std::vector<std::uint8_t>&& image);
	// Null when the table has no entry of that name. The entry holds until
	// the next read.
	Entry const* find(std::string_view file_name) const;
	bool empty() const { return _item_arr.empty(); }

	// Writes the table of the regular files of dir (the table and hidden
	// files aside), their first head_len bytes at most, into dir; the file
	// appears whole or not at all. 0, or -1 when a file cannot be read, a
	// name does not fit or the table cannot be written.
	static int write_for_folder(std::string const& dir, std::int64_t head_len);

private:
	class Item
	{
	public:
		std::string_view name;
		Entry entry;
	};

	std::vector<std::uint8_t> _image;
	// In name order.
	std::vector<Item> _item_arr;
};

}  // namespace sys
